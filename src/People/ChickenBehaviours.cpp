// The hen's behaviours: its own action engine (waits, walks, runs and
// animations, never waiting for talk), the choice of what comes next, the
// idle after a wait, its gaits, random walks in the hens' corner, eating,
// its runs in Tom's chase, the coop visit and the garden's coop rotation.
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "People/Chicken.h"
#include "math/Random.h"

namespace {

// The running walk style.
constexpr int kRunStyle = 4;

// The hens' corner of the hall's web, which both scenes' hens wander: its
// rows and columns, and after how many refused candidates any cell of it
// will do.
constexpr int kFirstRow = 48, kEndRow = 68;
constexpr int kFirstColumn = 3, kEndColumn = 21;
constexpr int kMostRefusals = 100;

// Random walks go this far from where they start.
constexpr float kWalkNearest = 10.0f;
constexpr float kWalkFarthest = 50.0f;

// A feeding is taken once in this many seconds.
constexpr float kEatCooldown = 25.0f;

// The idle choices that are no behaviour count too; a hen that made fewer
// than this many since its last coop visit is the one that stays out.
constexpr int kMostPasses = 10;

// The laps and the runs of Tom's chase.
const IPoint kClockwise[] = {IPoint(203, 319), IPoint(76, 404), IPoint(249, 488), IPoint(373, 425)};
const IPoint kAnticlockwise[] = {IPoint(373, 425), IPoint(249, 488), IPoint(76, 404), IPoint(203, 341)};
const IPoint kAngry[] = {IPoint(203, 341), IPoint(76, 404), IPoint(249, 488), IPoint(373, 425), IPoint(203, 319),
                         IPoint(76, 404),  IPoint(249, 488), IPoint(76, 404),  IPoint(317, 398)};
const IPoint kChaseEnd(226, 415);
constexpr float kChaseSpeed = 3.8f;
constexpr float kChaseEndSpeed = 2.0f;
constexpr float kChaseEndWait = 10.0f;

} // namespace

const IPoint Chicken::kGardenCoopDoor(965, 210);

// ---- the action engine

void Chicken::ChooseNextBehaviour()
{
    while (_actions.empty()) {
        if (_onRoost) {
            if (_sitTimer > 0.0f) {
                PlayAnim("Chicken_Sit", RandomFloat(0.5f, 1.0f), 1);
            } else if (_flying) {
                // A flight animation shorter than the flight: she flaps on
                // until she lands rather than starting the flight again,
                // which would turn her back up to the roost.
                PlayAnim("Chicken_Fly", 1.0f, 1);
            } else {
                FastFinishCurrentBehaviuor(false);
                PlayAnim("Chicken_Fly", 1.0f, 1);
                FlyDown();
            }
            continue;
        }
        const int r = RandomBetween(0, 50);
        ++_passCount;
        if (r <= 2) {
            PlayAnim("Chicken_Jump", 1.0f, 1);
        } else if (r <= 14) {
            PlayAnim("Chicken_StartEat", 1.0f, 1);
            PlayAnim("Chicken_Eat", 1.0f, RandomBetween(3, 6));
            PlayReversedAnim("Chicken_StartEat", 1.0f, 1);
        } else if (r <= 24) {
            PlayAnim("Chicken_Look", 1.0f, RandomBetween(1, 3));
        } else if (r <= 29) {
            PlayAnim("Chicken_Clean", 1.0f, 1);
        } else if (r <= 34) {
            PlayAnim("Chicken_Roet", 1.0f, RandomBetween(1, 4));
            RunRandomWalking(RandomBetween(1, 3));
        }
    }
}

void Chicken::RunCurrentAction(float dt)
{
    ChooseNextBehaviour();
    if (!StepFrontAction(dt))
        return;

    bool done = false;
    const int kind = _actions.front().kind;
    if (kind == PersonAction::kWait || kind == PersonAction::kWaitWhileTalking) {
        const bool ended = AdvanceCurrentAnimation(dt * _stayAnimTimeScale);
        PersonAction& wait = _actions.front();
        wait.time -= dt;
        const float left = wait.time;
        if (dt > _stayAnimTimeScale || ended) {
            StartIdle(left);
            if (left < 0.0f)
                done = true;
        }
    } else if (kind == PersonAction::kWalk || kind == PersonAction::kRun) {
        done = WalkArrived();
    } else if (kind == PersonAction::kAnimation) {
        if (AdvanceCurrentAnimation(dt * _stayAnimTimeScale))
            --_actions.front().count;
        if (_actions.front().count <= 0)
            done = true;
    }
    if (!done || !FrontIsRunning())
        return;

    RemoveFrontAction();
    if (!_actions.empty()) {
        if (!_actions.front().started)
            StartCurrentAction();
        return;
    }
    if (_restarting) {
        // Inside the restart below: the next behaviour starts, and runs
        // from the next frame.
        ChooseNextBehaviour();
        StartCurrentAction();
        return;
    }
    _restarting = true;
    Update(0.0f);
    _restarting = false;
}

