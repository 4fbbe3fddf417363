/*
 * Shows a page and its text plates through a chain of states driven by messages and by Update.
 * "Init" sets Prepared, "Appear" starts Appearing, which runs on by itself into Lettering and
 * Shown, and "Disappear" leads to Finished. The intros have to be loaded before "Init", which
 * looks up the page and texts in them. Draw reads the state to choose the size and whether to
 * fade.
 */
#include "ISpy/ISpyLoadScreen.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "Interface/WideScreen.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kIntrosFile = "LevelIntros.xml";
// Where the texts stand on the page.
const IPoint kTextOrigin(355, 435);
// The appear and disappear phases run at this pace, 2/3 s each.
const float kPhaseSpeed = 1.5f;
const float kFadeIn = 2.0f;
const float kFadeOut = 1.5f;

// Visits the direct children of that name in file order; the parent must not be null.
template <class Visit>
void EachChild(const Core::XmlNode* parent, const char* name, Visit visit)
{
    for (const Core::XmlNode* child = parent->first_node(name); child; child = child->next_sibling(name))
        visit(child);
}

} // namespace

ISpyLoadScreen::ISpyLoadScreen(const std::string& name_) : GUI::Widget(name_) {}

ISpyLoadScreen::ISpyLoadScreen(const std::string& name_, const Core::XmlNode*) : ISpyLoadScreen(name_) {}

void ISpyLoadScreen::AcceptMessage(const Message& message)
{
    if (message.is("FirstStartLayer"))
        LoadIntros();
    else if (message.is("Init"))
        PrepareLevel(message.getData());
    else if (message.is("Appear"))
        Appear();
    else if (message.is("Disappear"))
        Disappear();
}

void ISpyLoadScreen::LoadIntros()
{
    const DescriptionFile file(kIntrosFile, "ISpyLoadScreen", "the level intros stay as they were");
    const Core::XmlNode* root = file.root();
    if (!root)
        return;
    // The pages are shared pointers, so the one held by currentPage outlives this clearing.
    pages.clear();
    EachChild(root, "iter", [&](const Core::XmlNode* iter) {
        auto page = std::make_shared<IntroPage>();
        page->num = Core::GetIntAttr(iter, "num");
        EachChild(iter, "layer", [&](const Core::XmlNode* layer) {
            Render::Texture* picture =
                Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(layer, "texId"));
            page->layers.emplace_back(picture, IPoint(Core::GetIntAttr(layer, "x"), Core::GetIntAttr(layer, "y")));
        });
        pages.push_back(page);
    });
    texts.clear();
    EachChild(root, "level", [&](const Core::XmlNode* level) {
        std::vector<std::string> ids;
        if (Core::HasAttr(level, "textId")) {
            ids.push_back(Core::GetStringAttr(level, "textId"));
        } else {
            // A level without "textId" still gets a text, the general "Tip1", and the log points
            // at the gap.
            ids.push_back("Tip1");
            Core::globalLog.WriteColored("Edit LevelIntros.xml, not assigned description for level", "Red");
        }
        if (Core::HasAttr(level, "textId2"))
            ids.push_back(Core::GetStringAttr(level, "textId2"));
        // A level id that occurs twice keeps the texts of its last element.
        texts[Core::GetStringAttr(level, "id")] = ids;
    });
}

void ISpyLoadScreen::PrepareLevel(const std::string& levelId)
{
    // The clock is reset here and not in Appear, so "Init" has to come before each "Appear";
    // otherwise the appear phase would begin where the clock last stood.
    scale = 0.0f;
    alpha = 0.0f;
    clock = 0.0f;
    state = Prepared;

    int iteration = gameInfo ? gameInfo->getGardenIter() : 1;
    if (gameInfo && gameInfo->getLocalBool("GameFinished", false))
        iteration = 6;
    // The loop does not stop at a match, so of several pages with the same number the last one
    // wins.
    for (const auto& page : pages)
        if (page->num == iteration)
            currentPage = page;

    plates.clear();
    const auto found = texts.find(levelId);
    if (found == texts.end())
        return;
    auto& resources = Core::ResourceManagerImpl::Instance();
    const std::vector<std::string>& ids = found->second;
    IPoint origin = kTextOrigin;
    // Two texts share the space of one: the first starts half the second's height off the origin.
    // If both are 60 high, the first stands at 435 - 30 = 405 and the second at 405 + 40 = 445.
    if (ids.size() == 2) {
        TText* second = resources.GetText(ids[1]);
        second->update();
        origin.y -= second->getSize().y / 2;
    }
    for (const std::string& id : ids) {
        TText* text = resources.GetText(id);
        text->update();
        plates.push_back(std::make_shared<IntroTextPlate>(*text, origin));
        origin.y = int(float(origin.y) + float(text->getSize().y) / 1.5f);
    }
}

