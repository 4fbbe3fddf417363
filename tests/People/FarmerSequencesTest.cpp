// The farmer's short sequences: the greeting at a stay point, random walks,
// the house and the newspaper.
#include "FarmerQueueSupport.h"
#include "People/MessageValues.h"
#include "math/Random.h"

namespace {

// A stay point of the settings: its name, who greets and where the farmer
// stands.
std::string StayPointXml(const std::string& name, const std::string& person, int x)
{
    // Just the name, the person and the farmer's x vary. The other places and arrows are fixed and
    // differ from each other, so a value read from the wrong element would show in the checks.
    return "<Point namePoint='" + name + "' person='" + person + "' tree='Oak' firstVertex='3'><PosRadur x='" +
           std::to_string(x) + "' y='40' arrow='2'/><PosDog x='1' y='2' arrow='3'/><PosTom x='5' y='6' arrow='7'/>"
           "</Point>";
}

class FarmerSequences : public FarmerInHall
{
protected:
    void SetUp() override
    {
        FarmerInHall::SetUp();
        // A fixed seed makes the random choices the same on each run.
        math::SeedRandom(11);
    }
    // The farmer anew with these stay points.
    void withStayPoints(const std::string& points)
    {
        // The settings are read when a farmer is made, so the old one goes, the file is written,
        // and then the new one is made. His queue is emptied so that the next action in it is the
        // one the test asked for.
        farmer.reset();
        writeSettings(FarmerSettingsXml({{"StayPoint", points}}));
        farmer = std::make_unique<Farmer>(false);
        farmer->_actions.clear();
    }
    // The greeting's message, or an empty one when none was queued.
    Message hello() const
    {
        // Anything but one action with one start message gives an empty message, so a greeting
        // that was not queued as expected fails the caller's check instead of reading past the
        // end.
        if (farmer->_actions.size() != 1 || farmer->_actions[0].startMessages.size() != 1)
            return Message();
        return farmer->_actions[0].startMessages[0].message;
    }
};

TEST_F(FarmerSequences, TheGreetingCarriesTheStayPointAndTheLaterOfTwoNamesWins)
{
    // Barn stands in the list twice, with Radur at 100 and Tom at 300. The values below must all
    // come from the second entry, none mixed in from the first.
    withStayPoints(StayPointXml("Barn", "Radur", 100) + StayPointXml("Porch", "Radur", 200) +
                   StayPointXml("Barn", "Tom", 300));
    farmer->GoToStayPoint("Barn");
    // The greeting is a short wait whose start message carries the whole stay point.
    EXPECT_EQ(queue(), std::vector<std::string>{"wait 0.5"});
    const Message m = hello();
    ASSERT_TRUE(m.is("StartHelloPlayer"));
    EXPECT_EQ(MessageValues::String(m, "person"), "Tom");
    EXPECT_EQ(MessageValues::String(m, "tree"), "Oak");
    EXPECT_EQ(MessageValues::Int(m, "firstVertex"), 3);
    EXPECT_EQ(MessageValues::Point(m, "posRadur"), IPoint(300, 40));
    EXPECT_EQ(MessageValues::Int(m, "arrowRadur"), 2);
    EXPECT_EQ(MessageValues::Point(m, "posDog"), IPoint(1, 2));
    EXPECT_EQ(MessageValues::Int(m, "arrowDog"), 3);
    EXPECT_EQ(MessageValues::Point(m, "posTom"), IPoint(5, 6));
    EXPECT_EQ(MessageValues::Int(m, "arrowTom"), 7);
}

TEST_F(FarmerSequences, WithoutAKennelNoDogGreetsNeitherByChanceNorByName)
{
    // Points A and C name a dog among those who greet, and there is no kennel here, so B is the
    // one point left to choose.
    withStayPoints(StayPointXml("A", "Tom_Dog", 100) + StayPointXml("B", "Radur", 200) +
                   StayPointXml("C", "Radur_Dog", 300));
    // An empty name asks for a choice by chance. Forty draws make it very unlikely that a dog's
    // point still in the running would go unseen.
    for (int n = 0; n < 40; ++n) {
        farmer->_actions.clear();
        farmer->GoToStayPoint("");
        ASSERT_EQ(MessageValues::String(hello(), "person"), "Radur");
    }
    // Asked for by name, the dog's point is dropped quietly: nothing is queued and no assertion is
    // raised, unlike a name that is not in the list.
    farmer->_actions.clear();
    farmer->GoToStayPoint("C");
    EXPECT_TRUE(farmer->_actions.empty());
    EXPECT_EQ(assertions(), 0);
}

TEST_F(FarmerSequences, AStayPointThatIsNotThereIsReportedAndQueuesNothing)
{
    // The cases are a name not in the list, a choice by chance from an empty list, and a choice by
    // chance when the one point needs a dog.
    const struct
    {
        std::string points;
        std::string name;
    } cases[] = {
        {StayPointXml("Barn", "Radur", 100), "Attic"},
        {"", ""},
        {StayPointXml("A", "Tom_Dog", 100), ""},
    };
    for (const auto& c : cases) {
        withStayPoints(c.points);
        // The count is taken after the farmer is made anew, so just the assertion raised by
        // GoToStayPoint is measured.
        const int before = assertions();
        farmer->GoToStayPoint(c.name);
        EXPECT_TRUE(farmer->_actions.empty()) << c.name;
        EXPECT_EQ(assertions(), before + 1) << c.name;
    }
    EXPECT_TRUE(logHas("Radur hasn't such stay point: Attic"));
}

TEST_F(FarmerSequences, NoRandomWalksQueueNothingAndAnswerTrue)
{
    EXPECT_TRUE(farmer->StartBehaviour(0, "Hi"));
    EXPECT_TRUE(farmer->_actions.empty());
    // Actions other than walks may be queued too. Each of those must last at least three seconds
    // and say the phrase, and the walks alone must come to the number asked for.
    EXPECT_TRUE(farmer->StartBehaviour(3, "Hi"));
    int walks = 0;
    for (const PersonAction& a : farmer->_actions) {
        if (a.kind == PersonAction::kWalk) {
            ++walks;
            EXPECT_EQ(DescribeMessages(a.startMessages), std::vector<std::string>{"SetBehaviour/RandomWalking"});
        } else {
            EXPECT_GE(a.time, 3.0f);
            EXPECT_EQ(DescribeMessages(a.startMessages), std::vector<std::string>{"TalkPhrase/Hi"});
        }
    }
    EXPECT_EQ(walks, 3);
}

TEST_F(FarmerSequences, InTheHouseTheWindowIsLitForAllButTheLastHalfSecond)
{
    // The script function keeps its argument, so the test can see what the farmer passed to it.
    Core::DoString("afterAction = '' function LP_AfterAction(what) afterAction = what end");
    // This wait is there to be thrown away: the queue checked below no longer holds it.
    farmer->Wait(5.0f);
    farmer->GoInHouse(3.0f);
    EXPECT_EQ(farmer->GetPos(), IPoint(512, 722));
    // The last half second is split off so that a message can put the light out before he leaves:
    // 3 - 0.5 = 2.5 lit, then 0.5 dark.
    EXPECT_EQ(queue(), (std::vector<std::string>{"wait 2.5", "wait 0.5"}));
    EXPECT_EQ(DescribeMessages(farmer->_actions[0].startMessages), std::vector<std::string>{"LightOnWindow"});
    EXPECT_EQ(DescribeMessages(farmer->_actions[1].startMessages), std::vector<std::string>{"LightOffWindow"});
    // No update has run, so the script was called by GoInHouse itself and not when the waits
    // ended.
    EXPECT_EQ(LuaGlobal<std::string>("afterAction"), "House");
}

TEST_F(FarmerSequences, TheNewspaperIsTakenUpAndReadAtItsStand)
{
    farmer->StartNewspaper();
    EXPECT_EQ(farmer->_behaviourName, "Newspaper");
    EXPECT_EQ(farmer->GetPos(), IPoint(522, 321));
    // The first four animations take the newspaper up, and the last two entries are the reading
    // proper, which ReadNewspaperStay queues by itself further down.
    EXPECT_EQ(queue(), (std::vector<std::string>{"ToHandUp1", "HandUp x2", "ToHandUp back", "TakeNewspaperStay",
                                                 "ReadNewspaperStay x10", "wait 1000"}));
    ASSERT_EQ(farmer->_actions[0].timedMessages.size(), 1u);
    const std::string said = farmer->_actions[0].timedMessages[0].message.getData();
    // Either of the two texts is accepted, since the test does not fix which one he says.
    EXPECT_TRUE(said == "RadurNewspaper1" || said == "RadurNewspaper2") << said;

    farmer->_actions.clear();
    // The name is reset so that the next check proves that ReadNewspaperStay sets it without
    // StartNewspaper.
    farmer->_behaviourName = "None";
    farmer->ReadNewspaperStay();
    EXPECT_EQ(farmer->_behaviourName, "Newspaper");
    EXPECT_EQ(queue(), (std::vector<std::string>{"ReadNewspaperStay x10", "wait 1000"}));
}

} // namespace
