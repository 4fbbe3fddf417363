/*
 * Runs a chicken over a panel picture as a small state machine: the animation shown, its speed and
 * the one to follow. LoadAnimations fills the map and resets; before that Update returns early and
 * only the picture is drawn. Update first plays out the fall, then lets the current animation run
 * to its end and asks ChooseNext for another. That takes the scripted successor while there is one
 * and draws an idle otherwise. Messages cut in through Show, which replaces the same three values.
 */
#include "Results/StatChickenPanel.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/WidgetReports.h"
#include "Render/StreamingAnimation.h"
#include "math/FPoint.h"
#include "math/Random.h"

namespace {

// The chicken's names and the resources they are copies of; both looks to
// the right share one.
const std::pair<const char*, const char*> kAnimations[] = {
    {"Fall", "ChickenPanelLong_Fall"},
    {"Scratch", "ChickenPanelLong_Scratch"},
    {"Go", "ChickenPanelLong_Go"},
    {"GoLeft", "ChickenPanelLong_GoLeft"},
    {"GoRight", "ChickenPanelLong_GoRight"},
    {"See", "ChickenPanelLong_See"},
    {"SeeRightStart", "ChickenPanelLong_SeeRightStart"},
    {"SeeRightVersus1", "ChickenPanelLong_SeeRightVersus1"},
    {"SeeRightVersus2", "ChickenPanelLong_SeeRightVersus1"},
    {"Up", "ChickenPanelLong_Up"},
    {"Tousle", "ChickenPanelLong_Tousle"},
    {"Stroke", "ChickenPanelLong_Stroke"},
    {"Stand", "ChickenPanelLong_Stand"},
    {"Jump", "ChickenPanelLong_Jump"},
    {"Look", "ChickenPanelLong_Look"},
};

const IPoint kBasePoint(150, 460);
const IPoint kDropHeight(0, 500);
const float kFallTime = 0.5f;
// The scripted round after the fall: the counter's steps, each giving the
// speed of the animation it starts and the one after it.
const int kFirstStep = 20;
struct ScriptedStep
{
    int counter;
    float speed;
    const char* next;
};
// Reset leaves "Stand" as next and the counter at 20, so the round plays Stand at 1.55, Look at
// 2.55, Stand at 1.55, Look at 2.05, Stand at 3.75, Look at 2.5 and Jump at 1.5. The empty name
// after the Jump hands over to idling.
const ScriptedStep kScriptedRound[] = {
    {20, 1.55f, "Look"}, {19, 2.55f, "Stand"}, {18, 1.55f, "Look"}, {17, 2.05f, "Stand"},
    {16, 3.75f, "Look"}, {15, 2.5f, "Jump"},   {14, 1.5f, ""},
};
// Idling: each ended animation is followed by one of these, by a draw in
// [0, 23); the step aside (index 15) depends on where the chicken stands.
const char* const kIdles[] = {"Stand", "Stand", "Stand", "Stand", "Stand", "Stand", "Stand", "Look",
                              "Look",  "Look",  "Go",    "Go",    "Jump",  "See",   "Scratch", nullptr,
                              "SeeRightStart", "SeeRightStart", "SeeRightVersus1", "SeeRightVersus2", "Up",
                              "Tousle", "Stroke"};
const int kIdleCount = int(sizeof(kIdles) / sizeof(kIdles[0]));
// Must stay the index of the null entry in kIdles, which can't be assigned to a std::string;
// entries added before it move it along.
const int kStepAside = 15;
const int kStepLength = 5;
// The touch point lies this far from the chicken's drawing point, and
// counts within this distance.
const IPoint kTouchOffset(65, 40);
const float kTouchRadius = 30.0f;

} // namespace

StatChickenPanel::StatChickenPanel(const std::string& name_, const Core::XmlNode* element)
    : GUI::Panel(name_, element), offset(kDropHeight), basePoint(position)
{
}

StatChickenPanel::StatChickenPanel(const std::string& name_, const TiXmlElement* element)
    : GUI::Panel(name_, element), offset(kDropHeight), basePoint(position)
{
}

StatChickenPanel::~StatChickenPanel() = default;

Render::StreamingAnimation* StatChickenPanel::Animation(const std::string& animationName) const
{
    auto found = animations.find(animationName);
    return found == animations.end() ? nullptr : found->second.get();
}

// The offset is included, so the spot follows the fall and the steps. At rest with no step taken
// it lies at (215, 500) from the panel's position.
IPoint StatChickenPanel::TouchPoint() const { return position + basePoint + offset + kTouchOffset; }

