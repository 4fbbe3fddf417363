// The route search on webs built in code: which node a point stands on,
// the nearest free node, the arrows of screen angles, the flood fill over
// nodes not in use, and the routes it builds: their points, arrows, heights
// and speeds, straightened staircases, unreachable targets, direct walks
// and webs with nothing to walk on.
#include <cmath>

#include <gtest/gtest.h>

#include "PeopleTestSupport.h"

namespace {

using Route = PersonTest;

// The cost of a diagonal step in the flood fill, where a straight one costs 1.
const float kRoot2 = std::sqrt(2.0f);

float Length(const IPoint& a, const IPoint& b)
{
    return std::hypot(float(b.x - a.x), float(b.y - a.y));
}

// Builds a node by hand for webs that need exact positions. The height is added to y to get the
// point where the node is shown, so h = -30 shows it 30 pixels higher.
PathNode Node(int x, int y, bool walkable, bool notUsed = false, int h = 0)
{
    PathNode node;
    node.x = x;
    node.y = y;
    node.walkable = walkable;
    node.notUsed = notUsed;
    node.h = h;
    return node;
}

// ---- the node a point stands on

TEST_F(Route, TheHallTakesTheNearestWalkableNodeUnlessABlockedOneIsNearerAndItIsFar)
{
    // Points are compared by squared distance from (100, 100). In the first case the walkable node
    // is 25 away and wins under the limit of 150 though the blocked one is at 9; in the second it
    // is 13 x 13 = 169 away, over the limit, so the blocked one wins.
    struct Case
    {
        const char* what;
        std::vector<PathNode> row; // one row of nodes, in the order looked at
        // A cell is written as row and column, so (0, 1) is the second node of the row.
        IPoint expected;
    } cases[] = {
        {"a walkable node within 12 pixels wins over a nearer blocked one",
         {Node(103, 100, false), Node(105, 100, true)}, IPoint(0, 1)},
        {"past 150 squared pixels the nearer blocked node wins", {Node(113, 100, true), Node(103, 100, false)},
         IPoint(0, 1)},
        {"a blocked node farther than the walkable one is not looked at",
         {Node(113, 100, true), Node(114, 100, false)}, IPoint(0, 0)},
        {"a farther blocked node met first does not win", {Node(114, 100, false), Node(113, 100, true)},
         IPoint(0, 1)},
        {"nodes not in use are never taken", {Node(101, 100, true, true), Node(105, 100, true)}, IPoint(0, 1)},
        {"a walkable node 50 pixels off loses to a blocked one 30 off",
         {Node(150, 100, true), Node(130, 100, false)}, IPoint(0, 1)},
        {"only a blocked node within reach: that node", {Node(300, 300, true), Node(130, 100, false)},
         IPoint(0, 1)},
        {"the shown point counts, with its height", {Node(105, 100, true), Node(100, 130, true, false, -30)},
         IPoint(0, 1)},
        {"ties keep the first node", {Node(104, 100, true), Node(96, 100, true)}, IPoint(0, 0)},
        {"just below 100 pixels is near enough", {Node(300, 300, true), Node(100, 1, true)}, IPoint(0, 1)},
        {"exactly 100 pixels is too far: the cell (0, 0)", {Node(300, 300, true), Node(100, 0, true)},
         IPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SetWeb({}, false);
        // The nodes are put in after SetWeb, which prepares the hall as the scene; the false there
        // and in the probe both mean the hall, not the garden.
        PersParent::Shared().hall.nodes = {c.row};
        Probe probe(false);
        EXPECT_EQ(probe.NearestNodeToPoint(IPoint(100, 100)), c.expected) << c.what;
    }
}

TEST_F(Route, TheGardenTakesTheNearestNodeWhateverItsFlags)
{
    SetWeb({});
    // The last node is shown at 160 - 59 = 101, one pixel from the point asked for. That beats the
    // third, 1.41 pixels off, which counts here although it is not in use.
    PersParent::Shared().garden.nodes = {
        {Node(105, 100, true), Node(103, 100, false), Node(101, 101, true, true), Node(100, 160, true, false, -59)}};
    Probe probe;
    EXPECT_EQ(probe.NearestNodeToPoint(IPoint(100, 100)), IPoint(0, 3));
    EXPECT_EQ(probe.NearestNodeToPoint(IPoint(103, 100)), IPoint(0, 1));
    EXPECT_EQ(probe.NearestNodeToPoint(IPoint(500, 500)), IPoint(0, 0));
}

TEST_F(Route, TheNearestFreeNodeIsOneThisWalkerMayStandOn)
{
    // In these drawings a dot is a free node, "#" a blocked one, "o" one not in use and "h" one
    // for the hens. Each string is a row.
    SetWeb({"..#h",
            "#o.h",
            "...."});
    Probe person;
    Probe hen(true, PersParent::kHens);
    EXPECT_EQ(person.NearestFreeNode(IPoint(0, 1), false), IPoint(0, 1)) << "a free cell is itself";
    EXPECT_EQ(hen.NearestFreeNode(IPoint(0, 1), false), IPoint(0, 1)) << "whoever may stand on it";
    // Three free nodes lie one step away, above, to the right and below; the first in row order is
    // taken, so the order of the scan is part of the result.
    EXPECT_EQ(person.NearestFreeNode(IPoint(1, 1), false), IPoint(0, 1)) << "not in use: the first nearest";
    EXPECT_EQ(person.NearestFreeNode(IPoint(0, 2), false), IPoint(0, 1));
    EXPECT_EQ(person.NearestFreeNode(IPoint(1, 0), false), IPoint(0, 0));
    EXPECT_EQ(hen.NearestFreeNode(IPoint(1, 0), false), IPoint(1, 3)) << "hens only on their own nodes";
    // The flag asks for nodes a search has reached. The marks are kept on the search's copy, so on
    // the scene's own web none qualifies and the cell asked for comes back unchanged.
    EXPECT_EQ(person.NearestFreeNode(IPoint(1, 0), true), IPoint(1, 0)) << "nothing reached on the scene's web";
    SetWeb({"#"});
    // The caller gets the blocked cell itself back, so a result is not proof that it can be stood
    // on.
    EXPECT_EQ(person.NearestFreeNode(IPoint(0, 0), false), IPoint(0, 0)) << "none free";
}

// ---- arrows

TEST(RouteArrows, EachArrowCoversItsRangeOfWholeDegrees)
{
    // Each entry holds the last whole degree of a range, its arrow, and the arrow one degree on.
    // The ranges are not equal: arrow 5 takes 15 to 59, arrow 4 takes 60 to 119 and arrow 2 just
    // 165 to 194. Arrow 6 runs through zero, from 345 to 14.
    const int edges[][3] = {{14, 6, 5},  {59, 5, 4},   {119, 4, 3},  {164, 3, 2},
                            {194, 2, 1}, {239, 1, 0},  {299, 0, 7},  {344, 7, 6}};
    for (const auto& e : edges) {
        EXPECT_EQ(PersParent::ArrowOfAngle(e[0]), e[1]) << e[0];
        EXPECT_EQ(PersParent::ArrowOfAngle(e[0] + 1), e[2]) << e[0] + 1;
    }
    EXPECT_EQ(PersParent::ArrowOfAngle(0), 6);
    EXPECT_EQ(PersParent::ArrowOfAngle(359), 6);
}

TEST(RouteArrows, ASegmentsAngleIsWrappedBeforeItIsCutToWholeDegrees)
{
    // The deltas lie about half a degree either side of an edge. For (1000, -277) the angle is
    // -15.48: wrapped first it is 344.52, cut to 344, arrow 7. Cut first it would be -15, then
    // 345, and give arrow 6.
    const struct
    {
        IPoint delta;
        int arrow;
    } cases[] = {
        {IPoint(54, 14), 6},   {IPoint(54, 15), 5},   {IPoint(30, 51), 5},  {IPoint(26, 46), 4},
        {IPoint(-56, 99), 4},  {IPoint(-59, 100), 3}, {IPoint(-97, 27), 3}, {IPoint(-97, 25), 2},
        // 194.45 degrees is 194 whichever way atan2 gives it.
        {IPoint(-97, -25), 2}, {IPoint(54, -14), 6},  {IPoint(1, -100), 0}, {IPoint(100, -1), 6},
        // 344.52 and 345.43 degrees: the edge below the x-axis mirrors the one above.
        {IPoint(1000, -277), 7}, {IPoint(1000, -260), 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersParent::ArrowOfSegment(IPoint(500, 400), IPoint(500, 400) + c.delta), c.arrow)
            << c.delta.x << ", " << c.delta.y;
}

TEST(RouteArrows, AnglesInDegreesUseTheRoundedPi)
{
    // A segment with no x has no slope, so it is handled apart: downwards gives half of the
    // rounded pi, about 90 degrees, and anything else 270, the point without length included.
    EXPECT_FLOAT_EQ(PersParent::AngleDegrees(0.0f, 5.0f), 1.570795f * 180.0f / 3.14159f);
    EXPECT_FLOAT_EQ(PersParent::AngleDegrees(0.0f, -5.0f), 360.0f - 1.570795f * 180.0f / 3.14159f);
    EXPECT_FLOAT_EQ(PersParent::AngleDegrees(0.0f, 0.0f), 270.0f);
    // To the left atan gives the angle of the opposite direction, so the rounded pi is added; the
    // last case, down to -45, has 360 added instead.
    EXPECT_FLOAT_EQ(PersParent::AngleDegrees(-1.0f, 1.0f), (std::atan(-1.0f) + 3.14159f) * 180.0f / 3.14159f);
    EXPECT_NEAR(PersParent::AngleDegrees(1.0f, -1.0f), 315.0f, 1e-3f);
}

// ---- the flood fill

TEST_F(Route, AStepOverNodesNotInUseCostsOneStepWhateverItPasses)
{
    // Column 0 has two nodes not in use between its ends, and so has the diagonal from (0, 0) to
    // (3, 3), so both long steps can be compared with ordinary ones.
    SetWeb({"....",
            "oo..",
            "o.o.",
            "...."});
    Probe probe;
    probe.FindPath(WebPoint(0, 0), WebPoint(3, 3));
    // The search works on a shared copy of the scene's web, which holds the marks of the latest
    // search until another one is run.
    const PathWeb& marked = PersParent::SearchWeb();
    EXPECT_FLOAT_EQ(marked[3][0].searchDistance, 1.0f) << "straight over two nodes not in use";
    EXPECT_FLOAT_EQ(marked[3][3].searchDistance, kRoot2) << "diagonally over two";
    EXPECT_FLOAT_EQ(marked[0][1].searchDistance, 1.0f);
    EXPECT_FALSE(marked[1][0].reached) << "nodes not in use are passed, never reached";
    EXPECT_TRUE(marked[3][0].reached);
    EXPECT_FALSE(PersParent::Shared().garden.nodes[3][0].reached) << "the marks stay on the copy";
    ASSERT_EQ(probe.GetRoute().size(), 2u) << "the diagonal over the two nodes";
}

TEST_F(Route, TheCellPathRunsFromTheStartCellEvenWhenTheBackTrackEndsBesideIt)
{
    // Paths are listed as cells from start to target with both ends included, and each cell may
    // appear once, also when start and target are neighbours.
    const struct
    {
        std::vector<std::string> web;
        IPoint target;
        std::vector<IPoint> path;
    } cases[] = {
        {{"....."}, IPoint(0, 4), {IPoint(0, 0), IPoint(0, 1), IPoint(0, 2), IPoint(0, 3), IPoint(0, 4)}},
        {std::vector<std::string>(4, "...."), IPoint(3, 3), {IPoint(0, 0), IPoint(1, 1), IPoint(2, 2), IPoint(3, 3)}},
        {{".."}, IPoint(0, 1), {IPoint(0, 0), IPoint(0, 1)}},
    };
    for (const auto& c : cases) {
        // Row and column are joined into one number for the trace, so 33 means the target (3, 3).
        SCOPED_TRACE(c.target.x * 10 + c.target.y);
        SetWeb(c.web);
        Probe probe;
        probe.FindPath(WebPoint(0, 0), WebPoint(c.target.x, c.target.y));
        EXPECT_EQ(probe._foundPath, c.path);
    }
}

TEST_F(Route, TheFewestTurnsSearchKeepsToTheLengthAndTurnsItMustBeat)
{
    SetWeb(std::vector<std::string>(5, "....."));
    Probe probe;
    // This search is run for its marks: SearchFewestTurns, called directly below, follows the
    // distances it leaves on the web.
    probe.FindPath(WebPoint(0, 0), WebPoint(4, 2));
    // From (4, 2) down to (0, 0): two diagonal and two straight steps at
    // best, with at least two turns.
    const float shortest = 2.0f * kRoot2 + 2.0f;
    // The shortest length is 2 x 1.414 + 2 = 4.83. Both limits have to be beaten, not just met, so
    // 3 turns allow a path of 2 while a limit of 2 allows none.
    const struct
    {
        const char* what;
        float bestLength;
        int bestTurns;
        bool found;
    } cases[] = {
        {"fewer turns within the length", shortest + 0.1f, 3, true},
        {"no path has fewer than two turns", shortest + 0.1f, 2, false},
        {"the length must be beaten", shortest, 3, false},
    };
    for (const auto& c : cases) {
        probe._bestLength = c.bestLength;
        probe._bestTurns = c.bestTurns;
        probe._foundPath.clear();
        // The search goes backwards, so the working path begins with the target cell. It is taken
        // apart again on the way out and is empty at the end, found or not.
        probe._workingPath = {IPoint(4, 2)};
        probe.SearchFewestTurns(IPoint(0, 0), 0.0f, 0);
        EXPECT_TRUE(probe._workingPath.empty()) << c.what;
        if (!c.found) {
            EXPECT_TRUE(probe._foundPath.empty()) << c.what;
            continue;
        }
        // The first found in the order of the direction table.
        EXPECT_EQ(probe._foundPath, (std::vector<IPoint>{IPoint(4, 2), IPoint(3, 1), IPoint(2, 0), IPoint(1, 0),
                                                         IPoint(0, 0)}))
            << c.what;
        // The path bends once, at (2, 0), yet counts 2, so the count is not just the number of
        // corners. A find lowers the turns to beat but leaves the length limit as it was set.
        EXPECT_EQ(probe._bestTurns, 2) << c.what;
        EXPECT_FLOAT_EQ(probe._bestLength, shortest + 0.1f) << c.what;
    }
}

// ---- routes

void ExpectRoute(const std::vector<RoutePoint>& route, const std::vector<IPoint>& screen,
                 const std::vector<int>& arrows, const char* what)
{
    // A failed assertion leaves this helper but not the test that called it; here it also keeps
    // the loop from reading past the expected points. The last arrow is expected as -1, since no
    // segment leaves the last point.
    ASSERT_EQ(route.size(), screen.size()) << what;
    for (std::size_t k = 0; k < route.size(); ++k) {
        EXPECT_EQ(route[k].ScreenPoint(), screen[k]) << what << ", point " << k;
        EXPECT_EQ(route[k].arrow, arrows[k]) << what << ", point " << k;
    }
}

TEST_F(Route, OneNodeGivesTheStartAndTheTargetWithTheArrowOfTheirAngle)
{
    SetWeb({"."}).nodes[0][0].h = -20;
    Probe probe;
    probe.FindPath(IPoint(210, 90), IPoint(260, 130));
    const auto& route = probe.GetRoute();
    ExpectRoute(route, {IPoint(210, 90), IPoint(260, 130)}, {5, -1}, "one node");
    EXPECT_EQ(route[0].h, -20);
    // The start is shown at y = 90 and the height is -20, so the point itself lies at 90 + 20 =
    // 110.
    EXPECT_EQ(route[0].position, IPoint(210, 110)) << "the point lies under its shown point by its height";
    EXPECT_FLOAT_EQ(route[0].length, Length(IPoint(210, 90), IPoint(260, 130)));
    // The speed is the share of the segment walked in a second, not pixels: 75 pixels a second
    // over a length of about 64 gives 1.17.
    EXPECT_FLOAT_EQ(route[0].speed, 75.0f / route[0].length);
}

TEST_F(Route, AStraightDiagonalOfTenCellsIsTwoPoints)
{
    SetWeb(std::vector<std::string>(10, ".........."));
    Probe probe;
    probe.FindPath(WebPoint(0, 0), WebPoint(9, 9));
    ExpectRoute(probe.GetRoute(), {WebPoint(0, 0), WebPoint(9, 9)}, {4, -1}, "diagonal");
    // Nine steps of 20 pixels make the 180. The cells between lie on one line with one arrow, so
    // they are dropped and the segment is walked as a whole in 2.4 s.
    EXPECT_FLOAT_EQ(probe.GetRoute()[0].speed, 75.0f / 180.0f);
}

TEST_F(Route, TheDogWalksFiftyPixelsASecond)
{
    SetWeb({"."});
    Probe dog(true, PersParent::kDog);
    dog.FindPath(IPoint(200, 100), IPoint(300, 100));
    EXPECT_FLOAT_EQ(dog.GetRoute()[0].speed, 0.5f);
}

// Rows 0 to 20 in column 0, then a diagonal step to column 1 and on to row
// 40: a staircase of one step, off the straight line by half a diagonal.
std::vector<std::string> OneStepStaircase()
{
    std::vector<std::string> rows;
    // The two columns touch at one place, the diagonal from (20, 0) to (21, 1), so there is a
    // single way through and the corners are known.
    for (int i = 0; i <= 40; ++i)
        rows.push_back(i <= 20 ? ".#" : "#.");
    return rows;
}

TEST_F(Route, AStaircaseCloseToTheStraightLineIsStraightened)
{
    // Both cases use the same web at two scales. The share of the length that the corners lie off
    // the line is the same in both, so the distance in pixels is what decides.
    struct Case
    {
        const char* what;
        int spacing;
        std::vector<IPoint> screen;
        std::vector<int> arrows;
    } cases[] = {
        // About 4 pixels and under 5 percent off the line.
        {"nodes 3 pixels apart", 3, {WebPoint(0, 0, 3), WebPoint(40, 1, 3)}, {5, -1}},
        // About 14 pixels off: the corners stay.
        {"nodes 10 pixels apart",
         10,
         {WebPoint(0, 0), WebPoint(20, 0), WebPoint(21, 1), WebPoint(40, 1)},
         {5, 4, 5, -1}},
    };
    for (const Case& c : cases) {
        // The spacing has to be the same here and in the points below, or they would not fall on
        // the nodes meant.
        SetWeb(OneStepStaircase(), true, c.spacing);
        Probe probe;
        probe.FindPath(WebPoint(0, 0, c.spacing), WebPoint(40, 1, c.spacing));
        ExpectRoute(probe.GetRoute(), c.screen, c.arrows, c.what);
    }
}

// Rows 0 and 1 walled off from rows 3 and 4.
const std::vector<std::string> kWalled = {".....", ".....", "#####", ".....", "....."};

TEST_F(Route, AnUnreachableTargetIsWalkedToFromTheReachedNodeNearestIt)
{
    // The wall fills the whole of row 2, so the fill from (0, 0) covers rows 0 and 1 and cannot
    // mark the target.
    SetWeb(kWalled);
    Probe probe;
    probe.FindPath(WebPoint(0, 0), WebPoint(4, 4));
    // Along row 0 to the corner before (1, 4), the reached node nearest the
    // target, then straight off the web to the target.
    ExpectRoute(probe.GetRoute(), {WebPoint(0, 0), WebPoint(0, 3), WebPoint(4, 4)}, {3, 5, -1}, "walled off");
}

TEST_F(Route, ADirectWalkKeepsTheTwoSnappedNodesOnly)
{
    PersParent::SceneWeb& web = SetWeb(kWalled);
    web.nodes[0][0].h = -10;
    web.nodes[4][0].h = -20;
    Probe probe;
    probe.SetDirectWalk(true);
    // The heights are taken off the nodes' points because FindPath is given shown points, and a
    // node with h = -10 is shown 10 pixels higher.
    const IPoint from = WebPoint(0, 0) - IPoint(0, 10);
    const IPoint to = WebPoint(4, 0) - IPoint(0, 20);
    probe.FindPath(from, to);
    const auto& route = probe.GetRoute();
    // The line crosses the blocked row 2: a direct walk does not look at what lies between its two
    // nodes.
    ExpectRoute(route, {from, to}, {PersParent::ArrowOfSegment(from, to), -1}, "direct");
    EXPECT_EQ(route[0].h, -10);
    EXPECT_EQ(route[1].h, -20);
}

TEST_F(Route, AZeroLengthSegmentGetsSpeedTenAndTheNextArrow)
{
    // Node 2 is shown at the start point, 30 pixels up: the route's point
    // where the height changes lies on the start.
    PersParent::SceneWeb& web = SetWeb({".", ".", ".", "."});
    // The nodes are placed by hand. Node 2 is shown at 120 - 30 = 90, exactly the start, and node
    // 3 at 140 - 30 = 110, the target.
    web.nodes[0][0] = Node(90, 90, true);
    web.nodes[1][0] = Node(95, 95, true);
    web.nodes[2][0] = Node(90, 120, true, false, -30);
    web.nodes[3][0] = Node(110, 140, true, false, -30);
    Probe probe;
    probe.FindPath(IPoint(90, 90), IPoint(110, 110));
    const auto& route = probe.GetRoute();
    ExpectRoute(route, {IPoint(90, 90), IPoint(90, 90), IPoint(110, 110)}, {5, 5, -1}, "height step");
    // Dividing 75 by a length of zero is avoided with a fixed speed of 10, which passes the
    // segment in a tenth of a second. With no direction of its own it takes the next one's: (20,
    // 20) is 45 degrees, arrow 5.
    EXPECT_EQ(route[0].speed, 10.0f);
    EXPECT_FLOAT_EQ(route[1].speed, 75.0f / Length(IPoint(90, 90), IPoint(110, 110)));
    EXPECT_EQ(route[1].h, -30);
}

TEST_F(Route, WithNothingToStandOnTheWalkGoesStraightToTheTarget)
{
    // The three ways a web can offer no place to stand: no rows, rows that are empty, and nodes
    // that are all blocked. Code that takes the first node for granted would fail on the first
    // two.
    const struct
    {
        const char* what;
        std::vector<std::string> rows;
    } cases[] = {
        {"no web", {}},
        {"rows without nodes", {"", ""}},
        {"no walkable node", {"###", "###"}},
    };
    for (const auto& c : cases) {
        SetWeb(c.rows);
        Probe probe;
        probe.FindPath(IPoint(100, 200), IPoint(300, 200));
        // The line runs level to the right, so its angle is 0 and its arrow 6. The route is still
        // two points, so the callers need no special case.
        ExpectRoute(probe.GetRoute(), {IPoint(100, 200), IPoint(300, 200)}, {6, -1}, c.what);
        EXPECT_FLOAT_EQ(probe.GetRoute()[0].speed, 75.0f / 200.0f) << c.what;
    }
}

TEST_F(Route, AStartTheWalkerMayNotStandOnEndsTheWalkBack)
{
    // The hen starts on a people's node and reaches its own nodes over one
    // not in use; the nearest node of the two hens' nodes leads back.
    SetWeb({"p", "o", "h", "h"});
    Probe hen(true, PersParent::kHens);
    hen.FindPath(WebPoint(0, 0), WebPoint(3, 0));
    const auto& route = hen.GetRoute();
    // Just the two ends are fixed by this test; how many points lie between them is left open, but
    // at least two are needed for front and back to differ.
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front().ScreenPoint(), WebPoint(0, 0));
    EXPECT_EQ(route.back().ScreenPoint(), WebPoint(3, 0));
}

TEST_F(Route, TheHallsPurchaseMapsChangeTheWebForTheNextSearch)
{
    SetWeb({".....", ".....", "....."}, false);
    // The rectangle covers column 2 over all three rows, so once it is applied no way is left from
    // the left side to the right.
    PersParent::Shared().hallWalkMaps = {{"Kamin", {{IRect(0, 2, 3, 1), false, 0, -1}}}};
    Probe probe(false);
    // The search is made before the map is applied to the hall's web, so this route is the old
    // one, while the node checked below is already blocked.
    probe.FindPath(WebPoint(1, 0), WebPoint(1, 4));
    EXPECT_EQ(probe.GetRoute().size(), 2u) << "this search still crosses column 2";
    EXPECT_FALSE(PersParent::Shared().hall.nodes[1][2].walkable);
    // The same walk again: each search starts from a copy of the hall's web as it then is, which
    // now has the blocked column.
    probe.FindPath(WebPoint(1, 0), WebPoint(1, 4));
    EXPECT_FALSE(PersParent::SearchWeb()[1][2].reached) << "the next one finds it blocked";
}

} // namespace
