/*
 * Times a scene and the objects that appear in it. Scene passes Start, Update and Draw on to its
 * text blocks and object entries, but only the blocks decide when it is over. Each SceneObject
 * runs its own cycle of pause, fade in, hold and fade out on the single timer t, and lends its
 * alpha and offset to the object while drawing it. Scene::Reset puts back the blocks and the
 * clock, while the entries are set anew by the next Start.
 */
#include "Screens/Credits.h"

#include "Core/Log.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

namespace {

// A fade in or out takes 1 / 1.5 s.
constexpr float kFadeRate = 1.5f;
// The leaves hop this long after a scene's time has passed.
constexpr float kLeavesDelay = 0.8f;

} // namespace

Credits::SceneObject::SceneObject(const Core::XmlNode* element, const GardenObjectMap& objects_)
    : objects(&objects_)
{
    {
        RequiredAttributes attributes(element, Credits::kSettingsFile, "an \"Objects\" element of a \"Scene\"");
        name = attributes.String("name");
        pause = attributes.Float("pause");
        timeOnScreen = attributes.Float("timeOnScreen");
        yBound = attributes.Float("yBound");
    }
    if (const Core::XmlNode* pos = element ? element->first_node("Pos") : nullptr)
        offset = IPoint(Core::GetIntAttr(pos, "x"), Core::GetIntAttr(pos, "y"));
    else
        Core::LogError(Credits::kSettingsFile, "the scene object \"" + name + "\" lacks \"Pos\"; read as (0, 0)");
    // The entry stays in the scene and runs its timing; Update and Draw skip the object that is
    // not there.
    if (!Object())
        Core::LogError(Credits::kSettingsFile, "a scene shows \"" + name + "\", which \"" +
                                                   std::string(Credits::kObjectsFile) + "\" does not make: skipped");
}

GardenObject* Credits::SceneObject::Object() const
{
    const auto found = objects->find(name);
    return found == objects->end() ? nullptr : found->second;
}

void Credits::SceneObject::Start()
{
    state = FadingIn;
    alpha = 0.0f;
    // The pause is the negative part of t: a pause of 2 starts at -2 and counts up to 0.
    t = -pause;
}

void Credits::SceneObject::Update(float dt)
{
    // During the pause the object stands still; its own animation advances from the fade in to the
    // end of the fade out.
    if (state != Off && t >= 0.0f)
        if (GardenObject* object = Object())
            object->Update(dt);
    switch (state) {
    case FadingIn:
        if (t < 0.0f) {
            // The pause runs in plain seconds. The step that passes 0 does not fade yet, so alpha
            // stays 0 until the next Update.
            t += dt;
            break;
        }
        // With a dt of 0.1 each step adds 0.15, so the seventh step passes 1 and ends the fade.
        t += kFadeRate * dt;
        alpha = t;
        if (t > 1.0f) {
            alpha = 1.0f;
            // The timer starts again for each state, since it measures progress from 0 to 1 in the
            // fades but seconds on screen.
            t = 0.0f;
            state = OnScreen;
        }
        break;
    case OnScreen:
        t += dt;
        // Counted from full opacity, so the object is visible for timeOnScreen plus about 1.33 s
        // for the two fades.
        if (t > timeOnScreen) {
            t = 0.0f;
            state = FadingOut;
        }
        break;
    case FadingOut:
        t += kFadeRate * dt;
        if (t > 1.0f) {
            t = 0.0f;
            alpha = 0.0f;
            state = Off;
        } else {
            alpha = 1.0f - t;
        }
        break;
    default:
        break;
    }
}

void Credits::SceneObject::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    GardenObject* object = Object();
    // Returns before anything is pushed, so the alpha and matrix stacks stay balanced.
    if (state == Off || !object || !device)
        return;
    Render::PushAlpha(alpha);
    device->PushMatrix();
    device->Translate(math::Vector3(float(offset.x), float(offset.y), 0.0f));
    object->Draw();
    device->PopMatrix();
    Render::PopAlpha();
}

Credits::Scene::Scene(const Core::XmlNode* element, const GardenObjectMap& objects)
{
    if (!Core::HasAttr(element, "time"))
        Core::LogError(Credits::kSettingsFile, "a \"Scene\" lacks \"time\"; read as 0");
    // Read before the blocks, because each of them takes the scene's time when it is loaded.
    time = Core::GetFloatAttr(element, "time");
    for (const Core::XmlNode* e = element->first_node("List"); e; e = e->next_sibling("List")) {
        textBlocks.emplace_back();
        textBlocks.back().Load(e, time);
    }
    for (const Core::XmlNode* e = element->first_node("Objects"); e; e = e->next_sibling("Objects"))
        sceneObjects.emplace_back(e, objects);
}

void Credits::Scene::Start()
{
    elapsed = 0.0f;
    leavesStarted = false;
    for (TextBlock& block : textBlocks)
        block.Start();
    for (SceneObject& entry : sceneObjects) {
        entry.Start();
        // Sent to objects of each kind, but only a person acts on it and begins with its first
        // animation. A particle ignores it, so an effect already running goes on.
        if (GardenObject* object = entry.Object())
            object->AcceptMessage(Message("ResetPerson"));
    }
}

void Credits::Scene::Reset()
{
    for (TextBlock& block : textBlocks)
        block.Reset();
    elapsed = 0.0f;
    leavesStarted = false;
}

void Credits::Scene::Update(float dt)
{
    elapsed += dt;
    for (SceneObject& entry : sceneObjects)
        entry.Update(dt);
    for (TextBlock& block : textBlocks)
        block.Update(dt);
}

bool Credits::Scene::LeavesDue()
{
    // For a time of 5 this turns true on the first call at 5.8 s or later, and the flag then holds
    // it back until Start or Reset.
    if (leavesStarted || elapsed < time + kLeavesDelay)
        return false;
    leavesStarted = true;
    return true;
}

void Credits::Scene::Draw()
{
    for (TextBlock& block : textBlocks)
        block.Draw();
    // Drawn after the blocks, so the objects cover the text where they overlap.
    for (SceneObject& entry : sceneObjects)
        entry.Draw();
}

bool Credits::Scene::IsFinished() const
{
    // The object entries are not asked: one still on screen when the last block is back disappears
    // with the scene.
    for (const TextBlock& block : textBlocks)
        if (!block.IsFinished())
            return false;
    return true;
}
