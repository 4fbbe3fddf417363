// The cow's frame: its drawing with the drop-in, its own loop of random
// animations with the moo and its sound, the mouse and its one message.
#include "People/Cow.h"

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

const char* const kAnimations[] = {"Cow_Stand7", "Cow_Moo7", "Cow_Head7", "Cow_Chew7"};

// The box over which the mouse is over the cow, from its position.
constexpr float kHoverLeft = 85.0f;
constexpr float kHoverRight = 25.0f;
constexpr float kHoverBelow = 60.0f;

// A bought cow falls this far into its place.
constexpr float kDropHeight = 400.0f;

// The moo of an animation that no click sounded: its frame, and the frame
// past which the next moo may sound again.
constexpr int kMooFrame = 3;
constexpr int kMooRearmFrame = 20;

} // namespace

Cow::Cow(const Core::XmlNode* element, const std::string& name, bool inGarden)
    : PeopleParent(element, name, kPeople, inGarden)
{
    _personName = "Cow";
    _defaultAnim = "Cow_Chew";
    _currentAnim = "Cow_Chew7";
    activeObject = true;
    // Whatever the base put in the map is dropped, so the cow holds just the four animations
    // listed above, and the starting Cow_Chew7 is one of them.
    _animations.clear();
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    for (const char* animation : kAnimations)
        _animations[animation] = resources.GetStreamingAnimation(animation);
}

void Cow::Draw()
{
    // The test is kept in a local so that the push here and the pop at the end stay paired.
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    Render::device->PushMatrix();
    // The drop-in moves only the picture: x and y already hold the final place, and the offset is
    // added here for drawing.
    Render::device->Translate(math::Vector3(x + _buyOffset.x, y + _buyOffset.y, 0.0f));
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), _buyAngle);
    _groundEffects.DrawAll();
    DrawAnimation();
    _bodyEffects.DrawAll();
    Render::device->PopMatrix();
    if (faded)
        Render::PopAlpha();
}

void Cow::DrawAppearing() {}

// ---- the frame

void Cow::Update(float dt)
{
    // The drop-in goes first because landing calls Moo, which replaces the queue that the steps
    // below read.
    if (buying)
        UpdateBuying(dt);
    // An empty queue is refilled here, before front() is read on the next line.
    ChooseAnimation();
    if (!_actions.front().started)
        StartCurrentAction();
    // The running test is repeated after the run, so a front action that is no longer running by
    // then is not removed.
    if (FrontIsRunning() && RunFrontAction(dt) && FrontIsRunning())
        EndFrontAnimation();
    CueMooSound();
}

void Cow::ChooseAnimation()
{
    if (!_actions.empty())
        return;
    // One draw picks the animation by weight: 0 to 6 moos, 7 to 14 turns the head, 15 to 29 chews
    // ten passes, and 30 upward stands for five.
    const int r = RandomBetween(0, 60);
    if (r < 7)
        PlayAnim("Cow_Moo", 1.0f, 1);
    else if (r < 15)
        PlayAnim("Cow_Head", 1.0f, 1);
    else if (r < 30)
        PlayAnim("Cow_Chew", 1.0f, 10);
    else
        PlayAnim("Cow_Stand", 1.0f, 5);
}

bool Cow::RunFrontAction(float dt)
{
    if (!CountDownTimedMessage(dt))
        return false;
    PersonAction& front = _actions.front();
    if (front.kind == PersonAction::kWait || front.kind == PersonAction::kWaitWhileTalking) {
        const bool ended = AdvanceCurrentAnimation(dt * _stayAnimTimeScale);
        if (!front.endless)
            front.time -= dt;
        // A wait ends only on a completed animation pass. A wait of 1 second over a pass of 1.5
        // seconds ends at 1.5, with time at -0.5.
        return ended && !front.endless && front.time <= 0.0f;
    }
    if (front.kind == PersonAction::kAnimation) {
        // The count falls once per completed pass, so Cow_Chew with count 10 ends after its tenth.
        if (AdvanceCurrentAnimation(dt * _stayAnimTimeScale))
            --front.count;
        return front.count < 1;
    }
    // Only waits and animations can end here; an action of another kind stays in front until the
    // queue is cleared.
    return false;
}

