// The dog's behaviours: its own action engine (waits, walks, runs and
// animations, never waiting for talk), the choice of what comes next, the
// idle after a stay, its gaits with their animations, random walks with
// random stays, and the ball game. Each only queues actions; their
// messages come back to the dog's own handler.
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Hall/Hall.h"
#include "People/Dog.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\Dog";

// The running walk style.
constexpr int kRunStyle = 4;

// Random web points are drawn from these rows and columns of the web.
constexpr int kCellLow = 10;
constexpr int kCellHigh = 90;
// After this many refused candidates any open cell will do.
constexpr int kMostRefusals = 200;

// Random walks go this far from where they start.
constexpr float kWalkNearest = 100.0f;
constexpr float kWalkFarthest = 500.0f;

// Where the ball is fetched from when nobody has put it down.
const IPoint kBallStore(203, 455);
const IPoint kBallPlayStart(317, 412);
// Where the ball's scene object is while the dog carries it.
constexpr float kBallAway = -500.0f;

// The best squared distance a ball point must beat.
constexpr int kFarthestSquared = 10000000;

} // namespace

// ---- the action engine

void Dog::ChooseNextBehaviour()
{
    if (!_actions.empty())
        return;
    // A dog with nothing to do never keeps the ball out of sight.
    if (_handObject == "Ball") {
        AddDropAction(_handObject);
        if (!_actions.empty())
            return;
    }
    if (hallInstance && hallInstance->Bone()) {
        AcceptMessage(Message("GoEat"));
        RunCurrentAction(0.0f);
        return;
    }
    // The scripts are asked once a frame, so a logic that queues only
    // actions ending at once cannot loop.
    if (!_logicRanThisFrame) {
        _logicRanThisFrame = true;
        if (_logicMode == kISpyMode)
            ScriptCall("Dog_ISpy_Logic");
        else if (_dialogPlace != 0)
            ScriptCall("Dog_Dialog_Action");
        else
            ScriptCall("Dog_Logic");
        if (_actions.empty())
            ScriptCall("Dog_RandomWalking");
    }
    // Nothing queued by the scripts: the dog stands a second and asks again.
    if (_actions.empty())
        Wait(1.0f);
}

void Dog::RunCurrentAction(float dt)
{
    if (_actions.empty())
        return;
    if (!StepFrontAction(dt))
        return;

    bool done = false;
    const int kind = _actions.front().kind;
    if (kind == PersonAction::kWait || kind == PersonAction::kWaitWhileTalking) {
        PersonAction& wait = _actions.front();
        const bool ended = AdvanceCurrentAnimation(dt * wait.timeScale);
        wait.time -= dt;
        const float left = wait.time;
        const bool endless = wait.endless;
        if (left <= -100.0f)
            done = true;
        if (ended) {
            StartIdle(left);
            if (!endless && left <= 0.0f) {
                done = true;
                _reversePlayback = false;
            }
        }
    } else if (kind == PersonAction::kWalk || kind == PersonAction::kRun) {
        done = WalkArrived();
    } else if (kind == PersonAction::kAnimation) {
        PersonAction& play = _actions.front();
        if (AdvanceCurrentAnimation(dt * _stayAnimTimeScale))
            --play.count;
        if (play.count <= 0)
            done = true;
    }
    // A dog ends its actions in every mode.
    if (done && FrontIsRunning())
        EndFrontAction();
}

void Dog::StartIdle(float)
{
    _stayAnimTimeScale = 1.0f;
    std::string idle = "Dog_Stand";
    const int r = RandomBetween(0, 7);
    if (_animations.count(_currentAnim)) {
        const std::string& shown = _currentAnim;
        if (Core::StartsWith(shown, "Dog_Sitting"))
            idle = "Dog_Sitting";
        else if (Core::StartsWith(shown, "Dog_Sit") && !_reversePlayback)
            idle = "Dog_Sitting";
        else if (Core::StartsWith(shown, "Dog_Scratch"))
            idle = "Dog_Scratch";
        else if (Core::StartsWith(shown, "Dog_Laying"))
            idle = "Dog_Laying";
        else if (Core::StartsWith(shown, "Dog_Sleep"))
            idle = "Dog_Sleep";
        else if (Core::StartsWith(shown, "Dog_Dig"))
            idle = "Dog_Dig";
        else if (r == 0)
            idle = "Dog_Laet";
        else if (r == 1)
            idle = "Dog_Zevaet";
        else if (r == 2)
            idle = "Dog_Look";
    }
    const int drawn = SetMirrorByArrow(_arrow);
    _currentAnim = GetAnimation(idle, drawn);
    RestartCurrentAnimation();
    _reversePlayback = false;
    _walkStyle = kIdleStyle;
}

