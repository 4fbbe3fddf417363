// Tom's frame: his two draw passes, his fall with its slide, the sounds
// his animation frames cue, his answer to the mouse and his developer
// overlay.
#include "People/Tom.h"

#include <cmath>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "App/ReportAssertion.h"
#include "Core/ScriptCall.h"
#include "Core/TextFunctions.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

const char* const Tom::kSettingsFile = "Tom_Settings.xml";

namespace {

const char* const kSource = ".\\src\\Tom";

// The hover box on his feet.
constexpr float kHoverHalfWidth = 25.0f;
constexpr float kHoverHeight = 60.0f;

using Core::StartsWith;

// Animation playback: once forward from the first frame.
constexpr int kOnceForward = 4;

// Text alignment of the developer overlay's lines.
constexpr int kLeftAligned = 0;

} // namespace

Tom::Tom(const Core::XmlNode* element, const std::string& name, bool inGarden)
    : PeopleParent(element, name, kPeople, inGarden)
{
    _defaultAnim = inGarden ? "Tom_InGarden_Neytral" : "Tom_Neytral";
    _currentAnim = _defaultAnim + (inGarden ? "1" : "0");
    _personName = "Tom";
    activeObject = true;
    currentPersons.tom = this;
    LoadSettings();
}

Tom::~Tom()
{
    // Nothing else forgets him: a pointer left here would reach a deleted
    // person from the scripts and the scenes.
    if (currentPersons.tom == this)
        currentPersons.tom = nullptr;
    if (gardenTom == this)
        gardenTom = nullptr;
    if (hallTom == this)
        hallTom = nullptr;
}

Render::StreamingAnimation* Tom::FindIn(const AnimationMap& map, const std::string& animation) const
{
    auto found = map.find(animation);
    return found != map.end() ? found->second.get() : nullptr;
}

// ---- drawing

void Tom::Draw()
{
    if (ResetIfPosed())
        return;
    const bool faded = BeginPersonDrawing();
    if (_editorPose)
        DrawAnimationAt(FindIn(_editorAnims, _currentAnim), _mirrored, GetAnimOffset(_currentAnim, _mirrored));
    else if (!IsWalking() && _walkStyle == kFallStyle)
        DrawFallAnim();
    else
        DrawWalkOrStand();
    Render::device->PopMatrix();
    // The over-person effects are placed at the scene point of their message
    // (an offset from him plus his position), so they are drawn outside his
    // transform as the farmer's are.
    _bodyEffects.DrawAll();
    if (faded)
        Render::PopAlpha();
}

void Tom::DrawFallAnim()
{
    DrawAnimationAt(FindIn(_fallAnims, _currentAnim), _mirrored, GetAnimOffset(_currentAnim, _mirrored));
}

void Tom::DrawDebugInfo()
{
    if (!gameInfo || !gameInfo->getBool("DevMode"))
        return;
    Render::SetCurrentFont("arial");
    Render::PrintString(IPoint(777, 87), "TomCurrentState: " + GetState(), 1.0f, kLeftAligned, false, false);
    Render::PrintString(IPoint(777, 74), "TomCurrentAnim: " + _currentAnim, 1.0f, kLeftAligned, false, false);
}

// ---- the frame

void Tom::Update(float dt)
{
    if (appearAlpha == 0.0f)
        return;
    if (_editorPose) {
        if (Render::StreamingAnimation* editor = FindIn(_editorAnims, _currentAnim))
            editor->Update(dt);
        UpdateTalk(dt);
        UpdateDreamCloud(dt);
        UpdateTalkQueue(dt);
        UpdateYBound();
    } else {
        PeopleParent::Update(dt);
    }
    if (_walkStyle != kFallStyle) {
        UpdateAnimSounds();
        return;
    }
    UpdateFall(dt);
}

void Tom::UpdateFall(float dt)
{
    Render::StreamingAnimation* fall = FindIn(_fallAnims, _currentAnim);
    if (fall)
        fall->Update(dt);
    // Without its animation a fall ends at once rather than never.
    if (!fall || fall->IsDone()) {
        if (!_actions.empty()) {
            PersonAction ended = std::move(_actions.front());
            _actions.erase(_actions.begin());
            for (const TimedMessage& timed : ended.timedMessages)
                AcceptMessage(timed.message);
            for (const TimedMessage& end : ended.endMessages)
                AcceptMessage(end.message);
        }
        if (_actions.empty())
            ChooseNextBehaviour();
        StartCurrentAction();
        if (_walkStyle != kFallStyle)
            return;
    }
    _slideClock += dt;
    if (_slideClock < 1.0f) {
        const float e = ease(_slideClock, 0.0f, 0.6f);
        x = Lerp(static_cast<float>(_slideStart.x), static_cast<float>(_slideTarget.x), e);
        y = Lerp(static_cast<float>(_slideStart.y), static_cast<float>(_slideTarget.y), e);
    } else {
        x = static_cast<float>(_slideTarget.x);
        y = static_cast<float>(_slideTarget.y);
    }
}

