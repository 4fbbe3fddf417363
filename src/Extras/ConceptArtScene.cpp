// The concept art page's scenes and their sheets: reading a sheet's curves,
// its wait-fly-rest-wait-fly states, and drawing it on its curves.
#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Extras/ConceptArt.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

namespace {

constexpr const char* kLogTitle = "ConceptArt";

// The keys of one set of curves; a curve without keys holds still at its
// resting value (no turn, the origin, full size).
void readCurves(const Core::XmlNode* element, const char* what, SceneGraph::SplinePath<float>& angle,
                SceneGraph::SplinePath<FPoint>& pos, SceneGraph::SplinePath<float>& scale)
{
    // Clearing first keeps a second Load from adding its keys to the old ones.
    angle.Clear();
    pos.Clear();
    scale.Clear();
    if (!element) {
        Core::LogError(kLogTitle, std::string("a \"List\" lacks \"") + what + "\": the sheet holds still there");
    } else {
        for (const Core::XmlNode* e = element->first_node("Angle"); e; e = e->next_sibling("Angle"))
            angle.addKey(Core::GetFloatAttr(e, "key"));
        for (const Core::XmlNode* e = element->first_node("Scale"); e; e = e->next_sibling("Scale"))
            scale.addKey(Core::GetFloatAttr(e, "key"));
        for (const Core::XmlNode* e = element->first_node("Pos"); e; e = e->next_sibling("Pos"))
            pos.addKey(FPoint(Core::GetFloatAttr(e, "x"), Core::GetFloatAttr(e, "y")));
    }
    // Of the three resting values full size is the one that is not zero, so it has to be put in as
    // a key.
    if (scale.keys().empty())
        scale.addKey(1.0f);
    angle.CalculateGradient(false);
    pos.CalculateGradient(false);
    scale.CalculateGradient(false);
}

} // namespace

// The element must not be null: its child nodes are read below.
void ConceptArt::List::Load(const Core::XmlNode* element)
{
    RequiredAttributes required(element, kLogTitle, "a \"List\"");
    texture = Core::ResourceManagerImpl::Instance().GetTexture(required.String("tex"));
    timeScale = required.Float("timeScale");
    // A sheet that never arrives would lock the page: no switch waits for it.
    if (timeScale <= 0.0f) {
        Core::LogError(kLogTitle, "a \"List\" of \"tex\" \"" + Core::GetStringAttr(element, "tex") +
                                      "\" has a \"timeScale\" of 0 or less: read as 1");
        timeScale = 1.0f;
    }
    pause = required.Float("pause");
    // An explicit "pauseDisappear" of 0 is kept; a missing one falls back to "pause".
    pauseDisappear = Core::HasAttr(element, "pauseDisappear") ? Core::GetFloatAttr(element, "pauseDisappear") : pause;
    readCurves(element->first_node("Appear"), "Appear", appearAngle, appearPos, appearScale);
    readCurves(element->first_node("Disappear"), "Disappear", disappearAngle, disappearPos, disappearScale);
    state = kIdle;
    time = 0.0f;
}

void ConceptArt::List::StartAppear()
{
    state = kAppearing;
    // The wait is kept as negative time: a pause of 0.5 starts at -0.5, and Draw skips the sheet
    // while time is below 0.
    time = -pause;
}

void ConceptArt::List::StartDisappear()
{
    // The wait before leaving has a timer of its own, so time stays 0 meanwhile and Draw shows the
    // sheet at the start of its "Disappear" curves.
    time = 0.0f;
    pauseTimer = pauseDisappear;
    state = kDisappearing;
}

void ConceptArt::List::Update(float dt)
{
    if (state == kAppearing) {
        if (time < 0.0f) {
            // The wait stops at exactly 0 and the rest of the dt is dropped; the flight starts
            // with the next update. timeScale speeds up the flight but not the wait: at 2 the
            // flight takes about 0.5 seconds, whatever the pause.
            time = std::min(time + dt, 0.0f);
        } else {
            time += dt * timeScale;
            if (time >= 1.0f) {
                time = 0.0f;
                state = kShown;
            }
        }
    } else if (state == kDisappearing) {
        if (pauseTimer > 0.0f) {
            pauseTimer -= dt;
        } else {
            time += dt * timeScale;
            if (time >= 1.0f) {
                state = kGone;
                time = 0.0f;
            }
        }
    }
}

void ConceptArt::List::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    // A sheet without a texture is skipped here, yet Update still moves it through its states, so
    // it does not hold up the page.
    if (!device || !texture || state == kIdle || state == kGone || time < 0.0f)
        return;
    float angle = 0.0f, scale = 1.0f;
    FPoint pos;
    if (state == kDisappearing) {
        angle = disappearAngle.getGlobalFrame(time);
        pos = disappearPos.getGlobalFrame(time);
        scale = disappearScale.getGlobalFrame(time);
    } else {
        // Update puts time back to 0 on arrival, so a resting sheet has to be read at the curves'
        // end, 1.
        const float at = state == kShown ? 1.0f : time;
        angle = appearAngle.getGlobalFrame(at);
        pos = appearPos.getGlobalFrame(at);
        scale = appearScale.getGlobalFrame(at);
    }
    device->PushMatrix();
    device->Translate(math::Vector3(pos.x, pos.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    device->ScaleUniform(scale);
    texture->Bind(0, 0);
    // Half the size is taken off so that the curves move, turn and scale the sheet about its
    // centre; a width of 101 gives -50.
    texture->DrawAt(IPoint(-(texture->bitmapWidth() / 2), -(texture->bitmapHeight() / 2)));
    device->PopMatrix();
}

void ConceptArt::Scene::Load(const Core::XmlNode* element)
{
    lists.clear();
    for (const Core::XmlNode* e = element->first_node("List"); e; e = e->next_sibling("List")) {
        auto list = std::make_shared<List>();
        list->Load(e);
        lists.push_back(list);
    }
}

void ConceptArt::Scene::Draw()
{
    for (auto& list : lists)
        list->Draw();
}

void ConceptArt::Scene::Update(float dt)
{
    for (auto& list : lists)
        list->Update(dt);
}

void ConceptArt::Scene::StartAppear()
{
    // Each sheet counts down its own pause, so different pauses can make them fly in one after
    // another.
    for (auto& list : lists)
        list->StartAppear();
}

void ConceptArt::Scene::StartDisappear()
{
    for (auto& list : lists)
        list->StartDisappear();
}

bool ConceptArt::Scene::IsShown() const
{
    return std::all_of(lists.begin(), lists.end(), [](const auto& list) { return list->state == List::kShown; });
}

bool ConceptArt::Scene::IsHidden() const
{
    // A sheet that was never started is idle, not gone, so its scene does not count as hidden.
    return std::all_of(lists.begin(), lists.end(), [](const auto& list) { return list->state == List::kGone; });
}
