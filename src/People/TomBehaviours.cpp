// Tom's behaviours: his three gaits to a point, the fall, the hen chase,
// the talk with a hen, the sprinkler button, random walking with phrases
// and parking off screen. Each only queues actions with their messages; the
// messages come back to his own handler, which passes the hen's part on.
#include "App/ReportAssertion.h"
#include "Core/StringUtils.h"
#include "People/HallObjectState.h"
#include "People/Tom.h"
#include "math/Random.h"

namespace {

const char* const kSource = "Tom";

// The coop's hall purchase: without it there is no hen to chase or talk to.
constexpr int kCoopPurchase = 7;

// The hen-chase circuit round the coop.
const IPoint kCircuitA(203, 341);
const IPoint kCircuitB(76, 404);
const IPoint kCircuitC(249, 488);
const IPoint kCircuitD(373, 425);

// The sprinkler's button.
const IPoint kSprinklerButton(545, 488);

} // namespace

// ---- moves

void Tom::AddRunAction(int px, int py, int arrow, float speed)
{
    // The three gaits differ only in the kind of action.
    AddMove(PersonAction::kRun, px, py, arrow, speed);
}

void Tom::AddSlinkAction(int px, int py, int arrow, float speed)
{
    AddMove(PersonAction::kSlink, px, py, arrow, speed);
}

void Tom::AddRunChickenAction(int px, int py, int arrow, float speed)
{
    AddMove(PersonAction::kHenChase, px, py, arrow, speed);
}

void Tom::AddFallAction(const std::string& animation, int fallPoint, bool mirrored)
{
    // The action carries an index into _fallPoints, not the point itself. StartFall looks it up
    // when the fall begins and checks its range there.
    PersonAction action;
    action.kind = PersonAction::kFall;
    action.animationName = animation;
    action.count = 1;
    // StartFall divides the count by this, so it must not be 0. One round at 1.0 gives a time of
    // 1.
    action.timeScale = 1.0f;
    action.mirror = mirrored;
    action.reversed = false;
    action.fallPoint = fallPoint;
    _actions.push_back(action);
}

// ---- the fall

void Tom::RunFall(const std::string& pointName, int arrow)
{
    // Falls exist for sides 1 to 3 only, and the steps here bring every direction from -1 to 8
    // into that range. No direction counts as 1, 6 becomes a mirrored 2, 4 becomes 3, and 8
    // becomes a mirrored 0 and then 1.
    int a = arrow == -1 ? 1 : arrow;
    bool mirrored = false;
    if (a > 4) {
        mirrored = true;
        a = 8 - a;
    }
    if (a == 4)
        a = 3;
    if (a == 0)
        a = 1;
    // Gives the index of the last point with this name and side, or -1 when there is none.
    const auto find = [this, &pointName](int side) {
        int found = -1;
        for (std::size_t i = 0; i < _fallPoints.size(); ++i)
            if (_fallPoints[i].name == pointName && _fallPoints[i].arrow == side)
                found = static_cast<int>(i);
        return found;
    };
    // The sides are tried downward to 1, then upward past the asked one.
    const int asked = a;
    int index = find(a);
    bool rising = false;
    // With side 2 asked and only side 3 present, the search goes 2, 1, then starts over from 2 and
    // reaches 3.
    while (index < 0) {
        if (!rising && a > 1) {
            --a;
        } else {
            if (!rising) {
                rising = true;
                a = asked;
            }
            ++a;
        }
        // Sides 1 to 3 have all failed by now. Nothing is queued, so the caller's next message
        // lands on whatever action was last before.
        if (a > 3) {
            ReportAssertion("No such fall point: " + pointName + Core::IntToString(a), kAssertionFailed, kSource,
                            __LINE__);
            return;
        }
        index = find(a);
    }
    const FallPoint& point = _fallPoints[static_cast<std::size_t>(index)];
    AddRunAction(point.pos1.x, point.pos1.y, -1, 1.0f);
    AddRunAction(point.pos2.x, point.pos2.y, a, 1.0f);
    // From here on the side is the one found, not the one asked for, so the animation matches the
    // point: side 2 plays "Tom_Fall2".
    AddFallAction("Tom_Fall" + Core::IntToString(a), index, mirrored);
}

// ---- the hens

