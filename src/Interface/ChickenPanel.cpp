/*
 * Runs two animated chickens on a panel, each with its own small state machine. After a reset both
 * drop in while `appear` counts down from 1, then the panel dips once and the chickens begin to
 * choose moves at random. A move ends when its animation stops; the next comes from a queued state
 * or a draw. Messages and clicks cut in through enter(), which abandons the current move, and one
 * chicken's look aside can make the other answer.
 */
#include "Interface/ChickenPanel.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Render/StreamingAnimation.h"
#include "math/FPoint.h"
#include "math/Random.h"

namespace {

// The animations by index; the long chicken looks right where the fat one
// looks left. Index 8 is a second copy of index 7's resource.
const char* const kFatNames[ChickenPanel::kAnimationCount] = {
    "Fall", "Scratch", "Go", "GoLeft", "GoRight", "See", "SeeLeftStart", "SeeLeftVersus1", "SeeLeftVersus1",
    "Up", "Tousle", "Stroke", "Stand"};
const char* const kLongNames[ChickenPanel::kAnimationCount] = {
    "Fall", "Scratch", "Go", "GoLeft", "GoRight", "See", "SeeRightStart", "SeeRightVersus1", "SeeRightVersus1",
    "Up", "Tousle", "Stroke", "Stand"};

// What each state plays, animation indices in turn.
const std::vector<int> kSequences[ChickenPanel::kStateCount] = {
    {0}, {1}, {2}, {3}, {4}, {5}, {6, 7}, {6, 8}, {9}, {10}, {11}, {12}};

const IPoint kFatPlace(170, 400);
const IPoint kLongPlace(60, 400);
const IPoint kDropStart(0, 500);
// A chicken is touched within this distance of its drawing point + kTouch.
const IPoint kTouch(65, 40);
constexpr float kTouchRadius = 30.0f;
// The frozen first half of the drop.
constexpr float kFrozenDrop = 0.5f;
// The bounce counts from 1 to 0 at this rate, so it lasts a third of a second.
constexpr float kBounceRate = 3.0f;
// A step aside moves the chickens this far, and one is not started beyond
// the limit.
constexpr int kFatStep = 6;
constexpr int kLongStep = 5;
// Tested before a step, so a step may pass it once: the fat one at -12 can still go left to -18,
// the long one at -10 to -15, and then no further.
constexpr int kWalkLimit = 14;

void play(Render::StreamingAnimation* animation)
{
    if (animation)
        animation->Play(true);
}

} // namespace

// State and step are clamped to the table. The result is null when that animation failed to load,
// so callers check it.
Render::StreamingAnimation* ChickenPanel::Chicken::current() const
{
    const std::vector<int>& sequence = kSequences[std::size_t(std::clamp(state, 0, kStateCount - 1))];
    const std::size_t at = std::size_t(std::clamp(step, 0, int(sequence.size()) - 1));
    return animations[std::size_t(sequence[at])].get();
}

ChickenPanel::ChickenPanel(const std::string& name_, const Core::XmlNode* element) : GUI::Panel(name_, element)
{
    readKeys(element);
    build();
}

ChickenPanel::ChickenPanel(const std::string& name_, const TiXmlElement* element) : GUI::Panel(name_, element)
{
    readKeys(element);
    build();
}

ChickenPanel::~ChickenPanel() = default;

template <class Node>
void ChickenPanel::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    fatChicken.chickenPos = kFatPlace;
    longChicken.chickenPos = kLongPlace;
    if (!element)
        return;
    if (const Node* place = xml::child(element, "ChikenFatPos"))
        fatChicken.chickenPos = IPoint(xml::integer(place, "x"), xml::integer(place, "y"));
    if (const Node* place = xml::child(element, "ChikenLongPos"))
        longChicken.chickenPos = IPoint(xml::integer(place, "x"), xml::integer(place, "y"));
}

