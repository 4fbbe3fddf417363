// How Tom chooses his animations: his walk, run, sneak and chase gaits by
// direction, the idle that follows a stay animation, the way back out of a
// stay animation when his behaviour is cut short, the animations that fill
// a tutorial pause, and his way to shelter from the rain.
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "People/Tom.h"
#include "Render/StreamingAnimation.h"
#include "math/Random.h"

namespace {

using Core::StartsWith;

// Animation playback: once forward from the first frame.
constexpr int kOnceForward = 4;

// Walk styles of the gaits.
constexpr int kRunStyle = 4;
constexpr int kChaseStyle = 5;
constexpr int kSlinkStyle = 6;
// Sneaking, his steps take longer than walking.
constexpr float kSlinkTime = 0.7f;

// Folds the eight directions onto the ones that are drawn: 5 to 8 become 3 to 0, so 7 shares the
// pictures and rates of 1. Values up to 4 pass unchanged, -1 among them.
int DrawnArrow(int arrow)
{
    return arrow > 4 ? 8 - arrow : arrow;
}

// Null for an index outside the table, which covers a direction of -1 as well as a settings list
// that is too short. The pointer leads into the vector, so it must not be kept across a reload of
// the settings.
const float* RateAt(const std::vector<float>& rates, int index)
{
    return index >= 0 && index < static_cast<int>(rates.size()) ? &rates[static_cast<std::size_t>(index)] : nullptr;
}

// The ways back out of his stay animations: what is played backwards, in
// order, after an animation of that name (whole, or its beginning where the
// entry says so).
struct WayBack
{
    const char* animation;
    // True matches every animation whose name begins with the text, so "Tom_Sit" also covers
    // "Tom_SittingOne" and "Tom_SittingCandy".
    bool prefix;
    std::vector<const char*> reversed;
};

// QueueWayBack takes the first entry that matches, so a narrower name has to stand before a prefix
// that would also cover it. Where two animations are listed they undo the way in from its end:
// after "Tom_Write1" the pen animation runs backwards first, then the sitting down.
const WayBack kWaysBack[] = {
    {"Tom_Sit", true, {"Tom_Sit"}},
    {"Tom_DanceOne", true, {"Tom_ToDanceOne"}},
    {"Tom_StayNearWall1", false, {"Tom_ToStayNearWall"}},
    {"Tom_HandUp1", false, {"Tom_ToHandUp"}},
    {"Tom_TalkPlayerOne1", false, {"Tom_ToTalkPlayer1"}},
    {"Tom_TalkPlayerTwo1", false, {"Tom_ToTalkPlayer1"}},
    {"Tom_Ice", true, {"Tom_IceOpen"}},
    {"Tom_Think1", false, {"Tom_ToThink", "Tom_Sit"}},
    {"Tom_ToThink1", false, {"Tom_ToThink", "Tom_Sit"}},
    {"Tom_Write1", false, {"Tom_TakePen", "Tom_Sit"}},
    {"Tom_TakePen1", false, {"Tom_TakePen", "Tom_Sit"}},
    {"Tom_InGarden_HandUp1", false, {"Tom_InGarden_ToHandUp1"}},
};

} // namespace

// ---- walking

std::string Tom::WalkPrefix() const
{
    // Only running and walking have garden versions; the chase and the sneak give the same prefix
    // in both scenes.
    switch (_walkStyle) {
    case kRunStyle:
        return _inGarden ? "Tom_InGarden_Run" : "Tom_Run";
    case kChaseStyle:
        return "Tom_RunChicken";
    case kSlinkStyle:
        return "Tom_Slink";
    default:
        return _inGarden ? "Tom_InGarden_Walk" : "Tom_Walk";
    }
}

void Tom::SetWalkAnim(int arrow)
{
    // With something in his hand no gait is selected here, and SetWalkFrame leaves the frames
    // alone under the same condition. The two checks have to stay alike.
    if (_handObject.empty())
        SelectWalkAnim(WalkPrefix(), arrow);
}

