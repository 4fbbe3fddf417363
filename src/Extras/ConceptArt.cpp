/*
 * Shows one scene of pictures at a time and moves between scenes by dots, arrows or wheel.
 * LoadSettings builds a view, a scene with its dot, for each "Scene" element and starts the first
 * one. The paging methods do nothing until currentShown holds; switchTo then turns the current
 * scene into the previous one, starts its way out and readies the new one's way in. Draw and
 * Update hold the new scene back until the previous one is hidden, so the two play one after the
 * other.
 */
#include "Extras/ConceptArt.h"

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/WidgetReports.h"
#include "Interface/WideScreen.h"
#include "Scene/DescriptionFile.h"
#include "Screens/RequiredAttributes.h"

namespace {

constexpr const char* kLogTitle = "ConceptArt";
constexpr int kReloadKey = 114; // 'r'
constexpr float kDotSpacing = 39.0f;

bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// The three texture ids come from the name: "Left_Arrow" asks for "Left_Arrow_Normal",
// "Left_Arrow_Active" and "Left_Arrow_Pressed".
std::unique_ptr<HandButtonSimple> makeArrow(const std::string& name, IPoint centre)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    return std::make_unique<HandButtonSimple>(name, nullptr, centre, resources.GetTexture(name + "_Normal"),
                                              resources.GetTexture(name + "_Active"),
                                              resources.GetTexture(name + "_Pressed"));
}

} // namespace

ConceptArt::ConceptArt(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), frame("#BackConceptPanel")
{
    construct();
}

ConceptArt::ConceptArt(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), frame("#BackConceptPanel")
{
    construct();
}

ConceptArt::~ConceptArt() = default;

void ConceptArt::construct()
{
    frame.MakeButtons(false);
    leftArrow = makeArrow("Left_Arrow", IPoint(300, 38));
    rightArrow = makeArrow("Right_Arrow", IPoint(850, 38));
}

void ConceptArt::LoadSettings()
{
    DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    frame.LoadLeaves(root);
    {
        RequiredAttributes dots(root->first_node("ButtonPos"), kLogTitle, "\"ButtonPos\"");
        buttonPos = FPoint(dots.Float("x"), dots.Float("y"));
        LoadWoodPanel(root, kLogTitle, woodPanel, woodPanelPos);
    }
    views.clear();
    // Dots are numbered from 0 in file order, so the count starts over on a reload; with a spacing
    // of 39 the third dot, number 2, stands 78 to the right of buttonPos.
    buttonCount = 0;
    for (const Core::XmlNode* e = root->first_node("Scene"); e; e = e->next_sibling("Scene")) {
        auto view = std::make_shared<View>();
        view->scene = std::make_shared<Scene>();
        view->scene->Load(e);
        view->button =
            std::make_shared<Button>(buttonCount, buttonPos + FPoint(kDotSpacing * float(buttonCount), 0.0f));
        ++buttonCount;
        views.push_back(view);
    }
    // Both pointers may still hold scenes of the old list; a leftover previous that is not hidden
    // would keep the new scene from playing.
    current.reset();
    previous.reset();
    if (views.empty()) {
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no \"Scene\": the page shows only its frame");
        return;
    }
    current = views.front()->scene;
    // A freshly loaded sheet is idle: until this starts it, it is not drawn and does not count as
    // shown.
    current->StartAppear();
}

void ConceptArt::AcceptMessage(const Message& message)
{
    if (AcceptPagingMessage(*this, message))
        return;
    if (message.is("KeyPress")) {
        if (devMode() && Core::StringToInt(message.getData()) == kReloadKey)
            LoadSettings();
    }
}

std::size_t ConceptArt::currentIndex() const
{
    for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i]->scene == current)
            return i;
    return views.size();
}

// Needs a current scene and an index below views.size(); the callers check both. StartAppear here
// just sets the new scene's timers, which do not run until the old scene is hidden, so its pauses
// count from that moment.
void ConceptArt::switchTo(std::size_t index)
{
    previous = current;
    previous->StartDisappear();
    current = views[index]->scene;
    current->StartAppear();
}

void ConceptArt::ShowNext()
{
    if (!currentShown())
        return;
    const std::size_t next = StepDots(views, currentIndex(), 1);
    // An index of views.size() or more means there is no scene to step to.
    if (next < views.size())
        switchTo(next);
}

void ConceptArt::ShowPrevious()
{
    if (!currentShown())
        return;
    const std::size_t before = StepDots(views, currentIndex(), -1);
    if (before < views.size())
        switchTo(before);
}

void ConceptArt::ShowScene(int number)
{
    if (!currentShown())
        return;
    for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i]->button->number == number) {
            switchTo(i);
            return;
        }
}

void ConceptArt::Draw()
{
    frame.DrawBackground();
    DrawPageTexture(woodPanel, IPoint(int(woodPanelPos.x), int(woodPanelPos.y)));
    for (auto& view : views)
        view->button->Draw();
    leftArrow->Layout(IPoint(0, 0), 1.0f);
    rightArrow->Layout(IPoint(0, 0), 1.0f);
    if (previous)
        previous->Draw();
    if (currentPlays())
        current->Draw();
    frame.DrawOverPage();
}

void ConceptArt::Update(float dt)
{
    frame.UpdateButtons(dt);
    frame.UpdateLeaves(dt);
    // The old scene moves first, so in the update in which its last sheet goes, currentPlays turns
    // true and the new scene already gets the same dt.
    if (previous)
        previous->Update(dt);
    if (currentPlays())
        current->Update(dt);
    leftArrow->Update(dt);
    rightArrow->Update(dt);
}

void ConceptArt::MouseMove(IPoint point)
{
    frame.MouseMoveButtons(point);
    MouseMoveDots(views, point);
    leftArrow->MouseMove(point, nullptr);
    rightArrow->MouseMove(point, nullptr);
}

bool ConceptArt::MouseDown(IPoint point)
{
    // The frame's buttons come first so that they answer even while a scene is still flying.
    if (frame.MouseDownButtons(point))
        return true;
    // Swallowed while the scene flies in (and while there is none).
    if (!currentShown())
        return true;
    const int number = PressDots(views);
    if (number >= 0) {
        ShowScene(number);
        return true;
    }
    leftArrow->MouseDown(point);
    rightArrow->MouseDown(point);
    return false;
}

void ConceptArt::MouseUp(IPoint point)
{
    frame.MouseUpButtons(point);
    leftArrow->MouseUp(point);
    rightArrow->MouseUp(point);
}

void ConceptArt::MouseWheel(int delta)
{
    if (!currentShown())
        return;
    if (delta < 0)
        ShowNext();
    else
        ShowPrevious();
}