void ChickenPanel::loadAnimations(Chicken& chicken, const char* prefix, const char* const* names)
{
    std::string missing;
    for (int i = 0; i < kAnimationCount; ++i) {
        const std::string id = std::string(prefix) + names[i];
        chicken.animations[std::size_t(i)] = Core::ResourceManagerImpl::Instance().GetStreamingAnimation(id);
        // Indices 7 and 8 share one id, so the search keeps a missing one from being named twice.
        if (!chicken.animations[std::size_t(i)] && missing.find(id) == std::string::npos)
            missing += (missing.empty() ? "" : ", ") + id;
    }
    // A missing move is left out of the drawing; the chicken still keeps its
    // states, so the rest of its moves show.
    if (!missing.empty())
        Core::LogError("Chicken panel \"" + name + "\"", "has no streaming animation " + missing);
}

void ChickenPanel::build()
{
    loadAnimations(fatChicken, "ChickenPanelFat_", kFatNames);
    loadAnimations(longChicken, "ChickenPanelLong_", kLongNames);
    // Both ends are 0, so the panel dips by about 15 and comes back to its rest.
    for (float key : {0.0f, -15.0f, 0.0f})
        bounceCurve.addKey(key);
    bounceCurve.CalculateGradient(false);
    for (float key : {0.0f, 300.0f, 400.0f, 450.0f})
        dropCurve.addKey(key);
    dropCurve.CalculateGradient(false);
    // Cleared before ResetState, which would otherwise move the panel. The animations must be
    // loaded by then too, as the reset starts the fall.
    bounce = 0.0f;
    home = position;
    ResetState();
}

void ChickenPanel::ResetState()
{
    // A reset during the bounce would otherwise take the dipped place for
    // the panel's rest.
    if (bounce != 0.0f) {
        bounce = 0.0f;
        setPosition(home);
    }
    for (Chicken* chicken : {&fatChicken, &longChicken}) {
        enter(*chicken, kFall, 1.0f);
        chicken->offset = kDropStart;
    }
    // Takes the present place as the rest, so a panel moved since the last reset bounces where it
    // now is.
    home = position;
    appear = 1.0f;
}

void ChickenPanel::enter(Chicken& chicken, int state, float speed)
{
    chicken.state = state;
    chicken.step = 0;
    chicken.speed = speed;
    // Drops a queued answer, so an interruption is followed by a random move.
    chicken.nextState = 0;
    play(chicken.current());
}

IPoint ChickenPanel::ChickenPoint(const Chicken& chicken) const
{
    return position + chicken.offset + chicken.chickenPos;
}

bool ChickenPanel::nearChicken(const Chicken& chicken, IPoint point) const
{
    // With the panel and offset at (0, 0) and the chicken at (170, 400), the centre is (235, 440);
    // a point exactly 30 away does not count.
    return FPoint(point - (ChickenPoint(chicken) + kTouch)).Length() < kTouchRadius;
}

void ChickenPanel::AcceptMessage(const Message& message)
{
    if (message.is("Reset")) {
        ResetState();
    } else if (message.is("Out")) {
        enter(fatChicken, kStroke, 2.0f);
        enter(longChicken, kStroke, 2.0f);
    } else if (message.getData() == "down" || message.is("Music") || message.is("Sound") ||
               message.is("Environment")) {
        // One already looking is left alone, so a run of such messages does not keep restarting
        // the animation.
        for (Chicken* chicken : {&fatChicken, &longChicken})
            if (chicken->state != kSee)
                enter(*chicken, kSee, 1.0f);
    } else {
        GUI::Panel::AcceptMessage(message);
    }
}

void ChickenPanel::Update(float dt)
{
    if (appear != 0.0f) {
        appear -= dt;
        if (appear < kFrozenDrop) {
            for (Chicken* chicken : {&fatChicken, &longChicken})
                if (Render::StreamingAnimation* shown = chicken->current())
                    shown->Update(dt * chicken->speed);
        }
        if (appear <= 0.0f) {
            bounce = 1.0f;
            appear = 0.0f;
            GUI::PlayWidgetSample("WindowMovingInChick");
        }
        // `appear` runs the curve backwards, from 450 at 1 down to 0, so the chickens end at their
        // own places. Both get the same height and land together.
        const int height = int(dropCurve.getGlobalFrame(appear));
        fatChicken.offset.y = height;
        longChicken.offset.y = height;
    } else {
        updateChicken(fatChicken, longChicken, true, dt);
        updateChicken(longChicken, fatChicken, false, dt);
    }
    if (bounce != 0.0f) {
        bounce = std::max(0.0f, bounce - kBounceRate * dt);
        // Measured from `home`, not from the present position, so the dips do not add up from
        // frame to frame.
        setPosition(IPoint(home.x, home.y + int(bounceCurve.getGlobalFrame(bounce))));
    }
}

