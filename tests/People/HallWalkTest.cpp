// A person of the hall walks to the hall's named places: the point and the
// facing come from the hall, for a walk to the nearest point of a set the
// one nearest to where the walk starts; without a hall nothing is queued.
#include "PeopleTestSupport.h"

#include "Hall/Hall.h"

namespace {

using HallWalk = PersonTest;

TEST_F(HallWalk, APersonWalksToTheHallsPlaceAndFacesItsArrow)
{
    // The files are written before the hall is made, while the first walk below still runs without
    // one.
    maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
    maps->write("Hall_Positions.xml", "<Positions><Position name='Table'><Variant progress='0'>"
                                      "<Points name='Sit'><Point x='10' y='20' arrow='3'/></Points>"
                                      "</Variant></Position></Positions>");
    maps->write("Hall_Purchases.xml", "<Hall><Objects/><Purchases/></Hall>");
    Probe probe(false);
    probe.WalkToObject("Table", "Sit", -1, 1.0f);
    EXPECT_TRUE(probe.GetActions().empty()) << "no hall, no place";

    // Only the hall's existence differs from the call above. The arrow -1 leaves the facing to the
    // point, so its own arrow 3 comes back.
    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    probe.WalkToObject("Table", "Sit", -1, 1.0f);
    ASSERT_FALSE(probe.GetActions().empty());
    EXPECT_EQ(probe.GetActions().back().target, IPoint(10, 20));
    EXPECT_EQ(probe.GetActions().back().arrow, 3);
    probe.WalkToObject("Table", "Sit", 6, 1.0f);
    EXPECT_EQ(probe.GetActions().back().arrow, 6) << "the caller's arrow wins";
}

// Four points of the set "Sit" on the corners of a 5 x 5 hall web, each
// with its own arrow, listed with the tie's winner first.
class NearestHallWalk : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        std::string points;
        for (const auto& corner : kCorners)
            points += "<Point x='" + std::to_string(corner.at.x) + "' y='" + std::to_string(corner.at.y) +
                      "' arrow='" + std::to_string(corner.arrow) + "'/>";
        maps->write("Hall_Positions.xml", "<Positions><Position name='Table'><Variant progress='0'><Points name='Sit'>" +
                                              points + "</Points><Points name='None'/></Variant></Position></Positions>");
        maps->write("Hall_Purchases.xml", "<Hall><Objects/><Purchases/></Hall>");
        hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
        // The web comes after the hall, and it is open everywhere, so nothing but distance decides
        // which corner a walk picks.
        SetWeb({".....", ".....", ".....", ".....", "....."}, false);
    }
    void TearDown() override
    {
        // The hall was built on the fixture's files, so it goes before the base takes the fixture
        // down.
        hall.reset();
        PersonTest::TearDown();
    }

    struct Corner
    {
        IPoint at;
        int arrow;
    };
    // The order matters for ties: from the centre cell (2, 2) each corner is equally far, and the
    // walk must take entry 0, the corner (0, 0) with arrow 2.
    const Corner kCorners[4] = {{WebPoint(0, 0), 2}, {WebPoint(4, 4), 6}, {WebPoint(0, 4), 3}, {WebPoint(4, 0), 7}};
    std::unique_ptr<Hall> hall;
};

// Each start lies closest to one corner; from cell (1, 3), for example, the corner (0, 4) is one
// cell off on both axes, so entry 2 wins and the person ends there with arrow 3.
TEST_F(NearestHallWalk, TheWalkGoesToThePointNearestToWhereItStartsAndFacesItsArrow)
{
    const struct
    {
        const char* what;
        IPoint from;
        std::size_t corner;
    } cases[] = {
        {"near the first", WebPoint(1, 1), 0},  {"near the second", WebPoint(3, 3), 1},
        {"near the third", WebPoint(1, 3), 2},  {"near the fourth", WebPoint(3, 0), 3},
        {"as far from all: the first listed", WebPoint(2, 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe(false);
        probe.x = float(c.from.x);
        probe.y = float(c.from.y);
        probe.WalkToNearObject("Table", "Sit", -1, 1.0f);
        // Queued behind the walk, this wait outlasts the 5 seconds run below, so the queue is not
        // empty when position and arrow are read.
        probe.Wait(100.0f);
        probe.RunFor(5.0f);
        EXPECT_EQ(probe.GetPos(), kCorners[c.corner].at);
        EXPECT_EQ(probe.GetArrow(), kCorners[c.corner].arrow);
    }
}

// The message as the walk's start delivers it, sent before the walk starts.
Message NearPoint(const std::string& position, const std::string& set)
{
    // The two variable names are the keys the person reads the hall position and the point set by.
    Message near("GoToNearPoint");
    near.getVariables().setString("namePurchase", position);
    near.getVariables().setString("namePoint", set);
    return near;
}

// The message rewrites the action at the head of the queue. With no point to be found, the target
// (4, 4) and arrow 5 queued below give way to the default (417, 256) and arrow 0, and the log
// tells a missing set from a missing position. A run stays as it was queued.
TEST_F(NearestHallWalk, APositionWithoutPointsGivesTheHallsDefaultAndOnlyAWalkIsTurned)
{
    const struct
    {
        const char* what;
        const char* position;
        const char* set;
        int kind;
        IPoint target;
        int arrow;
        const char* reported;
    } cases[] = {
        {"a set without points", "Table", "None", PersonAction::kWalk, IPoint(417, 256), 0,
         "No any point in vevez position Table namePoints: None"},
        {"a position the file lacks", "Bench", "Sit", PersonAction::kWalk, IPoint(417, 256), 0,
         "No vevez position with name = Bench"},
        {"a run keeps its target", "Table", "Sit", PersonAction::kRun, WebPoint(4, 4), 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe(false);
        probe.WalkTo(WebPoint(4, 4).x, WebPoint(4, 4).y, 5, 1.0f);
        // The action is queued as a walk and only its kind is changed, so target and arrow are the
        // same in each case and the kind alone decides whether the message applies.
        probe.actions().back().kind = c.kind;
        probe.AcceptMessage(NearPoint(c.position, c.set));
        EXPECT_EQ(probe.actions().front().target, c.target);
        EXPECT_EQ(probe.actions().front().arrow, c.arrow);
        // A null text means the case expects no particular report, and the log is not looked at.
        if (c.reported) {
            EXPECT_NE(log->logged().find(c.reported), std::string::npos) << log->logged();
        }
    }
}

} // namespace
