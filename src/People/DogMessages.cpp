// The dog's message handler: the sequences it queues for the scenes, the
// scripts and its own actions (digging, the kennel, eating, shopping, the
// talk with the farmer, the ball game with Tom), what it tells its scene,
// and the two ways of breaking off what it does.
#include <vector>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "People/Dog.h"
#include "People/MessageValues.h"
#include "Scene/GardenKost.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\Dog";

using MessageValues::Int;
using MessageValues::Point;

// Where the dog sits by its kennel, and its bowl in the hall.
const IPoint kKennelSeat(375, 574);
const IPoint kBowl(328, 75);

// Where the dog waits to be fed.
const IPoint kFeedPoints[5] = {IPoint(478, 276), IPoint(455, 389), IPoint(591, 355), IPoint(522, 480),
                               IPoint(501, 400)};

// Where the dog waits beside Tom for the next throw, by the side he faces.
const IPoint kPlayShiftLeft(-23, -11);
const IPoint kPlayShiftRight(23, -11);

// The scene object of the ball while the dog carries it.
const IPoint kBallAway(-500, -500);

// The ball's depth from the depth a drop gives.
constexpr int kBallDepthShift = 7;

// The names the dog attaches to its own actions or hears while others
// talk; they go no further.
const char* const kOwnNames[] = {"ToTomFinishOnlyCurAction", "ToRadurFinishOnlyCurAction", "TomTakeBall",
                                 "TomStopWaitDog", "ClickInDialog"};

// One way out of a pose: the animations queued, played forward or back.
struct WayStep
{
    const char* animation;
    bool reversed;
};
// The prefix is compared with the start of the current animation's name, so one row serves several
// animations: "Dog_Sit" also covers "Dog_Sitting1". The steps are queued in the order written and
// have to end in a pose the next action can start from.
struct WayOut
{
    const char* prefix;
    // Only while the pose is played forward.
    bool forwardOnly;
    std::vector<WayStep> steps;
};

// The ways out when the dog is broken off to do something else. "Dog_Laying" also begins with
// "Dog_Lay", so a laying animation played forward takes the "Dog_Lay" row; played backward it
// skips that row and reaches its own, with the same steps. A plain "Dog_Lay" played backward finds
// no row, as it is already getting up.
const std::vector<WayOut>& FastWaysOut()
{
    static const std::vector<WayOut> ways = {
        {"Dog_Sit", false, {{"Dog_Sit", true}}},
        {"Dog_Lay", true, {{"Dog_Lay", true}, {"Dog_Sit", true}}},
        {"Dog_Laying", false, {{"Dog_Lay", true}, {"Dog_Sit", true}}},
        {"Dog_Sleep", false, {{"Dog_FromSleep", false}, {"Dog_Lay", true}, {"Dog_Sit", true}}},
        {"Dog_Tail", false, {{"Dog_FromTail", false}}},
        {"Dog_Scratch", false, {{"Dog_ToScratch", true}}},
        {"Dog_Dig", false, {{"Dog_FromDig", false}}},
        {"Dog_Eat", false, {{"Dog_FromEat", false}}},
        {"Dog_Play", false, {{"Dog_PlayToStay", false}}},
    };
    return ways;
}

// The ways out after a dialog. Here "Dog_Lay" holds in both directions, so it covers the
// "Dog_Laying" names without a row of their own. Sleeping and eating have no row, and those poses
// are left as they are.
const std::vector<WayOut>& DialogWaysOut()
{
    static const std::vector<WayOut> ways = {
        {"Dog_Sit", false, {{"Dog_Sit", true}}},
        {"Dog_Lay", false, {{"Dog_Lay", true}, {"Dog_Sit", true}}},
        {"Dog_Tail", false, {{"Dog_FromTail", false}}},
        {"Dog_Scratch", false, {{"Dog_ToScratch", true}}},
        {"Dog_Dig", false, {{"Dog_FromDig", false}}},
        {"Dog_Play", false, {{"Dog_PlayToStay", false}}},
    };
    return ways;
}

} // namespace

// The choice goes by what is on the screen, not by where the dog stands. If the hall is shown but
// has no instance, the message is dropped and does not go to the garden.
void Dog::SendToShownScene(const Message& message)
{
    if (Core::screen.isLayerOnScreen("Hall")) {
        if (hallInstance)
            hallInstance->AcceptMessage(message);
    } else if (gardenInstance) {
        gardenInstance->AcceptMessage(message);
    }
}

