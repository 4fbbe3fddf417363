// Linda's look and her frame: her draw pass, her walk animations, the stay
// animation she takes up when a wait begins or its animation ends (her talk
// animations while she talks), and what her update runs.
#include "App/ReportAssertion.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "People/Linda.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

const char* const kSource = ".\\src\\Linda";

// Stay animations play once, forward or backward, and report their end.
constexpr int kOnceForward = 4;
constexpr int kOnceBackward = 5;

const char* const kTalkStarts[3] = {"Linda_ToTalkOne", "Linda_ToTalkTwo", "Linda_ToTalkThree"};

using Core::StartsWith;

} // namespace

void Linda::Draw()
{
    const bool faded = BeginPersonDrawing();
    DrawWalkOrStand();
    Render::device->PopMatrix();
    // "PlayOverPeopleEffect" places its effects at scene points, so they
    // are drawn with the transform back at the scene's.
    _bodyEffects.DrawAll();
    if (faded)
        Render::PopAlpha();
}

void Linda::Update(float dt)
{
    if (appearAlpha == 0.0f)
        return;
    // The person's clocks run on: the time since the last click that her
    // click handler is told, and the logic's once-a-frame guard.
    _logicRanThisFrame = false;
    _sinceClick += dt;
    _firstActionTextTimer += dt;
    _lifeTime += dt;
    UpdateTalk(dt);
    UpdateWalk(dt);
    // Parked, she asks her logic for nothing new.
    if (!IsParked() || !_actions.empty())
        RunCurrentAction(dt);
    if (IsParked())
        EndParkingWait();
    UpdateTalkQueue(dt);
    UpdateYBound();
}

// ---- walking

void Linda::SetWalkFrame(int arrow, float distance)
{
    if (!_handObject.empty()) {
        // Once per object, not once a frame of the walk.
        if (_handObject != _reportedHandObject)
            ReportAssertion("Linda hasn't object " + _handObject, kAssertionFailed, kSource, __LINE__);
        _reportedHandObject = _handObject;
        return;
    }
    _reportedHandObject.clear();
    const int drawn = arrow > 4 ? 8 - arrow : arrow;
    // Without a rate for the direction the walk's frames stand still
    // rather than race through.
    if (drawn < 0 || drawn >= static_cast<int>(_walkAnimRates.size()))
        return;
    const float rate = _walkAnimRates[static_cast<std::size_t>(drawn)];
    if (!(rate > 0.0f))
        return;
    for (int n = 0; n < 5; ++n) {
        auto walk = _walkAnims.find("Linda_Walk" + Core::IntToString(n));
        if (walk != _walkAnims.end() && walk->second)
            walk->second->Update(distance / rate);
    }
}

void Linda::SetWalkAnim(int arrow)
{
    const int drawn = SetMirrorByArrow(arrow);
    _currentAnim = "Linda_Walk" + Core::IntToString(drawn);
    auto walk = _walkAnims.find(_currentAnim);
    DrawAnimationAt(walk != _walkAnims.end() ? walk->second.get() : nullptr, _mirrored,
                    GetAnimOffset(_currentAnim, _mirrored));
}

// ---- standing and talking

std::string Linda::ChooseTalkAnim()
{
    _reversePlayback = false;
    int k = RandomBetween(0, 3);
    while (k == _lastTalkAnim)
        k = RandomBetween(0, 3);
    _lastTalkAnim = k;
    return kTalkStarts[k];
}

void Linda::StartIdle(float time)
{
    _stayAnimTimeScale = 1.0f;
    std::string base = "Linda_Stand";
    const int drawn = SetMirrorByArrow(_arrow);
    if (_animations.count(_currentAnim)) {
        if (_talkQueue.empty()) {
            base = ScriptCallResult<std::string>("LindaGetNameIdleAnim", time);
        } else {
            // A talk runs: a talk start forwards, its loop for a while, the
            // talk start backwards, then another talk start.
            const int r = RandomBetween(0, 6);
            const auto loopOrBack = [this, r](const char* loop, const char* start, int keep) {
                if (r < keep)
                    return std::string(loop);
                _reversePlayback = true;
                return std::string(start);
            };
            if (StartsWith(_currentAnim, "Linda_ToTalkOne") && !_reversePlayback)
                base = "Linda_TalkOne";
            else if (StartsWith(_currentAnim, "Linda_ToTalkOne"))
                base = ChooseTalkAnim();
            else if (StartsWith(_currentAnim, "Linda_ToTalkTwo") && !_reversePlayback)
                base = "Linda_TalkTwo";
            else if (StartsWith(_currentAnim, "Linda_ToTalkThree") && !_reversePlayback)
                base = "Linda_TalkThree";
            else if (StartsWith(_currentAnim, "Linda_TalkOne"))
                base = loopOrBack("Linda_TalkOne", "Linda_ToTalkOne", 3);
            else if (StartsWith(_currentAnim, "Linda_TalkTwo"))
                base = loopOrBack("Linda_TalkTwo", "Linda_ToTalkTwo", 5);
            else if (StartsWith(_currentAnim, "Linda_TalkThree"))
                base = loopOrBack("Linda_TalkThree", "Linda_ToTalkThree", 5);
            else
                base = ChooseTalkAnim();
        }
    }
    _currentAnim = GetAnimation(base, drawn);
    if (Render::StreamingAnimation* animation = CurrentAnimation()) {
        animation->mirrored = _mirrored;
        animation->SetPlayback(_reversePlayback ? kOnceBackward : kOnceForward);
    }
    _walkStyle = kIdleStyle;
}