// ---- gaits

std::string Dog::WalkBase() const
{
    const bool ball = _handObject == "Ball";
    if (_walkStyle == kRunStyle)
        return ball ? "Dog_RunWithBall" : "Dog_Run";
    return ball ? "Dog_WalkWithBall" : "Dog_Walk";
}

void Dog::SetWalkAnim(int arrow)
{
    SelectWalkAnim(WalkBase(), arrow);
}

void Dog::SetWalkFrame(int arrow, float distance)
{
    AdvanceWalkFrames(WalkBase(), arrow, distance, _walkStyle == kRunStyle);
}

void Dog::WalkTo(int px, int py, int arrow, float speed)
{
    AddMove(PersonAction::kWalk, px, py, arrow, speed);
}

void Dog::AddRunAction(int px, int py, int arrow, float speed)
{
    AddMove(PersonAction::kRun, px, py, arrow, speed);
}

// ---- random walks

IPoint Dog::RandomWebPoint(float minDistance, float maxDistance, float centreX, float centreY)
{
    IPoint p;
    if (RandomBandPoint(Web().nodes, {kCellLow, kCellHigh, kCellLow, kCellHigh, kMostRefusals}, minDistance,
                        maxDistance, centreX, centreY, p))
        return p;
    if (!_noWebCellLogged)
        Core::LogError("Dog", "no cell of the path web is open to the dog; it stays where it is");
    _noWebCellLogged = true;
    return GetPos();
}

void Dog::RunRandomWalking(int n)
{
    IPoint p = RandomWebPoint(kWalkNearest, kWalkFarthest, -1.0f, -1.0f);
    WalkTo(p.x, p.y, -1, 1.0f);
    for (int walk = 1; walk < n; ++walk) {
        const IPoint q = RandomWebPoint(kWalkNearest, kWalkFarthest, static_cast<float>(p.x), static_cast<float>(p.y));
        WalkTo(q.x, q.y, -1, 1.0f);
        const int stays = RandomBetween(1, 3);
        for (int k = 0; k < stays; ++k)
            AddRandomStay();
        p = q;
    }
}

void Dog::AddRandomStay()
{
    const auto play = [this](const char* animation, int count) { PlayAnim(animation, 1.0f, count); };
    const auto back = [this](const char* animation) { PlayReversedAnim(animation, 1.0f, 1); };
    switch (RandomBetween(0, 15)) {
    case 0:
        play("Dog_Sit", 1);
        play("Dog_Sitting", RandomBetween(2, 5));
        back("Dog_Sit");
        break;
    case 1:
        play("Dog_Stand", RandomBetween(1, 5));
        break;
    case 2:
        play("Dog_Laet", RandomBetween(1, 4));
        break;
    case 3:
        play("Dog_Zevaet", 1);
        break;
    case 5:
        play("Dog_Look", 1);
        break;
    case 7:
        play("Dog_Sit", 1);
        play("Dog_Lay", 1);
        play("Dog_Laying", RandomBetween(3, 5));
        back("Dog_Lay");
        back("Dog_Sit");
        break;
    case 8:
        play("Dog_ToTail", 1);
        play("Dog_Tail", RandomBetween(1, 3));
        AddEndMessageToLastAction(Message("ToTomFinishOnlyCurAction"));
        play("Dog_FromTail", 1);
        break;
    case 9:
        play("Dog_Sit", 1);
        play("Dog_ToScratch", 1);
        play("Dog_Scratch", RandomBetween(1, 3));
        back("Dog_ToScratch");
        back("Dog_Sit");
        break;
    case 10:
        play("Dog_ToDig", 1);
        play("Dog_Dig", RandomBetween(1, 3));
        play("Dog_FromDig", 1);
        break;
    default:
        play("Dog_Stand", RandomBetween(3, 6));
        break;
    }
}

// ---- the ball game

IPoint Dog::MouthOffset(int arrow) const
{
    switch (arrow == -1 ? _arrow : arrow) {
    case 1:
        return IPoint(-33, -23);
    case 2:
        return IPoint(-40, -9);
    case 3:
        return IPoint(-32, 5);
    case 5:
        return IPoint(17, 5);
    case 6:
        return IPoint(26, -9);
    case 7:
        return IPoint(17, -23);
    default:
        return IPoint(0, 0);
    }
}

bool Dog::BallPutAway()
{
    // A scene without a ball has nowhere the ball was put down either.
    const GardenObject* shown = Ball().sceneObject;
    return !shown || shown->x == kBallAway;
}