void ChickenPanel::updateChicken(Chicken& chicken, Chicken& other, bool isFat, float dt)
{
    Render::StreamingAnimation* shown = chicken.current();
    // A missing move counts as one that has ended.
    if (shown && shown->IsPlaying()) {
        shown->Update(dt * chicken.speed);
        return;
    }
    const int last = int(kSequences[std::size_t(chicken.state)].size()) - 1;
    // A state with the sequence {6, 7} plays 6, then 7, and only then is left. A missing animation
    // uses up one update.
    if (chicken.step < last)
        ++chicken.step;
    else
        leaveState(chicken, other, isFat);
    play(chicken.current());
}

void ChickenPanel::leaveState(Chicken& chicken, Chicken& other, bool isFat)
{
    // The fat one gains 6 after going right and loses 6 before going left, so the two steps cancel
    // out; the long one mirrors this with 5. enter() does not pass through here, so a fat step
    // right that it cuts short leaves x unchanged.
    if (isFat && chicken.state == kGoRight)
        chicken.offset.x += kFatStep;
    if (!isFat && chicken.state == kGoLeft)
        chicken.offset.x -= kLongStep;
    int next = chicken.nextState;
    // 0 means that nothing is queued. A queued state skips the walk limit test.
    if (next != 0) {
        chicken.nextState = 0;
    } else {
        do {
            // Results above kStand are cut down to it, so standing comes up far more often than
            // any other single move: a draw of 30 gives 31 and becomes kStand. Adding 1 keeps
            // state 0, the fall, out of the draw.
            next = std::min(int(kStand), 1 + RandomBetween(0, 40));
        } while ((next == kGoLeft && chicken.offset.x < -kWalkLimit) ||
                 (next == kGoRight && chicken.offset.x > kWalkLimit));
    }
    chicken.state = next;
    chicken.speed = 1.0f;
    if (isFat && next == kGoLeft)
        chicken.offset.x -= kFatStep;
    if (!isFat && next == kGoRight)
        chicken.offset.x += kLongStep;
    // Only a standing chicken with nothing queued answers, so a move in progress is not disturbed
    // and an earlier answer is not overwritten.
    if ((next == kLookAside || next == kLookAsideAgain) && other.state == kStand && other.nextState == 0) {
        // The other one ends its standing quickly and looks back.
        other.nextState = kLookAside + RandomBetween(0, 2);
        other.speed = 2.0f;
    }
    chicken.step = 0;
}

void ChickenPanel::Draw()
{
    GUI::Panel::Draw();
    for (Chicken* chicken : {&fatChicken, &longChicken}) {
        if (Render::StreamingAnimation* shown = chicken->current()) {
            // Set at each draw, since the panel's bounce and the chicken's steps both move the
            // point.
            shown->position = ChickenPoint(*chicken);
            shown->Draw();
        }
    }
}

bool ChickenPanel::MouseDown(IPoint point)
{
    // The result is the panel's own; touching a chicken does not change it.
    const bool taken = GUI::Panel::MouseDown(point);
    for (Chicken* chicken : {&fatChicken, &longChicken}) {
        if (!nearChicken(*chicken, point))
            continue;
        GUI::SetCursorPressedUnlessClickShown();
        GUI::PlayWidgetSample(chicken == &fatChicken ? "ChickenOnPanelFat" : "ChickenOnPanelLong");
        // Keeps the present speed, so a chicken hurried to 2 is tousled at 2 as well.
        enter(*chicken, kTousle, chicken->speed);
    }
    return taken;
}

void ChickenPanel::MouseMove(IPoint point)
{
    GUI::Panel::MouseMove(point);
    for (Chicken* chicken : {&fatChicken, &longChicken})
        if (nearChicken(*chicken, point))
            GUI::SetCursorActive();
}