// Goes by the dog's own place, whichever scene is shown. Used for breaking off, where the partners
// to be told are in the same scene as the dog.
void Dog::SendToOwnScene(const Message& message)
{
    if (_inGarden) {
        if (gardenInstance)
            gardenInstance->AcceptMessage(message);
    } else if (hallInstance) {
        hallInstance->AcceptMessage(message);
    }
}

// Branches are tried in order and the first matching name wins. Some names come from outside,
// others are messages the dog hung on its own queued actions, which return here when the action
// starts or ends. A branch that breaks off the old behaviour does so before queueing, because
// breaking off clears the queue.
void Dog::AcceptMessage(const Message& message)
{
    const auto play = [this](const char* animation, int count) { PlayAnim(animation, 1.0f, count); };
    if (message.is("KeyPress")) {
        if (gameInfo && gameInfo->getBool("DevMode"))
            return;
        PeopleParent::AcceptMessage(message);
    } else if (message.is("SatNearKennel")) {
        const int n = Core::StrToInt(message.getData());
        SetPosition(kKennelSeat);
        play("Dog_Sitting1", n);
    } else if (message.is("StartDig")) {
        const IPoint p = Point(message, "pos");
        FastFinishCurrentBehaviuor(true);
        AddRunAction(p.x, p.y, -1, 1.0f);
        play("Dog_ToDig", 1);
        play("Dog_Dig", RandomBetween(1, 4));
        play("Dog_FromDig", 1);
    } else if (message.is("StartRain")) {
        FastFinishCurrentBehaviuor(false);
        // The script runs after the break-off, so whatever it queues for the dog is not cleared
        // again.
        ScriptCall("Dog_GoInKennel", false);
    } else if (message.is("EndRain")) {
        FastFinishCurrentBehaviuor(false);
    } else if (message.is("RunToCatchBall")) {
        CatchBall(message);
    } else if (message.is("StartTomPlayDog")) {
        // Counts the later throws the dog still brings back. With 2, two catches end at Tom, and
        // at the third the dog keeps the ball for itself. The fetch queued below is not counted.
        _throwsLeft = RandomBetween(1, 3);
        FastFinishCurrentBehaviuor(true);
        const IPoint p = Point(message, "posDog");
        const int a = Int(message, "arrowDog");
        GoTakeBall();
        QueueReturnToTom(p, a);
    } else if (message.is("TakeBall")) {
        // A non-empty hand object is what marks the dog as carrying. The ball's scene object is
        // only moved out of sight, not unlinked, so PutBallDown can bring the same object back.
        _handObject = "Ball";
        if (GardenObject* shown = Ball().sceneObject) {
            shown->x = static_cast<float>(kBallAway.x);
            shown->y = static_cast<float>(kBallAway.y);
        }
    } else if (message.is("DropBall")) {
        if (_handObject.empty())
            ReportAssertion("Dog haven't ball, but try to drop it", kAssertionFailed, kSource, __LINE__);
        // The ball gets its place before the scene is told to show it. A message carrying 300
        // gives the ball a depth of 293.
        PutBallDown(message.getIntegerParam() - kBallDepthShift);
        SendToShownScene(Message("ShowBall"));
    } else if (message.is("ReadyToDialog")) {
        SendToShownScene(Message("PersReadyToDialog", "Dog"));
    } else if (message.is("FinishDialogAction")) {
        SendToShownScene(Message("FinishDialogAction", "Dog"));
    } else if (message.is("StartFeedDog")) {
        FastFinishCurrentBehaviuor(true);
        // The index has to stay within 0 to 4, so this relies on RandomBetween leaving out its
        // upper bound.
        const IPoint p = kFeedPoints[RandomBetween(0, 5)];
        WalkTo(p.x, p.y, -1, 1.0f);
    } else if (message.is("GoEat")) {
        QueueEating();
    } else if (message.is("TakeKost")) {
        SendToShownScene(Message("StartEatKost"));
    } else if (message.is("EndMainMenuMode")) {
        FastFinishCurrentBehaviuor(true);
        _logicMode = kNormalMode;
        _behaviourName = "None";
    } else if (message.is("EndEat")) {
        SendToShownScene(Message("DeleteKost"));
    } else if (message.is("LoadSettings")) {
        LoadSettings();
    } else if (message.is("BeginShopping")) {
        FastFinishCurrentBehaviuor(true);
        const DropPoint out = GetNearestOutPurchasePoint(message.getData());
        WalkTo(out.position.x, out.position.y, out.arrow, 2.0f);
        // Holds the dog at the out point until EndBuy or IsBuy breaks the wait off.
        Wait(-1.0f);
    } else if (message.is("EndBuy") || message.is("IsBuy")) {
        // During the tutorial both messages are ignored entirely, so the tutorial mode is not
        // overwritten with the normal one.
        if (_logicMode == kTutorialMode)
            return;
        _logicMode = kNormalMode;
        FastFinishCurrentBehaviuor(true);
        if (message.is("IsBuy"))
            play("Dog_Laet", 1);
    } else if (message.is("TalkWithDog")) {
        FastFinishCurrentBehaviuor(true);
        const IPoint p = Point(message, "posDog");
        const int a = Int(message, "arrowDog");
        play("Dog_Look", 1);
        AddRunAction(p.x, p.y, a, 1.0f);
        play("Dog_Sit", 1);
        play("Dog_Sitting", 5);
        Wait(100.0f);
    } else if (message.is("DogGoToPoint")) {
        FastFinishCurrentBehaviuor(true);
        const IPoint p = Point(message, "pos");
        AddRunAction(p.x, p.y, Int(message, "arrow"), 1.0f);
        // Must directly follow the run: it attaches to the last queued action, and after the next
        // line it would wait for the standing to end instead of the arrival.
        AddEndMessageToLastAction(Message("ToTomFinishOnlyCurAction"));
        play("Dog_Stand", 10);
    } else {
        for (const char* own : kOwnNames)
            if (message.is(own))
                return;
        PeopleParent::AcceptMessage(message);
    }
}