void StatChickenPanel::LoadAnimations()
{
    animations.clear();
    std::string missing;
    for (const auto& [animationName, resource] : kAnimations) {
        std::shared_ptr<Render::StreamingAnimation> animation =
            Core::ResourceManagerImpl::Instance().GetStreamingAnimation(resource);
        if (!animation) {
            // Two names share a resource, which is listed once. The search matches parts of names
            // too, so the table keeps "Go" ahead of "GoLeft" and "See" ahead of "SeeRightStart".
            if (missing.find(resource) == std::string::npos)
                missing += std::string(missing.empty() ? "" : ", ") + resource;
            continue;
        }
        animation->mirrored = true;
        animations[animationName] = animation;
    }
    if (!missing.empty()) {
        // A chicken that lacks some of its moves would stop at the first one
        // missing; the panel shows without it instead.
        animations.clear();
        Core::LogError("StatChickenPanel \"" + name + "\"", "has no streaming animation " + missing +
                                                                "; the panel shows without its chicken");
    }
    // Emptied first, because "FirstStartLayer" can load again and the keys would otherwise pile
    // up.
    fallPath.Clear();
    for (float height : {0.0f, 300.0f, 400.0f, 450.0f})
        fallPath.addKey(height);
    fallPath.CalculateGradient(false);
    basePoint = kBasePoint;
    ResetState();
}

void StatChickenPanel::Reset()
{
    current = "Fall";
    basePoint = kBasePoint;
    if (Render::StreamingAnimation* fall = Animation(current))
        fall->Play(true);
    offset = kDropHeight;
    fallTimer = kFallTime;
    speed = 1.0f;
    next = "Stand";
    sequenceCounter = kFirstStep;
}

void StatChickenPanel::Show(const std::string& animationName, float newSpeed, const std::string& following)
{
    current = animationName;
    speed = newSpeed;
    // The messages pass an empty name here, which breaks off the scripted round until the next
    // reset; idling follows instead.
    next = following;
    if (Render::StreamingAnimation* shown = Animation(current))
        shown->Play(true);
}

void StatChickenPanel::AcceptMessage(const Message& message)
{
    if (message.is("Reset")) {
        ResetState();
    } else if (message.is("FirstStartLayer")) {
        LoadAnimations();
    } else if (message.is("Out")) {
        Show("Jump", 2.0f, "");
    } else if (message.getData() == "down" || message.is("Music") || message.is("Sound") ||
               message.is("Environment")) {
        // A "See" already running isn't started again, so a run of messages can't hold it on its
        // first frame.
        if (current != "See")
            Show("See", 1.0f, "");
    }
}

void StatChickenPanel::Update(float dt)
{
    // Until its animations are there the chicken waits above the panel.
    Render::StreamingAnimation* shown = Animation(current);
    if (!shown)
        return;
    // The exact comparison works because the timer is set to 0 itself once it reaches or passes
    // it.
    if (fallTimer != 0.0f) {
        fallTimer -= dt;
        if (fallTimer < kFallTime) {
            shown->Update(dt * speed);
            if (fallTimer <= 0.0f)
                fallTimer = 0.0f;
        }
        // The timer runs down, so the path is read backwards, towards its first key, 0.
        offset.y = int(fallPath.getGlobalFrame(fallTimer));
        return;
    }
    // After landing, an animation still playing is finished before the next is chosen.
    if (shown->IsPlaying()) {
        shown->Update(dt * speed);
        return;
    }
    ChooseNext();
}

void StatChickenPanel::ChooseNext()
{
    // The step counts only when its animation ends, so one cut short by a message moves nothing.
    if (current == "GoLeft")
        offset.x += kStepLength;
    else if (current == "GoRight")
        offset.x -= kStepLength;

    if (!next.empty()) {
        current = next;
        float stepSpeed = 1.0f;
        std::string following;
        // Without a matching step the speed stays 1 and no successor is set.
        for (const ScriptedStep& step : kScriptedRound) {
            if (step.counter == sequenceCounter) {
                stepSpeed = step.speed;
                following = step.next;
            }
        }
        speed = stepSpeed;
        next = following;
        --sequenceCounter;
    } else {
        // Idles keep the speed last set, for example 1.5 after the round's Jump. The step aside
        // starts with "GoRight" from 0 to -5, then "GoLeft" brings it back to 0, so the chicken
        // doesn't wander off.
        const int r = RandomBetween(0, kIdleCount);
        if (r == kStepAside)
            current = offset.x < 0 ? "GoLeft" : "GoRight";
        else
            current = kIdles[r];
    }
    if (Render::StreamingAnimation* shown = Animation(current)) {
        // A draw can repeat the animation that has just ended, so it is put back to its first
        // frame.
        shown->SetFrame(0);
        shown->Play(true);
    }
}

void StatChickenPanel::Draw()
{
    GUI::Panel::Draw();
    if (Render::StreamingAnimation* shown = Animation(current)) {
        // Set on each draw, so the chicken moves along with its panel.
        shown->position = position + basePoint + offset;
        shown->Draw();
    }
}

bool StatChickenPanel::MouseDown(IPoint point)
{
    if (FPoint(point - TouchPoint()).Length() < kTouchRadius) {
        GUI::SetCursorPressed();
        GUI::PlayWidgetSample("ChickenOnPanelLong");
    }
    return false;
}

void StatChickenPanel::MouseMove(IPoint point)
{
    if (FPoint(point - TouchPoint()).Length() < kTouchRadius)
        GUI::SetCursorActive();
}