void Dog::GoTakeBall()
{
    const PeopleObject& ball = Ball();
    if (BallPutAway())
        WalkTo(kBallStore.x, kBallStore.y, 1, 1.0f);
    else
        WalkTo(ball.position.x, ball.position.y, ball.placement, 1.0f);
    PlayAnim("Dog_TakeBall", 1.0f, 1);
    AddStartMessageToLastAction(Message("TakeBall"));
}

void Dog::RunPlayBall(float speed)
{
    // A game over fewer than two points could never choose its next leg.
    if (_ballPoints.size() < 2) {
        Core::LogError("Dog", "the ball game needs two ball points, the settings give " +
                                  Core::IntToString(static_cast<int>(_ballPoints.size())));
        return;
    }
    const PeopleObject& ball = Ball();
    const bool away = BallPutAway();
    const IPoint target = away ? kBallPlayStart : ball.position;
    const int arrow = away ? 1 : ball.placement;
    if (speed > 1.0f)
        AddRunAction(target.x, target.y, arrow, 1.0f);
    else
        WalkTo(target.x, target.y, arrow, 1.0f);
    PlayAnim("Dog_TakeBall", 1.0f, 1);
    AddStartMessageToLastAction(Message("TakeBall"));
    const int legs = RandomBetween(2, 5);
    const int points = static_cast<int>(_ballPoints.size());
    int previous = -1;
    for (int leg = 0; leg < legs; ++leg) {
        int k = RandomBetween(0, points);
        while (k == previous)
            k = RandomBetween(0, points);
        previous = k;
        const DropPoint point = _ballPoints[static_cast<std::size_t>(k)];
        AddRunAction(point.position.x, point.position.y, point.arrow, 1.0f);
        if (leg == legs - 1)
            DropBallAtNearestPoint(point.position.x, point.position.y);
        else
            PlayWithBall(point.yBound);
    }
}

void Dog::PlayWithBall(int depth)
{
    const auto play = [this](const char* animation, int count) { PlayAnim(animation, 1.0f, count); };
    const Message drop("DropBall", depth);
    const auto takeAgain = [&] {
        play("Dog_TakeBall", 1);
        AddStartMessageToLastAction(Message("TakeBall"));
    };
    play("Dog_RunToStayWithBall", 1);
    const int a = RandomBetween(0, 3);
    if (a == 0) {
        play("Dog_DropBall", 1);
        AddEndMessageToLastAction(drop);
        play("Dog_JumpBall", 1);
        AddStartMessageToLastAction(Message("TakeBall"));
        AddEndMessageToLastAction(drop);
        const int b = RandomBetween(0, 4);
        if (b == 0) {
            play("Dog_Laet", RandomBetween(1, 3));
        } else if (b == 1) {
            play("Dog_StayToPlay", 1);
            play("Dog_Play", RandomBetween(1, 4));
            play("Dog_PlayToStay", 1);
        } else if (b == 2) {
            play("Dog_Look", 1);
        }
        takeAgain();
    } else if (a == 1) {
        play("Dog_DropBall", 1);
        AddEndMessageToLastAction(drop);
        play("Dog_StayToPlay", 1);
        play("Dog_Play", RandomBetween(1, 4));
        play("Dog_PlayToStay", 1);
        const int c = RandomBetween(0, 3);
        if (c == 0)
            play("Dog_Laet", RandomBetween(1, 3));
        else if (c == 1)
            play("Dog_Look", 1);
        takeAgain();
    } else {
        play("Dog_StayWithBall", RandomBetween(2, 6));
    }
}

void Dog::DropBallAtNearestPoint(int px, int py)
{
    int best = kFarthestSquared;
    const DropPoint* nearest = nullptr;
    for (const DropPoint& point : _ballPoints) {
        const int dx = point.position.x - px, dy = point.position.y - py;
        const int squared = dx * dx + dy * dy;
        if (squared < best) {
            best = squared;
            nearest = &point;
        }
    }
    // Without a ball point in reach the ball is dropped where the dog
    // stands, so it never stays out of sight.
    int depth = 0;
    if (nearest) {
        AddRunAction(nearest->position.x, nearest->position.y, nearest->arrow, 1.0f);
        depth = nearest->yBound;
    }
    PlayAnim("Dog_DropBall", 1.0f, 1);
    AddEndMessageToLastAction(Message("DropBall", depth));
}

void Dog::AddDropAction(const std::string& object)
{
    if (object != "Ball") {
        ReportAssertion("Dog haven't such object: " + object, kAssertionFailed, kSource, __LINE__);
        return;
    }
    DropBallAtNearestPoint(static_cast<int>(x), static_cast<int>(y));
}
