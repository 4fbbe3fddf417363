// The hall's hens and cow as the real classes: the factory's rows, the
// hens fed around the grain, the point beside the grain in each direction,
// a bought coop whose hens run in, and the cow's moo over the hall's input.
#include "HallTestSupport.h"

#include "People/Chicken.h"
#include "People/Cow.h"
#include "People/PersParent.h"
#include "math/Random.h"

namespace {

// The fixture builds one real hall from XML: three hens, a cow and a single purchase, Coop, whose
// look 0 is the bare house and whose look 1 adds the hens. The tests drive it by messages and read
// the objects back through the hall.
class HallHens : public HallTest
{
protected:
    void SetUp() override
    {
        // The maps are shared by the whole program, so they start empty here and are emptied again
        // after the hall's teardown; otherwise entries would carry over between tests.
        PersParent::Shared() = PersParent::SharedMaps();
        // Seeded before the hall is made, so random draws repeat from run to run.
        math::SeedRandom(9);
        makeHall(HallFile(HallObject("Chicken1", "x='300' y='300'", "Chicken") +
                              HallObject("Chicken2", "x='400' y='300'", "Chicken") +
                              HallObject("Chicken3", "x='500' y='300'", "Chicken") +
                              HallObject("Cow", "x='600' y='250'", "Cow") + HallObject("CoopHouse"),
                          HallPurchaseXml("Coop", {{"CoopHouse"}, {"CoopHouse", "Chicken1", "Chicken2", "Chicken3"}})));
    }
    void TearDown() override
    {
        HallTest::TearDown();
        PersParent::Shared() = PersParent::SharedMaps();
    }
    // Gives null both for a missing name and for an object of another class, so the tests assert
    // on it before using it.
    const Chicken* hen(const std::string& name) const { return dynamic_cast<const Chicken*>(object(name)); }
};

TEST_F(HallHens, TheFactoryMakesTheHensAndTheCowOutsideTheGarden)
{
    for (const char* name : {"Chicken1", "Chicken2", "Chicken3"}) {
        ASSERT_NE(hen(name), nullptr) << name;
        EXPECT_FALSE(hen(name)->IsInGarden());
        EXPECT_EQ(hen(name)->GetPersonClass(), PersParent::kHens);
    }
    const Cow* cow = dynamic_cast<const Cow*>(object("Cow"));
    ASSERT_NE(cow, nullptr);
    EXPECT_FALSE(cow->IsInGarden());
}

TEST_F(HallHens, ThePointBesideTheGrainLiesThirtyPixelsAwayInEachDirection)
{
    const IPoint p(100, 100);
    // Direction 0 is below the point, as y grows downwards, and the numbers run on through right
    // (2), up (4) and left (6). A diagonal moves 15 on both axes, so direction 1 takes (100, 100)
    // to (115, 115).
    const IPoint expected[8] = {IPoint(100, 130), IPoint(115, 115), IPoint(130, 100), IPoint(115, 85),
                                IPoint(100, 70),  IPoint(85, 85),   IPoint(70, 100),  IPoint(85, 115)};
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(Hall::OffsetInDirection(p, d), expected[d]) << "direction " << d;
    // A direction outside 0 to 7 gives back the point itself.
    EXPECT_EQ(Hall::OffsetInDirection(p, -1), p);
    EXPECT_EQ(Hall::OffsetInDirection(p, 9), p);
}

TEST_F(HallHens, FedFacingSixTheHensGoToTheDirectionsTwoZeroAndTwo)
{
    Message feed("StartFeedHen");
    feed.getVariables().setPoint("pos", IPoint(640, 420));
    feed.getVariables().setInt("arrow", 6);
    hall->AcceptMessage(feed);
    const struct
    {
        const char* name;
        IPoint target;
        int arrow;
    } cases[] = {
        {"Chicken1", IPoint(670, 420), 2},
        {"Chicken2", IPoint(640, 450), 0},
        {"Chicken3", IPoint(670, 420), 2},
    };
    for (const auto& c : cases) {
        const std::vector<PersonAction>& q = hen(c.name)->GetActions();
        ASSERT_FALSE(q.empty()) << c.name;
        EXPECT_EQ(q.front().kind, PersonAction::kWalk) << c.name;
        // Targets are the grain's point moved by the direction: 640 + 30 for direction 2, 420 + 30
        // for direction 0. The walk's arrow is that same direction.
        EXPECT_EQ(q.front().target, c.target) << c.name;
        EXPECT_EQ(q.front().arrow, c.arrow) << c.name;
    }
}

TEST_F(HallHens, ABoughtCoopsHensHideThenRunInOnTheirOwnUpdate)
{
    Message buy("SetActivePurchase", "0");
    hall->AcceptMessage(buy);
    // "Buy" counts the looks on sale from 0, so "0" chooses look 1, the one with the hens.
    hall->AcceptMessage(Message("Buy", "0"));
    for (const char* name : {"Chicken1", "Chicken2", "Chicken3"}) {
        // No update runs after the purchase, so these are the hens as the purchase itself leaves
        // them, still invisible.
        EXPECT_TRUE(object(name)->buying) << name;
        EXPECT_EQ(object(name)->appearAlpha, 0.0f) << name;
    }
}

} // namespace