void Tom::RunCatchChicken(const std::string& pointName, float speed)
{
    if (GetHallObjectState(kCoopPurchase) == 0)
        return;
    // An empty name draws a chase at random. Among points of the same name the last one wins,
    // unlike in RunTalkChicken, which stops at the first.
    const CatchChickenPoint* chase = nullptr;
    if (pointName.empty()) {
        if (!_catchChickenPoints.empty())
            chase = &_catchChickenPoints[static_cast<std::size_t>(
                RandomBetween(0, static_cast<int>(_catchChickenPoints.size())))];
    } else {
        for (const CatchChickenPoint& point : _catchChickenPoints)
            if (point.name == pointName)
                chase = &point;
    }
    if (!chase)
        return;
    // The lists below may be reloaded by a message; the chase is copied.
    const CatchChickenPoint c = *chase;
    // The speed only chooses between running and walking; the move itself is queued at 1.0 either
    // way.
    if (speed > 1.0f)
        AddRunAction(c.posWalk.x, c.posWalk.y, -1, 1.0f);
    else
        WalkTo(c.posWalk.x, c.posWalk.y, -1, 1.0f);
    // Sent as the approach starts, so that the hen heads for her place while he is still on his
    // way. AcceptMessage relays it to the hall when that is on screen, otherwise to the garden.
    Message henGoes("ChickenGoToPoint");
    henGoes.getVariables().setPoint("pos", c.posChicken);
    AddStartMessageToLastAction(henGoes);
    AddSlinkAction(c.posSlink.x, c.posSlink.y, -1, 1.0f);
    RunFall(c.nameFallPoint, c.arrowFall);
    // Rides on the fall that RunFall has just queued, and so must be attached before the laps are
    // added. UpdateFall hands over the timed messages held by the action when the fall ends.
    Message caught("TomCatchChicken");
    caught.getVariables().setString("state", c.state);
    caught.getVariables().setInt("numRound", c.numRound);
    AddMessageToLastAction(caught, 0.5f);

    // Queues one move for each point of each lap, so two rounds of the four corners make eight
    // moves.
    const auto laps = [this, &c](const std::vector<IPoint>& circuit, float lapSpeed) {
        for (int lap = 0; lap < c.numRound; ++lap)
            for (const IPoint& p : circuit)
                AddRunChickenAction(p.x, p.y, -1, lapSpeed);
    };
    if (c.state == "poChasovoy") {
        laps({kCircuitA, kCircuitB, kCircuitC, kCircuitD}, 0.7f);
    } else if (c.state == "protivChasovoy") {
        // The same corners in the opposite order, a little slower.
        laps({kCircuitD, kCircuitC, kCircuitB, kCircuitA}, 0.65f);
    } else if (c.state == "chickenAnger") {
        // This path is fixed and ignores numRound. It leaves the circuit at the end, closes with a
        // dance and returns, so the second fall and the cleaning are skipped.
        for (const IPoint& p : {kCircuitA, kCircuitB, kCircuitC, kCircuitD, kCircuitA, kCircuitB, IPoint(157, 443),
                                kCircuitB, IPoint(203, 319), IPoint(695, 562)})
            AddRunChickenAction(p.x, p.y, -1, 0.74f);
        PlayAnim("Tom_DanceOne1", 1.0f, 1);
        return;
    }
    // Reached by any other state too; one that is not named above gets no laps and goes straight
    // to the second fall.
    RunFall(c.nameFallPoint2, c.arrowFall2);
    PlayAnim("Tom_Clean", 1.0f, 1);
}

bool Tom::RunTalkChicken(const std::string& pointName)
{
    if (GetHallObjectState(kCoopPurchase) == 0)
        return false;
    const TalkWithChickenPoint* talk = nullptr;
    // An empty name draws any point. Unlike the chase, an empty list or an unknown name is
    // reported here, and false tells the caller that nothing was queued.
    if (pointName.empty()) {
        if (_talkWithChickenPoints.empty()) {
            ReportAssertion("No eny points for talk chicken", kAssertionFailed, kSource, __LINE__);
            return false;
        }
        talk = &_talkWithChickenPoints[static_cast<std::size_t>(
            RandomBetween(0, static_cast<int>(_talkWithChickenPoints.size())))];
    } else {
        for (const TalkWithChickenPoint& point : _talkWithChickenPoints)
            if (point.name == pointName) {
                talk = &point;
                break;
            }
        if (!talk) {
            ReportAssertion("No such point for talk chicken, as: " + pointName, kAssertionFailed, kSource,
                            __LINE__);
            return false;
        }
    }
    WalkTo(talk->posTom.x, talk->posTom.y, talk->arrowTom, 1.0f);
    // Carries the hen's place and direction, since AcceptMessage only passes the message on to the
    // hall or the garden. It goes out when the last queued part of the walk starts, not on his
    // arrival.
    Message meet("TomTalkWithChicken");
    meet.getVariables().setPoint("posChicken", talk->posChicken);
    meet.getVariables().setInt("arrowChicken", talk->arrowChicken);
    AddStartMessageToLastAction(meet);
    return true;
}

// ---- the sprinkler, random walking and parking

void Tom::RunSprinkler(const std::string& text, float speed)
{
    // The "Sprinkler" action in AcceptMessage passes 2.0, so there he runs.
    if (speed > 1.0f)
        AddRunAction(kSprinklerButton.x, kSprinklerButton.y, 1, 1.0f);
    else
        WalkTo(kSprinklerButton.x, kSprinklerButton.y, 1, 1.0f);
    PlayAnim("Tom_Knopka", 1.0f, 1);
    if (!text.empty())
        AddTalkWindowToLastAction(0.0f, text);
    // Tied to the button animation, so the sprinkler is started during the press and not while he
    // is still on his way.
    AddMessageToLastAction(Message("StartSprinkler"), 1.0f);
}

bool Tom::RunRandomWalking(int count, const std::string& phrase)
{
    return QueueRandomWalks(count, phrase);
}

void Tom::ParkOffScreen()
{
    // He is moved at once, without a walk. The queue is not cleared here, so the caller has to end
    // the current behaviour first if the long wait is to begin straight away.
    SetPosition(IPoint(512, 722));
    AddAction(1000.0f, -1, false, false, 1.0f);
}