void Tom::UpdateAnimSounds()
{
    const std::string& shown = _currentAnim;
    if (IsWalking()) {
        if (StartsWith(shown, "Tom_Neytral") || (_inGarden && StartsWith(shown, "Tom_InGarden_Neytral")))
            return;
        if (Render::StreamingAnimation* walk = FindIn(_walkAnims, shown))
            CueSteps(walk->currentFrame, _stepSoundPlayed, "TomWalk");
        return;
    }
    Render::StreamingAnimation* stay = CurrentAnimation();
    // "Tom_Write" and "Tom_EatApple0" keep the latch as the net does, with no
    // sound of their own.
    const bool cued = StartsWith(shown, "Tom_Lovit") || StartsWith(shown, "Tom_Write") || shown == "Tom_EatApple0";
    if (!stay || !cued || stay->currentFrame != 1) {
        _animSoundPlayed = false;
        return;
    }
    if (_animSoundPlayed)
        return;
    _animSoundPlayed = true;
    if (StartsWith(shown, "Tom_Lovit"))
        MM::Manager::Instance().PlaySample("BoyWithNet", false);
}

// ---- the mouse and the scene's objects

bool Tom::MouseDown(const IPoint&)
{
    return TakeClick("Tom", "TomOnClick");
}

void Tom::MouseMove(const IPoint& point)
{
    HoverOnFeet(point, kHoverHalfWidth, kHoverHeight);
}

void Tom::MouseUp(const IPoint&) {}

void Tom::LinkObjects(GardenObjectMap&) {}

Message Tom::Query(const Message&)
{
    return Message();
}

void Tom::SaveSettings(TiXmlElement* element) const
{
    // The saved depth is his own, not the one a depth zone lent him.
    const_cast<Tom*>(this)->yBound = _baseYBound;
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Tom");
}

// ---- the person's own operations

bool Tom::HasBehaviour(const std::string&) const
{
    return false;
}

void Tom::AddTakeAction(const std::string&) {}

void Tom::AddDropActionInPoint(const std::string&, const std::string&, float) {}

void Tom::StartCurrentAction()
{
    PeopleParent::StartCurrentAction();
    if (!_actions.empty() && _actions.front().kind == PersonAction::kFall && _actions.front().started)
        StartFall();
}

void Tom::StartFall()
{
    PersonAction& fall = _actions.front();
    yBound = _baseYBound;
    if (fall.timeScale < 0.0f || fall.timeScale > 10.0f)
        ReportAssertion("Bad _stayAnimTimeScale", kAssertionFailed, kSource, __LINE__);
    _stayAnimTimeScale = fall.timeScale;
    _reversePlayback = fall.reversed;
    _mirrored = fall.mirror;
    _currentAnim = fall.animationName;
    if (Render::StreamingAnimation* animation = FindIn(_fallAnims, _currentAnim)) {
        animation->mirrored = _mirrored;
        animation->dirty = true;
        animation->SetFrame(0);
        animation->SetPlayback(kOnceForward);
    }
    _slideStart = GetPos();
    if (fall.fallPoint >= 0 && fall.fallPoint < static_cast<int>(_fallPoints.size())) {
        const FallPoint& point = _fallPoints[static_cast<std::size_t>(fall.fallPoint)];
        if (point.pos3.x != -1) {
            _slideTarget = point.pos3;
        } else {
            // A step of 100 pixels toward the side he falls to.
            const float s = _mirrored ? 1.0f : -1.0f;
            const float dx = 100.0f * std::cos(3.14159265f / 6.0f);
            const float dy = 100.0f * std::sin(3.14159265f / 6.0f);
            const float px = x, py = y;
            if (point.arrow == 1)
                _slideTarget = IPoint(static_cast<int>(px + s * dx), static_cast<int>(py - dy));
            else if (point.arrow == 2)
                _slideTarget = IPoint(static_cast<int>(px + s * 100.0f), static_cast<int>(py));
            else if (point.arrow == 3)
                _slideTarget = IPoint(static_cast<int>(px + s * dx), static_cast<int>(py + dy));
        }
    }
    fall.time = static_cast<float>(fall.count) / fall.timeScale;
    _slideClock = 0.0f;
    _walkStyle = kFallStyle;
}