void Tom::SetWalkFrame(int arrow, float distance)
{
    if (!_handObject.empty())
        return;
    const int drawn = DrawnArrow(arrow);
    // The chase has no rates of its own and uses the running ones, while sneaking uses the walking
    // rates and is slowed further down.
    const bool running = _walkStyle == kRunStyle || _walkStyle == kChaseStyle;
    const float* rate = RateAt(running ? _runAnimRates : _walkAnimRates, drawn);
    // Without a rate for the direction the frames stand still rather than
    // race through.
    if (!rate || *rate <= 0.0f)
        return;
    // The rate is distance per unit of animation time, so the feet keep pace with the ground
    // covered. At a rate of 50, a move of 10 gives 0.2; sneaking cuts that to 0.14.
    float time = distance / *rate;
    if (_walkStyle == kSlinkStyle)
        time *= kSlinkTime;
    AdvanceWalkAnims(WalkPrefix(), time);
}

// ---- standing

void Tom::StartIdle(float value)
{
    // StartFall may have left another time scale behind, so the idle sets it back to normal.
    _stayAnimTimeScale = 1.0f;
    std::string idle = _inGarden ? "Tom_InGarden_Neytral" : "Tom_Neytral";
    const int drawn = SetMirrorByArrow(_arrow);
    // The follow-up idle depends on the animation still shown, so _currentAnim must not change
    // before this choice is made. With the ball in his hand, or after an animation missing from
    // _animations, he gets the plain stay.
    if (_handObject != "Ball" && _animations.count(_currentAnim)) {
        const std::string& shown = _currentAnim;
        const bool forward = !_reversePlayback;
        // Played forward, the animation leaves him seated, so a seated idle must follow. Played
        // backwards it was his getting up, and this branch is passed over.
        if (forward && StartsWith(shown, "Tom_Sit")) {
            // The upper bound is not drawn, as the index draws in RunCatchChicken rely on. Of the
            // values 0 to 6, three give the first idle, three the second and one the candy.
            const int r = RandomBetween(0, 7);
            idle = r <= 2 ? "Tom_SittingOne" : r <= 5 ? "Tom_SittingTwo" : "Tom_SittingCandy";
        } else if (StartsWith(shown, "Tom_StayNearWall") || shown == "Tom_ToStayNearWall1") {
            idle = "Tom_StayNearWall";
        } else if (forward && StartsWith(shown, "Tom_ToDanceOne")) {
            idle = "Tom_DanceOne";
        } else if (forward && shown == "Tom_ToHandUp1") {
            idle = "Tom_HandUp";
        } else if (forward && shown == "Tom_ToTalkPlayer1") {
            idle = "Tom_TalkPlayerOne";
        } else if (!_inGarden) {
            // Outside the garden the script picks the idle, through a separate function while
            // phrases are still waiting in the talk queue.
            idle = ScriptCallResult<std::string>(
                _talkQueue.empty() ? "TomGetNameIdleAnim" : "TomGetNameIdleAnimForTalk", value);
            // A script that gives no name leaves him in his plain stay.
            if (idle.empty())
                idle = "Tom_Neytral";
        }
    }
    _currentAnim = GetAnimation(idle, drawn);
    if (Render::StreamingAnimation* stay = CurrentAnimation()) {
        stay->mirrored = _mirrored;
        stay->dirty = true;
        // The animation object is kept in the map and may stand at its last frame from an earlier
        // showing, so it is rewound before it plays.
        stay->SetFrame(0);
        stay->SetPlayback(kOnceForward);
    }
    // Cleared only now, because the choice above needs to know which way the last animation ran.
    _reversePlayback = false;
    // Leaving the fall style also returns Draw and Update to their ordinary paths after a fall.
    _walkStyle = kIdleStyle;
}

// ---- ending behaviours

void Tom::QueueWayBack()
{
    // An animation outside the stay map, such as one found only among the falls, has no way back.
    if (!_animations.count(_currentAnim))
        return;
    for (const WayBack& way : kWaysBack) {
        const bool match = way.prefix ? StartsWith(_currentAnim, way.animation) : _currentAnim == way.animation;
        if (!match)
            continue;
        for (const char* animation : way.reversed)
            PlayReversedAnim(animation, 1.0f, 1);
        // Wrapped in a string so that the text is compared and not the pointers. The message rides
        // on the reversed animation queued just above, and AcceptMessage passes it to the scene
        // and clears _iceClose.
        if (std::string(way.animation) == "Tom_Ice")
            AddStartMessageToLastAction(Message("IceClose"));
        return;
    }
}