void Dog::QueueEating()
{
    const auto play = [this](const char* animation, int count) { PlayAnim(animation, 1.0f, count); };
    FastFinishCurrentBehaviuor(true);
    Wait(2.0f);
    play("Dog_Look", 1);
    play("Dog_Laet", 2);
    AddRunAction(kBowl.x, kBowl.y, 3, 0.7f);
    play("Dog_ToEat", 1);
    // Comes back to AcceptMessage once the head is down, and the scene is then told to start the
    // eating of the food. EndEat, hung on "Dog_FromEat" below, has it deleted, so both messages
    // must stay with their animations.
    AddEndMessageToLastAction(Message("TakeKost"));
    play("Dog_Eat", RandomBetween(3, 6));
    play("Dog_FromEat", 1);
    AddEndMessageToLastAction(Message("EndEat"));
    switch (RandomBetween(0, 4)) {
    case 0:
        play("Dog_Laet", 1);
        break;
    case 1:
        play("Dog_Zevaet", 1);
        break;
    case 2:
        play("Dog_Stand", 1);
        break;
    default:
        play("Dog_Sit", 1);
        play("Dog_Sitting", 3);
        // Gets the dog up from sitting before the random walk begins.
        PlayReversedAnim("Dog_Sit", 1.0f, 1);
        break;
    }
    RunRandomWalking(1);
}

void Dog::QueueReturnToTom(const IPoint& p, int b)
{
    const auto play = [this](const char* animation, int count) { PlayAnim(animation, 1.0f, count); };
    WalkTo(p.x, p.y, b, 1.0f);
    play("Dog_DropBall", 1);
    AddEndMessageToLastAction(Message("DropBall"));
    AddEndMessageToLastAction(Message("TomTakeBall"));
    play("Dog_StayToPlay", 1);
    // Arrows above 4 take the left shift. From (400, 300), arrow 6 gives (377, 289) and arrow 2
    // gives (423, 289).
    const IPoint q = p + (b > 4 ? kPlayShiftLeft : kPlayShiftRight);
    AddRunAction(q.x, q.y, b, 1.0f);
    play("Dog_StayToPlay", 1);
    play("Dog_Play", 10);
}

