// The walk on a step clock: the pace of each walk style and of the dog,
// the speed factor easing toward the walk's own, the walk animation told
// the ground covered, corners cut on a short curve, a segment too short to
// walk, arriving on the target facing the action's arrow, and a walk a
// script queues over a path map file.
#include <cmath>

#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "PeopleTestSupport.h"

namespace {

using Walk = PersonTest;

// Each point carries the length of the segment that starts at it, so the sum is the whole way. The
// last point starts no segment and adds 0 in the routes built by hand below.
float RouteLength(const std::vector<RoutePoint>& route)
{
    float length = 0.0f;
    for (const RoutePoint& point : route)
        length += point.length;
    return length;
}

float Distance(float ax, float ay, float bx, float by)
{
    return std::hypot(bx - ax, by - ay);
}

// The distance from a point to the segment from a to b.
float ToSegment(float px, float py, const IPoint& a, const IPoint& b)
{
    const float dx = float(b.x - a.x);
    const float dy = float(b.y - a.y);
    const float lengthSquared = dx * dx + dy * dy;
    // The share of the segment at which the point's foot falls. A segment whose ends coincide
    // takes share 0, which avoids a division by zero and measures to a.
    float t = lengthSquared > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0.0f;
    // Feet beyond either end are pulled back to that end, so the distance is to the segment and
    // not to the endless line through it.
    t = std::max(0.0f, std::min(1.0f, t));
    return Distance(px, py, a.x + t * dx, a.y + t * dy);
}

// A style changes the pixels covered, while the animation of a run, hen chase, slink or broom walk
// is still told 75 a second. The dog's own pace and the speed factor change both numbers. For
// factor 2 the eight frames sum to 1.125 + 1.25 + ... + 2 = 12.5, and 12.5 * 0.125 * 75 =
// 117.1875.
TEST_F(Walk, EachStyleAndTheDogKeepTheirPace)
{
    const struct
    {
        const char* what;
        int personClass;
        int kind;
        float speedFactor;
        float pixels; // covered in the first second
        float ground; // told the walk animation
    } cases[] = {
        {"a person's walk", PersParent::kPeople, PersonAction::kWalk, 1.0f, 75.0f, 75.0f},
        {"the dog's walk", PersParent::kDog, PersonAction::kWalk, 1.0f, 50.0f, 50.0f},
        {"a run", PersParent::kPeople, PersonAction::kRun, 1.0f, 225.0f, 75.0f},
        {"a hen chase", PersParent::kPeople, PersonAction::kHenChase, 1.0f, 225.0f, 75.0f},
        {"a slink", PersParent::kPeople, PersonAction::kSlink, 1.0f, 22.5f, 75.0f},
        {"a broom walk", PersParent::kPeople, PersonAction::kBroomWalk, 1.0f, 30.0f, 75.0f},
        // The factor grows from 1 by the frame time: 1.125 .. 2 in eight frames.
        {"a walk at factor 2", PersParent::kPeople, PersonAction::kWalk, 2.0f, 117.1875f, 117.1875f},
    };
    for (const auto& c : cases) {
        SetWeb({"."});
        Probe probe(true, c.personClass);
        // The target lies 1000 pixels to the right on the same row, so even the 225 pixels of a
        // run do not reach it within the second that is measured.
        probe.WalkTo(1100, 200, -1, c.speedFactor);
        // WalkTo has only queued the action at this point, so its kind is exchanged before the
        // first update starts the walk.
        probe.actions().back().kind = c.kind;
        probe.RunFor(0.125f);
        ASSERT_TRUE(probe.IsWalking()) << c.what;
        EXPECT_EQ(probe.x, 100.0f) << c.what << ": the first step takes no time";
        // Frames told during the starting step are dropped, so the ground summed below belongs to
        // the same second as the pixels.
        probe.walkFrames.clear();
        probe.RunFor(1.0f);
        EXPECT_NEAR(probe.x - 100.0f, c.pixels, 0.01f) << c.what;
        EXPECT_EQ(probe.y, 200.0f) << c.what;
        float ground = 0.0f;
        for (const auto& frame : probe.walkFrames) {
            ground += frame.value;
            EXPECT_EQ(frame.arrow, 6) << c.what;
        }
        EXPECT_NEAR(ground, c.ground, 0.01f) << c.what;
    }
}

// Row 1 is walled off but for its last node: the way from (0, 0) to (2, 0)
// goes round the wall's end.
const std::vector<std::string> kAroundTheWall = {".....", "####.", "....."};

TEST_F(Walk, TheWalkerArrivesOnTheTargetFacingTheActionsArrowAfterTheRoutesLength)
{
    SetWeb(kAroundTheWall);
    Probe probe;
    probe.x = float(WebPoint(0, 0).x);
    probe.y = float(WebPoint(0, 0).y);
    const IPoint target = WebPoint(2, 0);
    probe.WalkTo(target.x, target.y, 1, 1.0f);
    // The message goes to whichever action is last in the queue, so this call has to stand between
    // the walk and the wait.
    probe.AddEndMessageToLastAction(Message("Arrived"));
    // The long wait outlasts the eleven seconds run below, so the queue does not run dry once the
    // walk is over.
    probe.Wait(100.0f);
    probe.RunFor(0.125f);
    // The first update plans the route. It is copied now because points already passed are dropped
    // from the front while walking, and the full length is needed below.
    const std::vector<RoutePoint> route = probe.GetRoute();
    ASSERT_GE(route.size(), 3u) << "round the wall";
    probe.RunFor(1.0f);
    EXPECT_EQ(probe.GetArrow(), probe.GetRoute().front().arrow) << "the person faces the way it walks";
    probe.RunFor(10.0f);
    // The starting step of 0.125 seconds covers no ground, and the rest is walked at 75 pixels a
    // second. The tolerance is one step, as the message can only come at an update.
    const float expected = 0.125f + RouteLength(route) / 75.0f;
    EXPECT_NEAR(probe.TimeOf("Arrived"), expected, 0.125f);
    EXPECT_EQ(probe.x, float(target.x));
    EXPECT_EQ(probe.y, float(target.y));
    EXPECT_EQ(probe.GetArrow(), 1);
    EXPECT_FALSE(probe._mirrored);
    EXPECT_FALSE(probe.IsWalking());
}

TEST_F(Walk, CornersAreCutOnAShortCurveWithoutAJump)
{
    SetWeb(kAroundTheWall);
    Probe probe;
    probe.x = float(WebPoint(0, 0).x);
    probe.y = float(WebPoint(0, 0).y);
    probe.WalkTo(WebPoint(2, 0).x, WebPoint(2, 0).y, -1, 1.0f);
    probe.Wait(100.0f);
    // At 75 pixels a second a step covers 0.75 pixels, fine enough to see the curve at a corner.
    // The limit in the loop is three times that, 2.25 pixels.
    const float step = 0.01f;
    probe.RunFor(step, step);
    const std::vector<RoutePoint> route = probe.GetRoute();
    ASSERT_GE(route.size(), 3u);
    std::vector<float> nearest(route.size(), 1e9f);
    float lastX = probe.x, lastY = probe.y;
    float farthestOff = 0.0f;
    // The clock bound ends the loop if the walk does not, and the check after it then fails
    // instead of hanging.
    while (probe.IsWalking() && probe.clock < 20.0f) {
        probe.RunFor(step, step);
        // The progress carried past a corner counts in the next segment's
        // own length, so a step may grow by the ratio of the two lengths.
        EXPECT_LE(Distance(lastX, lastY, probe.x, probe.y), 75.0f * step * 3.0f) << "at " << probe.clock;
        lastX = probe.x;
        lastY = probe.y;
        float off = 1e9f;
        // The distance to the route is that to its nearest segment, and the largest such distance
        // over the whole walk is kept.
        for (std::size_t k = 0; k + 1 < route.size(); ++k)
            off = std::min(off, ToSegment(probe.x, probe.y, route[k].ScreenPoint(), route[k + 1].ScreenPoint()));
        farthestOff = std::max(farthestOff, off);
        // Only inner points are corners. The first and last are left out because the walker stands
        // exactly on them.
        for (std::size_t k = 1; k + 1 < route.size(); ++k)
            nearest[k] = std::min(nearest[k], Distance(probe.x, probe.y, route[k].ScreenPoint().x, route[k].ScreenPoint().y));
    }
    EXPECT_FALSE(probe.IsWalking());
    EXPECT_LT(farthestOff, 5.25f) << "within about 5 pixels of the route";
    for (std::size_t k = 1; k + 1 < route.size(); ++k) {
        // The lower bound proves that the walker does not pass through the corner, the upper one
        // that it does not stray far from it.
        EXPECT_GT(nearest[k], 0.5f) << "corner " << k << " is cut";
        EXPECT_LT(nearest[k], 5.25f) << "corner " << k;
    }
}

// Speeds here are shares of a segment per second, so 75 pixels a second over a length of 28.28 is
// about 2.65. The first segment starts and ends at the same point: 10 * 0.125 = 1.25 passes its
// end, and the 0.25 left over must not reach the next segment.
TEST_F(Walk, ASegmentTooShortToWalkIsPassedInItsFrameAndCarriesNothingOver)
{
    Probe probe;
    const float length = std::hypot(20.0f, 20.0f);
    probe._route = {RoutePoint{0, IPoint(90, 90), 5, 10.0f, 0.0f},
                    RoutePoint{0, IPoint(90, 90), 5, 75.0f / length, length},
                    RoutePoint{0, IPoint(110, 110), -1, 0.0f, 0.0f}};
    probe.UpdateWalk(0.125f);
    ASSERT_EQ(probe.GetRoute().size(), 2u);
    EXPECT_EQ(probe._segmentProgress, 0.0f);
    EXPECT_EQ(probe._segmentArrow, 5);
    probe.UpdateWalk(0.125f);
    EXPECT_FLOAT_EQ(probe._segmentProgress, 0.125f * 75.0f / length);

    // A walkable segment carries the ground walked past its end into the
    // next one, measured in the next one's length.
    const struct
    {
        float firstSpeed;
        float nextSpeed;
    } cases[] = {{0.75f, 0.75f}, {0.75f, 1.5f}, {0.75f, 0.375f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nextSpeed);
        probe._route = {RoutePoint{0, IPoint(0, 0), 6, c.firstSpeed, 100.0f},
                        RoutePoint{0, IPoint(100, 0), 6, c.nextSpeed, 100.0f},
                        RoutePoint{0, IPoint(200, 0), -1, 0.0f, 0.0f}};
        probe._segmentProgress = 0.95f;
        probe.UpdateWalk(0.125f);
        // The step goes 0.95 + 0.09375 - 1 = 0.04375 past the end. Scaled by the ratio of the
        // speeds, this becomes 0.04375, 0.0875 and 0.021875 in the three cases.
        const float past = 0.95f + 0.125f * c.firstSpeed - 1.0f;
        EXPECT_NEAR(probe._segmentProgress, past * c.nextSpeed / c.firstSpeed, 1e-6f);
    }
}

TEST_F(Walk, ARouteWalkedToItsEndLeavesTheWalkerStandingOnItsLastPoint)
{
    Probe probe;
    // A step adds 7.5 * 0.125 = 0.9375, so the first update stays just short of the end and the
    // second passes it. The height of -20 is added to y when shown, which turns 20 into 0.
    probe._route = {RoutePoint{-20, IPoint(0, 20), 6, 7.5f, 10.0f}, RoutePoint{-20, IPoint(10, 20), -1, 0.0f, 0.0f}};
    probe.UpdateWalk(0.125f);
    EXPECT_TRUE(probe.IsWalking());
    EXPECT_EQ(probe._nodeHeight, -20.0f);
    probe.UpdateWalk(0.125f);
    EXPECT_FALSE(probe.IsWalking());
    EXPECT_EQ(probe.x, 10.0f);
    EXPECT_EQ(probe.y, 0.0f) << "its shown point";
    EXPECT_EQ(probe._segmentArrow, -1);
    // An update after the walk has ended must be harmless, and it leaves the last point's arrow of
    // -1 as the previous one too.
    probe.UpdateWalk(0.125f);
    EXPECT_EQ(probe._prevArrow, -1);
}

TEST_F(Walk, DevelopersAreToldOfAWalkToABlockedNodeThatIsQueuedAllTheSame)
{
    SetWeb({".#"});
    const IPoint blocked = WebPoint(0, 1);
    {
        Probe player;
        player.WalkTo(blocked.x, blocked.y, -1, 1.0f);
        EXPECT_EQ(log->logged().find("ne transparent point"), std::string::npos);
    }
    info.setBool("DevMode", true);
    Probe developer;
    // A walk to an open node logs nothing even for developers, so the line found below must come
    // from the blocked target.
    developer.WalkTo(WebPoint(0, 0).x, WebPoint(0, 0).y, -1, 1.0f);
    EXPECT_EQ(log->logged().find("ne transparent point"), std::string::npos);
    developer.WalkTo(blocked.x, blocked.y, -1, 1.0f);
    EXPECT_NE(log->logged().find("Probe ne transparent point: 190 110"), std::string::npos) << log->logged();
    EXPECT_EQ(developer.GetActions().size(), 2u);
}

TEST_F(Walk, AWalkQueuedByAScriptOverAPathMapFileArrivesAfterTheRoutesLength)
{
    // A 12 x 12 garden web with a wall across the middle that is open at
    // its end.
    std::vector<std::vector<std::string>> rows(12);
    // Row 6 is blocked in columns 0 to 8 and open in 9 to 11. Open nodes carry t='1', and blocked
    // ones lack the attribute.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const IPoint at = WebPoint(i, j);
            const bool wall = i == 6 && j < 9;
            rows[i].push_back("x='" + std::to_string(at.x) + "' y='" + std::to_string(at.y) + "'" +
                              (wall ? "" : " t='1'"));
        }
    maps->write(PersParent::kGardenPathMapFile, PathMapXml(rows));
    Probe probe;
    ASSERT_EQ(PersParent::Shared().garden.nodes.size(), 12u);
    const IPoint start = WebPoint(2, 2);
    const IPoint target = WebPoint(10, 3);
    probe.x = float(start.x);
    probe.y = float(start.y);
    // Passed as its base class, the type whose methods the script calls. The global holds a plain
    // pointer to a local object, so it is cleared as soon as the script has queued its actions.
    luabind::globals(Core::MainLuaState)["probe"] = static_cast<PeopleParent*>(&probe);
    Core::DoString("probe:WalkTo(" + std::to_string(target.x) + ", " + std::to_string(target.y) +
                   ", 2, 1) probe:AddEndMessageToLastAction(Message('Arrived')) probe:Wait(100)");
    Core::DoString("probe = nil");
    probe.RunFor(0.125f);
    const std::vector<RoutePoint> route = probe.GetRoute();
    ASSERT_GE(route.size(), 3u) << "round the wall's end";
    // A route straight through the wall would be about as long as the direct distance, so the
    // extra 20 pixels prove the detour.
    EXPECT_GT(RouteLength(route), Distance(start.x, start.y, target.x, target.y) + 20.0f);
    probe.RunFor(20.0f);
    const float expected = 0.125f + RouteLength(route) / 75.0f;
    EXPECT_NEAR(probe.TimeOf("Arrived"), expected, 0.125f);
    EXPECT_EQ(probe.GetPos(), target);
    EXPECT_EQ(probe.GetArrow(), 2);
}

} // namespace
