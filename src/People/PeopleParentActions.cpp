// The person's action engine: starting the front action with its start
// messages, running it each frame with its timed messages, ending it with
// its end messages, and the fillers that keep a talking person busy.
//
// A message delivered to the person may clear, replace or extend the queue
// at once, so no reference into the queue is kept across a delivery or a
// call that may deliver one: the front action is looked up again after it.
#include <algorithm>
#include <cmath>

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "People/PeopleParent.h"
#include "Render/StreamingAnimation.h"
#include "math/Random.h"

namespace {

// ReportAssertion gets this text as the source name, beside __LINE__.
const char* const kSource = ".\\src\\PeopleParent";

// The stay transitions: the animation after them never fades in from them.
const char* const kNoFadePrefixes[] = {"ToZont", "ToSitting", "ToBook",        "ToBroom",
                                       "ToKreslo", "ToSleep", "ToNewspapper", "ToPiano"};

using Core::StartsWith;

// An empty name is turned away before back(), which needs at least one character. The digits 8 and
// 9 do not count, because arrows run from 0 to 7.
bool EndsInArrowDigit(const std::string& name)
{
    return !name.empty() && name.back() >= '0' && name.back() <= '7';
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Messages that start or continue talk.
bool IsTalkMessage(const Message& message)
{
    return message.is("TalkText") || message.is("TalkPhrase") || message.is("ActiveTalkText");
}

bool AnyTalk(const std::vector<TimedMessage>& messages)
{
    return std::any_of(messages.begin(), messages.end(),
                       [](const TimedMessage& m) { return IsTalkMessage(m.message); });
}

// Animation playback modes: once forward, once backward, each reporting
// its end.
constexpr int kOnceForward = 4;
constexpr int kOnceBackward = 5;

} // namespace

// StartCurrentAction sets the style from this before its first UpdateWalk. A kind that is not
// listed gets kIdleStyle, which DrawWalkOrStand shows as a standing person.
int PeopleParent::WalkStyleOfKind(int kind)
{
    switch (kind) {
    case PersonAction::kWalk:
        return 2;
    case PersonAction::kBroomWalk:
        return 3;
    case PersonAction::kRun:
        return 4;
    case PersonAction::kSlink:
        return 6;
    case PersonAction::kHenChase:
        return 5;
    default:
        return kIdleStyle;
    }
}

// Stricter than a queue that is not empty: a delivery can leave a new front that has not started,
// and such an action must be neither advanced nor finished.
bool PeopleParent::FrontIsRunning() const
{
    return !_actions.empty() && _actions.front().started;
}

float PeopleParent::FrontTalkTime() const
{
    return _talkQueue.empty() ? 0.0f : _talkQueue.front().time;
}

// The bounds themselves pass, so 0 and 10 raise no report. The value is not clamped here; the
// callers store it as it came.
void PeopleParent::CheckTimeScale(float timeScale) const
{
    if (timeScale < 0.0f || timeScale > 10.0f)
        ReportAssertion("Bad _stayAnimTimeScale", kAssertionFailed, kSource, __LINE__);
}

// The list must not belong to an action still in the queue, since a delivery may erase that action
// in the middle of the loop. The callers pass lists they have moved out first.
void PeopleParent::Deliver(const std::vector<TimedMessage>& messages)
{
    for (const TimedMessage& entry : messages)
        AcceptMessage(entry.message);
}

// Needs a front action. The swap empties the action's own list, so its start messages go out once
// even if the action is started again after an interruption.
void PeopleParent::DeliverStartMessages()
{
    std::vector<TimedMessage> starts;
    starts.swap(_actions.front().startMessages);
    Deliver(starts);
}

// Needs a front action. Its end messages move to the filler, so they go out when the talk is over
// and not when the front ends.
PersonAction PeopleParent::TalkFiller(float time)
{
    PersonAction filler;
    filler.kind = PersonAction::kWaitWhileTalking;
    filler.time = time;
    filler.endMessages.swap(_actions.front().endMessages);
    return filler;
}

// Needs a front action. True means that a started front is there to be advanced in this frame.
// Starting may already have finished the action or emptied the queue, hence the check between the
// two steps.
bool PeopleParent::StepFrontAction(float dt)
{
    if (!_actions.front().started)
        StartCurrentAction();
    if (!FrontIsRunning())
        return false;
    // A replaced queue's front starts next frame.
    return CountDownTimedMessage(dt);
}

// Each kind has its own sign of being finished: a wait needs its time spent and an animation cycle
// closed, a walk needs IsWalking to turn false, an animation needs its count used up. The action
// is then removed through FinishCurrentAction, which also starts the next one.
void PeopleParent::RunCurrentAction(float dt)
{
    if (_actions.empty())
        ChooseNextBehaviour();
    if (_actions.empty())
        return;
    if (!StepFrontAction(dt))
        return;

    bool done = false;
    const int kind = _actions.front().kind;
    if (kind == PersonAction::kWait || kind == PersonAction::kWaitWhileTalking) {
        // With the talk over, the idle animation speeds up so that the wait reaches the end of its
        // cycle sooner. From 1.0, at 5 per unit of time, the limit of 2.0 is reached after 0.2.
        if (kind == PersonAction::kWaitWhileTalking && CanEndWhileTalking() && _talkQueue.empty())
            _waitAnimSpeed = std::min(2.0f, _waitAnimSpeed + 5.0f * dt);
        PersonAction& wait = _actions.front();
        const bool ended = AdvanceCurrentAnimation(dt * wait.timeScale * _waitAnimSpeed);
        wait.time -= dt;
        // Time and endless flag are copied here because the front may be another action, or gone,
        // once StartIdle returns.
        const float left = wait.time;
        const bool endless = wait.endless;
        // This test ends the wait without an animation cycle having to close, and it applies to
        // endless waits too. StartCurrentAction sets -100 for a wait while talking that has
        // nothing left to wait for.
        if (left <= -100.0f)
            done = true;
        if (ended) {
            StartIdle(left);
            if (!FrontIsRunning())
                return;
            // The margin avoids a whole extra cycle for a short rest: with 0.3 left the wait ends
            // now, with 0.8 left one more cycle is played.
            if (!endless && left <= 0.5f) {
                if (!CanEndWhileTalking())
                    KeepBusyWhileTalking();
                done = true;
                _reversePlayback = false;
            }
        }
    } else if (_actions.front().IsWalk()) {
        const PersonAction& walk = _actions.front();
        _walkTarget = walk.target;
        if (!IsWalking()) {
            // A negative arrow leaves the person facing the way the walk ended.
            if (walk.arrow >= 0) {
                _arrow = walk.arrow;
                _mirrored = false;
            }
            done = true;
            if (!CanEndWhileTalking())
                KeepBusyWhileTalking();
            SnapToWholePixels();
        }
    } else if (kind == PersonAction::kAnimation) {
        PersonAction& play = _actions.front();
        // A true result counts as one finished play, so a count of 3 takes three of them.
        if (AdvanceCurrentAnimation(dt * play.timeScale))
            --play.count;
        if (play.count < 1) {
            done = true;
            if (CanEndWhileTalking())
                yBound = _baseYBound;
            else
                KeepBusyWhileTalking();
        }
    }
    // What KeepBusyWhileTalking set aside may have taken the front's place:
    // only the action that ran is finished.
    if (done && FrontIsRunning())
        FinishCurrentAction();
}

// Start messages go out before the set-up, as they may replace the queue; from then on the code
// works with whatever action is in front. An action with nothing to do is finished at the end of
// this same call.
void PeopleParent::StartCurrentAction()
{
    if (_actions.empty())
        return;
    _previousAnim = _currentAnim;
    for (const char* prefix : kNoFadePrefixes)
        if (StartsWith(_previousAnim, prefix)) {
            _previousAnim.clear();
            break;
        }
    const int startArrow = _arrow;

    _deliveringMessages = true;
    _walking = false;
    // Lowered right before the delivery, so that finding it raised afterwards means a start
    // message changed the queue.
    _queueChanged = false;
    _route.clear();
    DeliverStartMessages();
    if (_queueChanged || _actions.empty()) {
        // A start message replaced the queue: its new front starts instead.
        if (_actions.empty())
            ChooseNextBehaviour();
        _queueChanged = false;
        _waitAnimSpeed = 1.0f;
        if (!_actions.empty()) {
            _actions.front().started = true;
            DeliverStartMessages();
            if (_queueChanged)
                Core::globalLog.WriteColored("Assertion failed", "Green");
        }
    }
    // The second delivery can empty the queue as well. The delivery flag has to be lowered on this
    // way out too.
    if (_actions.empty()) {
        _deliveringMessages = false;
        return;
    }

    _actions.front().started = true;
    _waitAnimSpeed = 1.0f;
    bool done = false;
    const int kind = _actions.front().kind;
    if (kind == PersonAction::kWait) {
        PersonAction& wait = _actions.front();
        // For a wait, arrow 0 keeps the present direction just as a negative one does; a walk
        // takes 0 as a direction.
        if (wait.arrow >= 1) {
            _mirrored = wait.mirror;
            _arrow = wait.arrow;
        }
        if (wait.time == 0.0f) {
            done = true;
        } else {
            const float time = wait.time;
            const float timeScale = wait.timeScale;
            StartIdle(time);
            CheckTimeScale(timeScale);
            _stayAnimTimeScale = timeScale;
        }
    } else if (kind == PersonAction::kWaitWhileTalking) {
        PersonAction& wait = _actions.front();
        // The first entry alone is looked at. With 0.3 left on it, the wait is set to -100 and the
        // next RunCurrentAction ends it.
        if (_talkQueue.empty() || _talkQueue.front().time < 0.5f) {
            // Nothing left to wait for: done now, or at the next run.
            done = _talkQueue.empty();
            wait.time = -100.0f;
            wait.endless = false;
        } else {
            wait.endless = false;
            if (wait.arrow >= 1) {
                _mirrored = wait.mirror;
                _arrow = wait.arrow;
            }
            // The idle is started for the whole talk: entries of 2.0 and 3.5 give StartIdle 5.5.
            float talking = 0.0f;
            for (const TalkEntry& entry : _talkQueue)
                talking += entry.time;
            const float timeScale = wait.timeScale;
            StartIdle(talking);
            CheckTimeScale(timeScale);
            _stayAnimTimeScale = timeScale;
        }
    } else if (_actions.front().IsWalk()) {
        // The stay animation for the arrow, shown once the walk ends; the
        // arrow and the mirror flag stay as they were.
        const int arrow = _arrow;
        const bool mirrored = _mirrored;
        SetAnimationByDirection(_defaultAnim);
        _arrow = arrow;
        _mirrored = mirrored;
        yBound = _baseYBound;
        for (auto& walkAnim : _walkAnims)
            if (walkAnim.second)
                walkAnim.second->SetFrame(0);
        const PersonAction& walk = _actions.front();
        const float dx = static_cast<float>(walk.target.x) - x;
        const float dy = static_cast<float>(walk.target.y) - y;
        // Nearer than 2 counts as already there, and no path is looked for: from (10, 10) to (11,
        // 11) the distance is about 1.41.
        if (std::sqrt(dx * dx + dy * dy) < 2.0f) {
            if (walk.arrow >= 0) {
                _arrow = walk.arrow;
                _mirrored = walk.arrow >= 5;
            }
            // No walk starts, so the action ends at its next run.
            StartIdle(0.0f);
        } else {
            // Read before the calls below, because `walk` refers into the queue and must not be
            // used once the queue may have changed.
            const float speed = walk.walkSpeed;
            FindPath(GetPos(), walk.target);
            _segmentArrow = _nextArrow = -1;
            _segmentProgress = 0.0f;
            _walkStyle = WalkStyleOfKind(kind);
            UpdateWalk(0.0f);
            _walkSpeedTarget = speed;
        }
    } else if (kind == PersonAction::kAnimation) {
        PersonAction& play = _actions.front();
        yBound = _baseYBound;
        _animClock = 0.0f;
        CheckTimeScale(play.timeScale);
        _stayAnimTimeScale = play.timeScale;
        _reversePlayback = play.reversed;
        std::string animation = play.animationName;
        // Played backwards, the taking becomes a putting down. If the basket answers that it is
        // empty, "Basket_Take3" turns into "EmptyBasket_Take3".
        if (play.reversed && StartsWith(animation, "Basket_Take")) {
            auto basket = _handObjects.find("Basket");
            if (basket != _handObjects.end() && basket->second.sceneObject &&
                basket->second.sceneObject->Query(Message("IsEmpty")).is("true"))
                animation = "Empty" + animation;
        }
        // A name that already carries its direction is used as it is, with the action's own mirror
        // flag. Otherwise SetAnimationByDirection adds the number for the present arrow and
        // settles the flag.
        if (EndsInArrowDigit(animation)) {
            _currentAnim = animation;
            _mirrored = play.mirror;
        } else {
            SetAnimationByDirection(animation);
        }
        if (Render::StreamingAnimation* current = CurrentAnimation()) {
            current->SetFrame(0);
            current->mirrored = _mirrored;
            current->dirty = true;
            current->SetPlayback(play.reversed ? kOnceBackward : kOnceForward);
        }
        play.time = static_cast<float>(play.count) / play.timeScale;
        _walkStyle = kStayStyle;
    }

    if (kind == PersonAction::kWait || kind == PersonAction::kWaitWhileTalking ||
        kind == PersonAction::kAnimation) {
        if (EndsInArrowDigit(_currentAnim)) {
            // Undoes the 8 - arrow of SetAnimationByDirection: digit 3 drawn mirrored means arrow
            // 5, digit 1 means 7.
            const int digit = _currentAnim.back() - '0';
            // Digit 0 is never drawn mirrored; mirrored it still faces 0.
            _arrow = _mirrored ? (8 - digit) % 8 : digit;
        } else {
            ReportAssertion("Try to start stay anim without number in the end of name...", kAssertionFailed,
                            kSource, __LINE__);
        }
    }

    // Lowered before the finish, which can start the next action through this same method.
    _deliveringMessages = false;
    if (done && FrontIsRunning())
        FinishCurrentAction();
    // DrawAnimation cross-fades from 0 upwards, so -1 shows the new animation at once when the
    // person has not turned.
    _blendProgress = _arrow == startArrow ? -1.0f : 0.0f;
}

// False means that the delivery left no running front, so the caller must not advance anything in
// this frame.
bool PeopleParent::CountDownTimedMessage(float dt)
{
    // Only the first timed message counts down, so the delays of a list run
    // one after another and at most one message goes out per frame.
    std::vector<TimedMessage>& timed = _actions.front().timedMessages;
    if (timed.empty())
        return true;
    timed.front().delay -= dt;
    if (timed.front().delay > 0.0f)
        return true;
    // Copied and erased before it goes out: the delivery may clear the queue, and the entry must
    // not be sent a second time.
    const Message message = timed.front().message;
    timed.erase(timed.begin());
    _deliveringMessages = true;
    AcceptMessage(message);
    _deliveringMessages = false;
    return FrontIsRunning();
}

// Rounds by adding a half and cutting the fraction: 10.6 becomes 11 and 10.4 becomes 10. This
// holds for coordinates that are not negative, as the cast cuts towards zero.
void PeopleParent::SnapToWholePixels()
{
    x = static_cast<float>(static_cast<int>(x + 0.5f));
    y = static_cast<float>(static_cast<int>(y + 0.5f));
}

// In parked mode the finished action stays in front, with its end messages unsent and the next
// action not started.
void PeopleParent::FinishCurrentAction()
{
    if (_logicMode == kParkedMode)
        return;
    EndFrontAction();
}

// OnActionEnd runs while the action is still queued and may empty the queue, hence the check after
// it. The action is then taken out before its messages go, so they meet a queue without it. Timed
// messages still waiting are sent at once, ahead of the end messages.
void PeopleParent::RemoveFrontAction()
{
    OnActionEnd(_currentAnim);
    if (_actions.empty())
        return;
    PersonAction ended = std::move(_actions.front());
    _actions.erase(_actions.begin());
    Deliver(ended.timedMessages);
    Deliver(ended.endMessages);
}

// A delivered message may already have started the new front, so it is started here only if it is
// still waiting.
void PeopleParent::EndFrontAction()
{
    RemoveFrontAction();
    if (_actions.empty())
        ChooseNextBehaviour();
    if (!_actions.empty() && !_actions.front().started)
        StartCurrentAction();
}

// Tells whether the front may end without a filler while talk goes on. With 2.5 left and a silent
// walk next, it may. It may not if nothing follows, or if the talk ahead or a change of dialog
// scene would run into the present talk.
bool PeopleParent::CanEndWhileTalking() const
{
    if (_talkQueue.empty())
        return true;
    if (_actions.size() < 2)
        return false;
    if (_talkQueue.front().time < 1.0f && _talkQueue.size() == 1)
        return true;
    if (AnyTalk(_actions[0].timedMessages))
        return false;
    const PersonAction& next = _actions[1];
    if (AnyTalk(next.startMessages) || AnyTalk(next.timedMessages) || AnyTalk(next.endMessages))
        return false;
    for (const TimedMessage& end : next.endMessages)
        if (end.message.is("GoToNextDialogScene"))
            return false;
    return true;
}

// Queues something behind the front, which the caller then finishes. An animation found in none of
// the three lists gets no filler, and neither does a last talk entry with less than 1.0 left.
void PeopleParent::KeepBusyWhileTalking()
{
    const float left = FrontTalkTime();
    if (left < 1.0f && _talkQueue.size() <= 1)
        return;
    if (_actions.empty())
        return;
    const PersonAction& front = _actions.front();
    const bool stays = front.kind == PersonAction::kWait || front.kind == PersonAction::kWaitWhileTalking ||
                       front.kind == PersonAction::kAnimation;
    if (front.kind == PersonAction::kWalk || (_currentAnim.empty() && !stays)) {
        InsertAfterCurrent(TalkFiller(left));
        return;
    }
    if (Contains(_continueAnims, _currentAnim)) {
        // The animation goes on as a wait while talking. Its timed messages
        // stay with the front action, which delivers them as it ends.
        PersonAction more = front;
        more.kind = PersonAction::kWaitWhileTalking;
        more.started = false;
        more.count = 1;
        more.timedMessages.clear();
        // `more` is a copy and holds the same end messages. Without this clear the swap would hand
        // them back to the front, and they would be sent twice.
        more.endMessages.clear();
        more.endMessages.swap(_actions.front().endMessages);
        InsertAfterCurrent(more);
    } else if (Contains(_idleAnims, _currentAnim)) {
        InsertAfterCurrent(TalkFiller(left));
    } else if (Contains(_tutorialAnims, _currentAnim)) {
        // Another of the four tutorial animations ("Tutorial1" ..
        // "Tutorial4") than the one shown.
        const int shown = _currentAnim.size() > 8 ? Core::StrToInt(_currentAnim.substr(8)) : 0;
        int next = RandomBetween(1, 5);
        while (next == shown)
            next = RandomBetween(1, 5);
        // The waiting actions are set aside so that the new animation comes before them;
        // ResumeActions puts them back behind it.
        SuspendActions();
        PlayAnim("Tutorial" + Core::IntToString(next), 0.7f, 1);
        ResumeActions();
    }
}

// Index 1 lies right behind the front, so this action is the next to start. The insertion can move
// the whole queue in memory, which ends the life of references into it.
void PeopleParent::InsertAfterCurrent(const PersonAction& action)
{
    if (_actions.empty())
        _actions.push_back(action);
    else
        _actions.insert(_actions.begin() + 1, action);
    _queueChanged = true;
}

// Saved actions go behind whatever was queued since SuspendActions. The saved list is emptied, so
// a second call adds nothing.
void PeopleParent::ResumeActions()
{
    _actions.insert(_actions.end(), _savedActions.begin(), _savedActions.end());
    _savedActions.clear();
}

// Lets the front end in its usual way instead of removing it: the play now running becomes the
// last, and a wait stops at the end of its cycle.
void PeopleParent::ResetFirstAction()
{
    if (_actions.empty())
        return;
    PersonAction& front = _actions.front();
    front.count = 1;
    front.time = 0.0f;
    front.endless = false;
}

// An interrupted walk is kept as not started, so on its return it looks for a path from where the
// person then stands. Without a walk the front is dropped. The copy must come before the finish,
// and it replaces what was saved earlier.
void PeopleParent::SuspendActions()
{
    _savedActions = _actions;
    if (!_savedActions.empty()) {
        if (IsWalking())
            _savedActions.front().started = false;
        else
            _savedActions.erase(_savedActions.begin());
    }
    FastFinishCurrentBehaviuor(true);
}