void Cow::EndFrontAnimation()
{
    RemoveFrontAction();
    if (!_actions.empty()) {
        StartCurrentAction();
        return;
    }
    // Reached when the action ended inside the nested update below: the next one is only chosen
    // and started, which stops the recursion at one level.
    if (_restarting) {
        ChooseAnimation();
        StartCurrentAction();
        return;
    }
    _restarting = true;
    // A zero step picks and starts the next animation in this same frame without advancing time.
    Update(0.0f);
    _restarting = false;
}

void Cow::CueMooSound()
{
    if (!Core::StartsWith(_currentAnim, "Cow_Moo"))
        return;
    const Render::StreamingAnimation* shown = CurrentAnimation();
    if (!shown)
        return;
    // Frame 3 can be shown for several updates; the latch lets it sound once, and frames 4 to 20
    // leave the latch as it is.
    if (shown->currentFrame == kMooFrame && !_mooSoundPlayed) {
        MM::Manager::Instance().PlaySample("ClickOnCow2", false);
        _mooSoundPlayed = true;
    } else if (shown->currentFrame > kMooRearmFrame) {
        _mooSoundPlayed = false;
    }
}

void Cow::Moo()
{
    if (_currentAnim == "Cow_Moo7")
        return;
    FastFinishCurrentBehaviuor(true);
    PlayAnim("Cow_Moo7", 1.0f, 1);
    PlayAnim("Cow_Head7", 1.0f, 1);
    MM::Manager::Instance().PlaySample("ClickOnCow" + Core::IntToString(RandomBetween(1, 4)), false);
    // The click sound has just played, so the latch is set to keep CueMooSound silent at frame 3
    // of this moo.
    _mooSoundPlayed = true;
}

void Cow::UpdateBuying(float dt)
{
    // The update that uses up the pause still returns hidden; the fall starts with the next one.
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
        appearAlpha = 0.0f;
        return;
    }
    buyProgress += dt * buyTimeScale;
    // The height shrinks linearly with progress: at 0.25 the cow is drawn 300 above its place, at
    // 0.5 it is 200.
    _buyOffset = FPoint(0.0f, Lerp(kDropHeight, 0.0f, buyProgress));
    _buyAngle = 0.0f;
    appearAlpha = 1.0f;
    if (buyProgress <= 1.0f)
        return;
    // Progress returns to zero so that a later drop-in starts from the top again.
    buyProgress = 0.0f;
    buyCountdown = 0.0f;
    buying = false;
    appearAlpha = 1.0f;
    Moo();
}

// ---- the mouse and the messages

void Cow::MouseMove(const IPoint& point)
{
    const float mx = static_cast<float>(point.x), my = static_cast<float>(point.y);
    // The left and lower edges are inside, the right and upper ones outside. A cow at (500, 300)
    // takes x from 415 to 524 and y from 240 to 299.
    underMouse = x - kHoverLeft <= mx && mx < x + kHoverRight && y - kHoverBelow <= my && my < y;
    highlighted = underMouse;
}

bool Cow::MouseDown(const IPoint&)
{
    // The click's own point is ignored; the result of the last MouseMove decides.
    if (!underMouse)
        return false;
    Moo();
    // The click counts as taken even when Moo does nothing because the cow is already mooing.
    return true;
}

void Cow::MouseUp(const IPoint&) {}

IRect Cow::GetRect() const
{
    return IRect(static_cast<int>(x), static_cast<int>(y), 230, 230);
}

void Cow::AcceptMessage(const Message& message)
{
    if (message.is("CowMoo"))
        Moo();
}

Message Cow::Query(const Message&)
{
    return Message();
}

void Cow::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    // Set after the base has written its attributes, so this type is the one that stays.
    element->SetAttribute("type", "Cow");
}

void Cow::FastFinishCurrentBehaviuor(bool)
{
    // The whole queue goes, not just the front action, whatever the flag. Moo queues its own
    // animations right after; otherwise the next Update chooses one.
    _actions.clear();
    _queueChanged = true;
}