void Dog::CatchBall(const Message& message)
{
    const IPoint e = Point(message, "endPoint");
    const int a = Int(message, "arrow");
    // Place and arrow are taken now, before the run to the ball, because the return leg leads back
    // to them.
    const IPoint p = GetPos();
    const int b = _arrow;
    if (!_actions.empty()) {
        // What the dog does now ends at its next check, telling nobody.
        PersonAction front = _actions.front();
        front.count = 1;
        front.time = 0.0f;
        front.endless = false;
        front.timedMessages.clear();
        front.endMessages.clear();
        // The edited action is a copy, so it survives the replacing of the queue; everything
        // behind it is dropped.
        _actions.assign(1, front);
    }
    PlayAnim("Dog_Play", 1.0f, 1);
    PlayAnim("Dog_PlayToRun", 1.0f, 1);
    // The run ends where the mouth, not the feet, meets the ball. With an end point of (500, 300)
    // and a mouth offset of (20, -10), the dog runs to (480, 310).
    const IPoint mouth = e - MouthOffset(a);
    AddRunAction(mouth.x, mouth.y, a, 1.0f);
    PlayAnim("Dog_TakeBall", 1.0f, 1);
    AddStartMessageToLastAction(Message("TakeBall"));
    if (_throwsLeft > 0) {
        QueueReturnToTom(p, b);
    } else {
        _behaviourName = "None";
        const IPoint r = RandomWebPoint(50.0f, 200.0f, -1.0f, -1.0f);
        AddRunAction(r.x, r.y, -1, 1.0f);
        AddStartMessageToLastAction(Message("TomStopWaitDog"));
        PlayWithBall(0);
        DropBallAtNearestPoint(r.x, r.y);
    }
    // Counted down on either path, so it ends at -1 after the kept ball; StartTomPlayDog sets it
    // anew.
    --_throwsLeft;
}

void Dog::PutBallDown(int depth)
{
    _handObject.clear();
    PeopleObject& ball = Ball();
    const IPoint p = GetPos();
    // The record keeps the dog's own position and arrow, while the drawn ball is placed at the
    // mouth. Without a linked scene object only the record changes.
    ball.position = p;
    ball.placement = _arrow;
    if (GardenObject* shown = ball.sceneObject) {
        const IPoint at = p + MouthOffset(-1);
        shown->x = static_cast<float>(at.x);
        shown->y = static_cast<float>(at.y);
        shown->yBound = static_cast<float>(depth);
    }
}

// ---- breaking off

void Dog::QueueWayOut(bool fast)
{
    if (!_animations.count(_currentAnim))
        return;
    for (const WayOut& way : fast ? FastWaysOut() : DialogWaysOut()) {
        // The first fitting row wins, so the order of the tables matters. If none fits, the queue
        // stays untouched.
        if (!Core::StartsWith(_currentAnim, way.prefix) || (way.forwardOnly && _reversePlayback))
            continue;
        _actions.clear();
        for (const WayStep& step : way.steps) {
            if (step.reversed)
                PlayReversedAnim(step.animation, 1.0f, 1);
            else
                PlayAnim(step.animation, 1.0f, 1);
        }
        return;
    }
}

void Dog::FastFinishCurrentBehaviuor(bool withPartners)
{
    _queueChanged = true;
    // In a dialog the scene is asked to end it, and this method leaves the queue, the route and
    // the behaviour name alone.
    if (_dialogPlace != 0) {
        SendToOwnScene(Message("AllFinishDialog"));
        return;
    }
    _actions.clear();
    if (!_handObject.empty())
        AddDropAction(_handObject);
    if (withPartners) {
        // Reads the behaviour name, so it has to come before the name is reset to "None" at the
        // end.
        if (_behaviourName == "PlayTom")
            SendToOwnScene(Message("TomClearAction"));
        else if (_behaviourName == "Eat")
            SendToOwnScene(Message("RadurClearAction"));
    }
    if (hallInstance && hallInstance->Bone())
        hallInstance->Bone()->AcceptMessage(Message("Pause"));
    _route.clear();
    QueueWayOut(true);
    _behaviourName = "None";
}

void Dog::FinishDialogAction(bool keepNothing)
{
    PeopleParent::FinishDialogAction(keepNothing);
    if (!_handObject.empty())
        AddDropAction(_handObject);
    else if (IsWalking())
        _route.clear();
    // The way out needs a current animation from the stay set. IceClose is handled only when there
    // is none.
    if (_animations.count(_currentAnim))
        QueueWayOut(false);
    else if (_iceClose)
        AcceptMessage(Message("IceClose"));
    yBound = _baseYBound;
    _behaviourName = "None";
}