void Chicken::StartIdle(float time)
{
    _stayAnimTimeScale = 1.0f;
    std::string idle = "Chicken_Look";
    const int drawn = SetMirrorByArrow(_arrow);
    if (_animations.count(_currentAnim)) {
        const int r = RandomBetween(0, 10);
        if (r <= 2)
            idle = time > 5.0f ? "Chicken_Eat" : "Chicken_Roet";
        else if (r == 3)
            idle = "Chicken_Jump";
        else if (r == 4)
            idle = "Chicken_Roet";
        else if (r <= 6)
            idle = "Chicken_Clean";
    }
    _currentAnim = GetAnimation(idle, drawn);
    RestartCurrentAnimation();
    _reversePlayback = false;
    _walkStyle = kIdleStyle;
}

// ---- gaits

std::string Chicken::WalkBase() const
{
    return _walkStyle == kRunStyle ? "Chicken_Run" : "Chicken_Walk";
}

void Chicken::SetWalkAnim(int arrow)
{
    DrawWalkAnimation(WalkBase(), arrow);
}

void Chicken::SetWalkFrame(int arrow, float distance)
{
    // The five directions of the gait move on together.
    AdvanceWalkFrames(WalkBase(), arrow, distance, _walkStyle == kRunStyle);
}

void Chicken::AddRunAction(int px, int py, int arrow, float speed)
{
    AddMove(PersonAction::kRun, px, py, arrow, speed);
}

// ---- random walks

IPoint Chicken::RandomWebPoint(float minDistance, float maxDistance, float centreX, float centreY)
{
    // Both scenes' hens wander the hall's corner, so the garden's load it
    // too when the hall has not yet.
    if (!Shared().hall.loaded) {
        const PersParent hallWalker(kHens, false);
    }
    IPoint p;
    if (RandomBandPoint(Shared().hall.nodes, {kFirstRow, kEndRow, kFirstColumn, kEndColumn, kMostRefusals},
                        minDistance, maxDistance, centreX, centreY, p))
        return p;
    if (!_noWebCellLogged)
        Core::LogError("Chicken", name + ": the hall's path web has no cell for hens in its corner; she stays where "
                                         "she is");
    _noWebCellLogged = true;
    return GetPos();
}

void Chicken::RunRandomWalking(int n)
{
    IPoint p = RandomWebPoint(kWalkNearest, kWalkFarthest, -1.0f, -1.0f);
    WalkTo(p.x, p.y, -1, 1.0f);
    for (int walk = 1; walk < n; ++walk) {
        const IPoint q =
            RandomWebPoint(kWalkNearest, kWalkFarthest, static_cast<float>(p.x), static_cast<float>(p.y));
        WalkTo(q.x, q.y, -1, 1.0f);
        p = q;
    }
}

// ---- eating, the chase and the coop

void Chicken::RunEat(int px, int py, int arrow)
{
    if (_eatCooldown != 0.0f)
        return;
    _eatCooldown = kEatCooldown;
    WalkTo(px, py, arrow, 1.0f);
    const int rounds = RandomBetween(1, 4);
    for (int round = 0; round < rounds; ++round) {
        PlayAnim("Chicken_StartEat", 1.0f, 1);
        PlayAnim("Chicken_Eat", 1.0f, RandomBetween(5, 10));
        PlayReversedAnim("Chicken_StartEat", 1.0f, 1);
        const int r = RandomBetween(0, 5);
        if (r == 0)
            PlayAnim("Chicken_Clean", 1.0f, 1);
        else if (r <= 2)
            PlayAnim("Chicken_Look", 1.0f, RandomBetween(1, 3));
        else
            PlayAnim("Chicken_Roet", 1.0f, RandomBetween(1, 3));
    }
}

void Chicken::RunChase(int laps, const std::string& state)
{
    PlayAnim("Chicken_Jump", 1.0f, 1);
    const auto run = [this](const IPoint& p) { AddRunAction(p.x, p.y, -1, kChaseSpeed); };
    if (state == "poChasovoy" || state == "protivChasovoy") {
        const IPoint* lap = state == "poChasovoy" ? kClockwise : kAnticlockwise;
        for (int n = 0; n < laps; ++n)
            for (int k = 0; k < 4; ++k)
                run(lap[k]);
    } else if (state == "chickenAnger") {
        for (const IPoint& p : kAngry)
            run(p);
        PlayAnim("Chicken_Roet", 1.0f, 1);
        return;
    }
    AddRunAction(kChaseEnd.x, kChaseEnd.y, -1, kChaseEndSpeed);
    Wait(kChaseEndWait);
}

void Chicken::RunGoInCoop(float time)
{
    _passCount = 0;
    WalkTo(kGardenCoopDoor.x, kGardenCoopDoor.y, -1, 1.0f);
    AddAction(time, -1, false, false, 0.0f);
    const IPoint p = RandomWebPoint(1.0f, 5.0f, -1.0f, -1.0f);
    WalkTo(p.x, p.y, -1, 1.0f);
}

void Chicken::GoInCoop(const std::list<Chicken*>& hens)
{
    if (hens.empty())
        return;
    int fewest = kMostPasses;
    const Chicken* staying = nullptr;
    for (const Chicken* hen : hens)
        if (hen->GetPassCount() < fewest) {
            fewest = hen->GetPassCount();
            staying = hen;
        }
    if (!staying || fewest <= 1)
        return;
    for (Chicken* hen : hens) {
        if (hen == staying)
            continue;
        Message go("GoInCoop");
        go.getVariables().setFloat("time", RandomFloat(40.0f, 120.0f));
        hen->AcceptMessage(go);
    }
}