void Tom::FinishBehaviourRest()
{
    if (_windowLightOn)
        AcceptMessage(Message("LightOffWindow"));
    // When the talk was cut short, its queue is left as it is.
    if (!_talkCutShort) {
        _talkQueue.clear();
        FinishTalk();
    }
    if (!_handObject.empty())
        AddDropAction(_handObject);
    else if (IsWalking())
        _route.clear();
    // Comes after the drop, so that he first gets rid of what he holds and then leaves his pose.
    // Both callers have already emptied or trimmed the queue, so these actions are not wiped
    // again.
    QueueWayBack();
    yBound = _baseYBound;
    _behaviourName = "None";
}

void Tom::FastFinishCurrentBehaviuor(bool now)
{
    // A tutorial cannot be cut short from here. StartTutorial therefore calls this before it sets
    // the mode, and EndTutorial resets the mode first.
    if (_logicMode == kTutorialMode)
        return;
    _deliveringMessages = false;
    // In a dialog only the scene is told; his queue and behaviour name stay untouched.
    if (_dialogPlace != 0) {
        SendToScene(Message("AllFinishDialog"));
        return;
    }
    // Has to be checked before FinishBehaviourRest, which sets the behaviour name to "None".
    if (now && (_behaviourName == "TeachDog" || _behaviourName == "PlayDog"))
        SendToScene(Message("DogClearAction"));
    _actions.clear();
    _queueChanged = true;
    FinishBehaviourRest();
}

void Tom::FinishDialogAction(bool keepNothing)
{
    _deliveringMessages = false;
    if (!_actions.empty()) {
        // A copy, since clearing the queue destroys the original. It is cut to a single round with
        // no time and no endless flag, so that a repeating action can come to its end.
        PersonAction kept = _actions.front();
        kept.count = 1;
        kept.time = 0.0f;
        kept.endless = false;
        _actions.clear();
        if (!keepNothing)
            _actions.push_back(kept);
        // _iceClose is set once "IceOpen" has passed through AcceptMessage, so the closing is sent
        // at once for an opening still outstanding.
        if (_iceClose)
            AcceptMessage(Message("IceClose"));
    }
    _queueChanged = true;
    FinishBehaviourRest();
}

// ---- the tutorial and the rain

void Tom::RunTutorialAction(int count)
{
    // The counter rises only for an accepted choice; a repeated draw is thrown back and drawn
    // again.
    for (int made = 0; made < count;) {
        if (_inGarden) {
            PlayAnim("Tom_InGarden_Neytral1", 1.0f, 1);
            ++made;
            continue;
        }
        // Gives 1 to 12. The values 8 to 12 all fall to the default, so five draws in twelve show
        // the plain stay, and two different ones can still bring it twice running.
        const int k = RandomBetween(1, 13);
        if (k == _lastTutorialChoice)
            continue;
        _lastTutorialChoice = k;
        ++made;
        switch (k) {
        case 1:
            PlayAnim("Tom_ToTalkPlayer", 1.0f, 1);
            break;
        case 2:
            PlayAnim("Tom_TalkPlayerOne", 1.0f, 1);
            break;
        case 3:
            PlayAnim("Tom_TalkPlayerTwo", 1.0f, 1);
            break;
        case 4:
            PlayAnim("Tom_Hlopaet", 1.0f, 1);
            break;
        case 5:
            // The dance queues three actions, in, round and out, yet counts as one choice.
            PlayAnim("Tom_ToDanceOne", 1.0f, 1);
            PlayAnim("Tom_DanceOne", 1.0f, RandomBetween(1, 3));
            PlayReversedAnim("Tom_ToDanceOne", 1.0f, 1);
            break;
        case 6:
            PlayAnim("Tom_DanceTwo", 1.0f, RandomBetween(1, 3));
            break;
        case 7:
            PlayAnim("Tom_DanceThree", 1.0f, RandomBetween(1, 3));
            break;
        default:
            PlayAnim("Tom_Neytral", 1.0f, 1);
            break;
        }
    }
    // Keeps the tutorial going: when the last animation ends, AcceptMessage answers with 30 more,
    // until "EndTutorial" changes the mode.
    AddEndMessageToLastAction(Message("AddTutorialAnim"));
}

void Tom::GoToRainPos()
{
    // Already in place he only waits, so no run to the spot he stands on is queued.
    if (GetPos() != _rainPos)
        AddRunAction(_rainPos.x, _rainPos.y, _rainArrow, 1.0f);
    else
        Wait(5.0f);
}