void ISpyLoadScreen::Appear()
{
    state = Appearing;
    // The curve is built anew on each call, as keys would otherwise pile up from level to level.
    // Its sizes run from 1.3 down to 1.
    appearCurve.Clear();
    for (float key : {1.3f, 1.15f, 1.0f})
        appearCurve.addKey(key);
    appearCurve.CalculateGradient(false);
}

void ISpyLoadScreen::Disappear()
{
    state = Disappearing;
    // The clock still stands at 1 from the appear phase; without the reset this phase would end on
    // its first update.
    clock = 0.0f;
    disappearCurve.clear();
    disappearCurve.addKey(0.0f, 1.0f);
    disappearCurve.addKey(0.5f, 1.15f);
    disappearCurve.addKey(1.0f, 1.3f);
    disappearCurve.CalculateGradient(false);
}

void ISpyLoadScreen::Update(float dt)
{
    switch (state) {
    case Appearing:
        // The cap makes the clock exactly 1, which the equality test below relies on. The alpha is
        // full after half a second, a little before the size settles.
        clock = std::min(1.0f, clock + kPhaseSpeed * dt);
        scale = appearCurve.getGlobalFrame(clock);
        alpha = std::min(1.0f, alpha + kFadeIn * dt);
        if (clock == 1.0f)
            state = Lettering;
        break;
    case Lettering: {
        for (const auto& plate : plates)
            plate->Update(dt);
        // With no plates this is true at once, so a level without texts goes to Shown on the first
        // update of Lettering.
        const bool done = std::all_of(plates.begin(), plates.end(),
                                      [](const std::shared_ptr<IntroTextPlate>& plate) { return plate->IsDone(); });
        if (done)
            state = Shown;
        break;
    }
    case Disappearing:
        clock = std::min(1.0f, clock + kPhaseSpeed * dt);
        // The size follows the appear curve here, while the drawing grows
        // by the disappear curve.
        scale = appearCurve.getGlobalFrame(clock);
        // From full alpha the fade takes 2/3 s, as long as the clock needs, so the screen is gone
        // when the state becomes Finished.
        alpha = std::max(0.0f, alpha - kFadeOut * dt);
        if (clock == 1.0f)
            state = Finished;
        break;
    default:
        break;
    }
}

void ISpyLoadScreen::drawScaled(float size)
{
    Render::RenderDeviceInterface* device = Render::device;
    const float halfWidth = float(device->GetWidth()) / 2.0f, halfHeight = float(device->GetHeight()) / 2.0f;
    device->PushMatrix();
    // The scaling is wrapped in two moves so that the screen's middle stays put: on a screen 1000
    // wide, size 1.3 puts the left edge at 500 - 650 = -150.
    device->Translate(math::Vector3(halfWidth, halfHeight, 0.0f));
    device->ScaleUniform(size);
    device->Translate(math::Vector3(-halfWidth, -halfHeight, 0.0f));
    // Before any page has matched the player's iteration the texts show
    // alone.
    if (currentPage)
        currentPage->Draw();
    for (const auto& plate : plates)
        plate->Draw();
    device->PopMatrix();
}

void ISpyLoadScreen::Draw()
{
    // Nothing is drawn between "Init" and "Appear", not even the side bars.
    if (state == Prepared)
        return;
    if (state == Shown) {
        drawScaled(scale);
    } else {
        Render::PushAlpha(alpha);
        drawScaled(state == Disappearing ? disappearCurve.getValue(clock) : scale);
        Render::PopAlpha();
    }
    // The bars are drawn outside the pushed alpha, so they do not fade with the page.
    DrawWideScreenBars();
}
