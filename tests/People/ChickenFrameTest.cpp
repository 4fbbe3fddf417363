// The hen's frame: the hover box on its feet and the pause after a taken
// click, the clicks refused on the roost, in flight and while arriving; the
// roost with the flight down; the arrival after a purchase with the gates it
// opens; and the settings it reads or lacks.
#include <cmath>

#include "ChickenTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// Builds hens in chosen states, mostly by writing their fields, then moves time on by hand and
// checks the fields, queue, sounds and messages that result. Hover and click belong together: a
// press is taken only after a pointer move has marked the hen. Sitting leads through the roost
// into a flight that one more step ends, and buying leads from hiding into a run past the run
// points. Stopped sounds and a fixed random seed at the start keep tests independent of what ran
// before them.
class ChickenFrame : public ChickenTest
{
public:
    // The animations' frames reach only a device that exists.
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    // The base goes first, because it writes the settings and the web that hens built in the tests
    // depend on.
    void SetUp() override
    {
        ChickenTest::SetUp();
        ASSERT_TRUE(RegisterTone("ChickenActive", 20.0));
        // Voices left sounding would be added to the counts that the click test compares with 1.
        MM::Manager::Instance().Stop();
        // Landing points and start positions vary, so a fixed seed keeps a run repeatable.
        math::SeedRandom(5);
    }
    void TearDown() override
    {
        // Sounds stop before the base takes its own set-up apart.
        MM::Manager::Instance().Stop();
        ChickenTest::TearDown();
    }
    // The move has to come first, since it is what refreshes both marks. A false result means that
    // at least one of them is off.
    static bool Hovered(Chicken& hen, const IPoint& p)
    {
        hen.MouseMove(p);
        return hen.IsUnderMouse() && hen.highlighted;
    }
    // Within the last step of a flight to one of the landing points.
    static bool NearLanding(const TestChicken& hen)
    {
        // The window in y is one-sided because the arc runs above the line to the landing point: a
        // flight that stops a little short leaves her over the point, not under it.
        for (const FPoint& land : hen._landPoints)
            if (std::abs(hen.x - land.x) < 2.0f && hen.y >= land.y && hen.y < land.y + 20.0f)
                return true;
        return false;
    }
    // Every stay animation a hen plays, `frames` long at eight a second.
    static void GivePictures(TestChicken& hen, int frames)
    {
        // One picture serves all forty keys, eight names with the digits 0 to 4. With `frames` at
        // 4 an animation lasts half a second, which is four updates of 0.125 s.
        auto picture = OneColour("hen-" + std::to_string(frames), 120, 2, 8, frames);
        for (const char* name : {"Chicken_Look", "Chicken_Jump", "Chicken_Eat", "Chicken_StartEat", "Chicken_Clean",
                                 "Chicken_Roet", "Chicken_Sit", "Chicken_Fly"})
            for (int d = 0; d < 5; ++d)
                hen._animations[name + std::to_string(d)] = picture;
    }
};

TEST_F(ChickenFrame, ThePointerIsOverTheHenInItsBoxOnItsFeetOnceASecondHasPassed)
{
    TestChicken hen; // at (400, 300)
    EXPECT_FALSE(Hovered(hen, IPoint(400, 320))) << "the first second after she is made";
    // Writing the timer gets past the first second without an update, which might move her away
    // from the (400, 300) the cases are measured from.
    hen._clickTimer = 1.5f;
    // The cases lie in close pairs about the edges, with y growing up the screen: x 361 is in and
    // 360 out, y 301 is in and 300 out, y 339 is in and 340 out.
    const struct
    {
        IPoint p;
        bool over;
        const char* what;
    } cases[] = {
        {IPoint(361, 339), true, "39 left, 39 up the screen"},
        {IPoint(439, 301), true, "39 right, 1 up"},
        {IPoint(400, 340), false, "40 up"},
        {IPoint(400, 300), false, "level with the feet"},
        {IPoint(360, 320), false, "40 left"},
        {IPoint(400, 299), false, "below the feet"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hovered(hen, c.p), c.over) << c.what;
}

TEST_F(ChickenFrame, ATakenClickJumpsWithItsSoundAndTheNextWaitsASecond)
{
    TestChicken hen;
    hen._clickTimer = 2.0f;
    // Over her feet wherever her behaviours take her.
    const auto over = [&hen] { return IPoint(static_cast<int>(hen.x), static_cast<int>(hen.y) + 20); };
    ASSERT_TRUE(Hovered(hen, over()));
    // Gives her something to do, so that the queue check after the click shows it was replaced and
    // not added to.
    hen.RunEat(500, 300, 2);
    EXPECT_TRUE(hen.MouseDown(over()));
    EXPECT_EQ(hen.queue(), (std::vector<std::string>{"7:Chicken_Jump"})) << "what she did is dropped";
    EXPECT_EQ(MM::Manager::Instance().voiceCountOf("ChickenActive"), 1);
    // The taken click also ended the hover, so a press needs a new move before it can count.
    EXPECT_FALSE(hen.MouseDown(over())) << "a second press without a move";
    EXPECT_FALSE(Hovered(hen, over())) << "right after the click";
    hen.RunFor(0.875f);
    EXPECT_FALSE(Hovered(hen, over())) << "within the second";
    // Together with the 0.875 s before it this makes 1.125 s, just past the pause.
    hen.RunFor(0.25f);
    EXPECT_TRUE(Hovered(hen, over()));
    EXPECT_TRUE(hen.MouseDown(over()));
}

TEST_F(ChickenFrame, NoClickIsTakenOnTheRoostInTheFlightDownOrWhileArriving)
{
    const IPoint roost(700, 500);
    TestChicken sitting;
    // Well beyond the one-second pause, so a refused click can only come from what she is doing.
    sitting._clickTimer = 5.0f;
    sitting.SitOnRoost(10.0f, 0);
    // The hover is asserted before the press, because a pointer that missed her would be refused
    // as well and prove nothing.
    ASSERT_TRUE(Hovered(sitting, roost + IPoint(0, 10)));
    EXPECT_FALSE(sitting.MouseDown(roost + IPoint(0, 10))) << "on the roost";
    sitting.FlyDown();
    // Half of the 0.8 s flight, so she is in the air when the press comes.
    sitting.UpdateFlight(0.4f);
    const IPoint flying(static_cast<int>(sitting.x), static_cast<int>(sitting.y) + 10);
    ASSERT_TRUE(Hovered(sitting, flying));
    EXPECT_FALSE(sitting.MouseDown(flying)) << "flying down";

    TestChicken arriving;
    arriving._clickTimer = 5.0f;
    arriving._enteringCoop = true;
    ASSERT_TRUE(Hovered(arriving, IPoint(400, 320)));
    EXPECT_FALSE(arriving.MouseDown(IPoint(400, 320)));
}

TEST_F(ChickenFrame, SittingForNoTimeThePlaysItsSitOnceThenFliesDownToItsLandingPoint)
{
    TestChicken hen;
    GivePictures(hen, 4);
    Message sit("SitOnRoost");
    sit.getVariables().setFloat("SitTime", 0.0f);
    sit.getVariables().setInt("SitPos", 1);
    hen.AcceptMessage(sit);
    EXPECT_EQ(hen.GetPos(), IPoint(760, 520)) << "put on roost 1 at once";
    EXPECT_TRUE(hen._onRoost);
    EXPECT_EQ(hen._baseYBound, -500.0f);
    ASSERT_EQ(hen.queue(), (std::vector<std::string>{"7:Chicken_Sit"}));

    std::vector<std::string> shown;
    // Forty updates are five seconds, ample for a sit of 0.5 s and a flight of 0.8 s; the limit
    // only keeps a hen that never lands from looping forever.
    for (int frame = 0; frame < 40 && (hen._onRoost || hen._flying); ++frame) {
        hen.Update(0.125f);
        // Cuts off the direction digit, so that "Chicken_Fly" is matched whichever way she faces.
        // Only changes of name are kept, which turns many frames into a short list of phases.
        const std::string base = hen._currentAnim.substr(0, hen._currentAnim.size() - 1);
        if (shown.empty() || shown.back() != base)
            shown.push_back(base);
    }
    // Must be an assertion that stops the test, since the next lines index the first two entries.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Chicken_Sit");
    EXPECT_EQ(shown[1], "Chicken_Fly") << "one sit, then the flight";
    EXPECT_FALSE(hen._onRoost);
    EXPECT_FALSE(hen._flying);
    // The last step of the flight stays: short of the end of its arc.
    EXPECT_TRUE(NearLanding(hen)) << hen.x << "," << hen.y;
    EXPECT_EQ(hen._baseYBound, 40.0f) << "her own depth back";
}

TEST_F(ChickenFrame, TheFlightTakesEightTenthsOfASecondOnAnArcAboveTheLine)
{
    TestChicken hen;
    hen.SitOnRoost(10.0f, 0);
    hen.FlyDown();
    // Read from the hen because either landing point may be chosen; the expected positions are
    // worked out from it.
    const FPoint land = hen._flyEnd;
    EXPECT_TRUE(land.x == 650.0f || land.x == 690.0f);
    hen.UpdateFlight(0.4f); // t 0.5, eased to 0.75, the arc at its top
    // For the landing point (650, 400) this gives x = 700 - 37.5 = 662.5 and y = 500 - 75 + 70 =
    // 495.
    EXPECT_NEAR(hen.x, 700.0f + 0.75f * (land.x - 700.0f), 0.01f);
    EXPECT_NEAR(hen.y, 500.0f + 0.75f * (land.y - 500.0f) + 70.0f, 0.01f);
    EXPECT_TRUE(hen._flying);
    hen.UpdateFlight(0.399f);
    EXPECT_TRUE(hen._flying) << "just before 0.8 s";
    EXPECT_TRUE(hen._onRoost) << "the roosting lasts until she lands";
    const FPoint last(hen.x, hen.y);
    // Brings the flight to 0.801 s. The step that passes the end only closes the flight and does
    // not move her, hence the comparison with the position before it.
    hen.UpdateFlight(0.002f);
    EXPECT_FALSE(hen._flying);
    EXPECT_FALSE(hen._onRoost);
    EXPECT_EQ(hen._arrow, 1);
    EXPECT_EQ(hen.x, last.x) << "the last step's position stays";
    EXPECT_EQ(hen.y, last.y);
}

TEST_F(ChickenFrame, ASecondSitWhileSittingReturnsToTheRoostsDepthWhichTheGroundMakesZero)
{
    TestChicken hen;
    hen.SitOnRoost(5.0f, 0);
    EXPECT_EQ(hen._savedYBound, 40.0f);
    // Each sit saves the depth she has at that moment. The first saved her own 40 and set -500, so
    // the second finds -500 to save.
    hen.SitOnRoost(5.0f, 1);
    EXPECT_EQ(hen._savedYBound, -500.0f) << "the depth she returns to is the roost's";
    hen.FlyDown();
    hen.UpdateFlight(1.0f);
    EXPECT_FALSE(hen._onRoost);
    EXPECT_EQ(hen._baseYBound, -500.0f);
    // No time passes, yet the frame's work is still done, and that is where the depth is raised to
    // 0.
    hen.Update(0.0f);
    EXPECT_EQ(hen._baseYBound, 0.0f) << "off the roost no depth below 0";
}

TEST_F(ChickenFrame, ARoostSheLacksOrNoLandingPointLeavesHerWhereSheIsLogged)
{
    TestChicken hen;
    hen.RunEat(500, 300, 2);
    const std::vector<std::string> busy = hen.queue();
    // With two roosts the valid positions are 0 and 1, so these are the first one past the end and
    // one below the start.
    for (int roost : {2, -1}) {
        Message sit("SitOnRoost");
        sit.getVariables().setFloat("SitTime", 3.0f);
        sit.getVariables().setInt("SitPos", roost);
        hen.AcceptMessage(sit);
        EXPECT_FALSE(hen._onRoost) << roost;
        EXPECT_EQ(hen.GetPos(), IPoint(400, 300)) << roost;
        EXPECT_EQ(hen.queue(), busy) << "she goes on eating";
    }
    EXPECT_TRUE(logHas("no roost 2 of 2"));

    TestChicken grounded;
    // Roost 0 exists, so the missing landing points alone must keep her off it.
    grounded._landPoints.clear();
    grounded.SitOnRoost(3.0f, 0);
    EXPECT_FALSE(grounded._onRoost);
    EXPECT_TRUE(logHas("no \"Land\" point"));
}

TEST_F(ChickenFrame, ABoughtHenHidesForItsBuyTimeThenOpensTheGateAndRunsIn)
{
    // The widget has to be registered before she arrives, or "GateOpen" would find nobody to hear
    // it.
    HallRecorder& hall = hallWidget();
    TestChicken hen;
    // With no pause and a scale of 1 she hides for one second, which the steps of 0.875 and 0.125
    // below fill exactly.
    hen.buyPause = 0.0f;
    hen.buyTimeScale = 1.0f;
    hen.StartBuying(false, 0.0f);
    EXPECT_FALSE(hen.buying) << "a stop does nothing";
    hen.StartBuying(true, -1000.0f);
    EXPECT_EQ(hen.appearAlpha, 0.0f);
    EXPECT_GE(hen.x, 0.0f);
    EXPECT_LT(hen.x, 200.0f);
    EXPECT_GE(hen.y, 600.0f);
    EXPECT_LT(hen.y, 650.0f);
    EXPECT_EQ(hen.yBound, 10.0f) << "the first run point's depth";
    const FPoint start(hen.x, hen.y);
    hen.RunFor(0.875f);
    EXPECT_EQ(hen.appearAlpha, 0.0f) << "still hidden";
    EXPECT_TRUE(hall.heard.empty());
    EXPECT_EQ(FPoint(hen.x, hen.y).x, start.x) << "and still";
    hen.Update(0.125f);
    EXPECT_EQ(hen.appearAlpha, 1.0f) << "at full alpha after one second";
    EXPECT_TRUE(hen._enteringCoop);
    EXPECT_EQ(hall.heard, (std::vector<std::string>{"GateOpen"}));
    ASSERT_EQ(hen.actions().size(), 6u) << "a run to each run point";
    for (std::size_t k = 0; k < 6; ++k) {
        const PersonAction& run = hen.actions()[k];
        EXPECT_EQ(run.kind, PersonAction::kRun);
        // The tolerances allow targets a little off the set points: for k = 2 the point is (300,
        // 580), and x may differ by 5 and y by 15.
        EXPECT_NEAR(run.target.x, 100 * (k + 1), 5);
        EXPECT_NEAR(run.target.y, 600 - 10 * static_cast<int>(k), 15);
        EXPECT_FLOAT_EQ(run.walkSpeed, 0.7f);
    }
}

TEST_F(ChickenFrame, RunPointsPassedAtOnceCountTogetherAndTheCoopOpensOnceAtTheFourth)
{
    HallRecorder& hall = hallWidget();
    TestChicken hen;
    hen._enteringCoop = true;
    // A depth no run point has, so finding it again at the end proves that it was restored.
    hen._savedYBound = 33.0f;
    hen.x = 395.0f; // past 100, 200, 300 and, within 10, 400
    hen.UpdateCoopRun();
    EXPECT_EQ(hall.heard, (std::vector<std::string>{"CoopOpen"}));
    EXPECT_EQ(hen._baseYBound, 50.0f) << "drawn at the depth of the point she runs to";
    // A repeated call at the same x passes nothing new. At 520 the fifth point is behind her and
    // the sixth, at 600, still ahead, so she is still arriving.
    hen.UpdateCoopRun();
    hen.x = 520.0f;
    hen.UpdateCoopRun();
    EXPECT_EQ(hall.heard, (std::vector<std::string>{"CoopOpen"})) << "once per arrival";
    EXPECT_TRUE(hen._enteringCoop);
    hen.x = 700.0f;
    hen.UpdateCoopRun();
    EXPECT_FALSE(hen._enteringCoop) << "every run point passed";
    EXPECT_EQ(hen._baseYBound, 33.0f);
    EXPECT_FALSE(hen.actions().empty()) << "a short walk follows";
    EXPECT_EQ(hen.actions().front().kind, PersonAction::kWalk);
}

TEST_F(ChickenFrame, WithoutRunPointsABoughtHenArrivesWhereSheStandsAndWithoutAHallLogs)
{
    TestChicken hen;
    hen._runPoints.clear();
    hen.buyPause = 0.0f;
    hen.StartBuying(true, -1000.0f);
    EXPECT_EQ(hen.GetPos(), IPoint(400, 300));
    EXPECT_TRUE(logHas("no \"Run\" point"));
    // Longer than the second of hiding. This test registers no hall, so the gate's message ends in
    // the log.
    hen.RunFor(1.25f);
    EXPECT_FALSE(hen.buying);
    EXPECT_FALSE(hen._enteringCoop) << "no run point to pass";
    EXPECT_TRUE(logHas("no widget \"Hall\" of the layer \"Hall\" to take \"GateOpen\""));
}

TEST_F(ChickenFrame, AHenWithAlphaZeroStandsStillWhileHerClocksRunOn)
{
    TestChicken hen;
    hen.SitOnRoost(0.5f, 0);
    hen._eatCooldown = 1.0f;
    // Set after the sit has begun, so she is hidden while already on the roost with both clocks
    // running.
    hen.appearAlpha = 0.0f;
    const auto queued = hen.queue();
    hen.RunFor(1.0f);
    EXPECT_EQ(hen._eatCooldown, 0.0f);
    EXPECT_EQ(hen._sitTimer, -1.0f) << "the sit time is over";
    EXPECT_EQ(hen.queue(), queued) << "no action runs";
    // Unlike the other two clocks, the one for clicks has not moved in this second.
    EXPECT_EQ(hen._clickTimer, 0.0f);
}

TEST_F(ChickenFrame, TheSettingsGiveThePointsAndTheSavedTypeIsChicken)
{
    TestChicken hen;
    ASSERT_EQ(hen._roostPoints.size(), 2u);
    EXPECT_EQ(hen._roostPoints[1].x, 760.0f);
    ASSERT_EQ(hen._landPoints.size(), 2u);
    ASSERT_EQ(hen._runPoints.size(), 6u);
    EXPECT_EQ(hen._runPoints[5].z, 60.0f);
    EXPECT_EQ(hen.GetPersonName(), "Chicken");
    EXPECT_EQ(hen.GetPersonClass(), PersParent::kHens);
    TiXmlElement saved("Object");
    hen.SaveSettings(&saved);
    EXPECT_STREQ(saved.Attribute("type"), "Chicken");
    EXPECT_STREQ(saved.Attribute("name"), "Chicken1");
    EXPECT_TRUE(hen.Query(Message("IsBuy")).getPublisher().empty());
}

TEST_F(ChickenFrame, WithoutAnyPicturesAHenLivesOnAndLandsFromTheRoost)
{
    TestChicken hen; // every animation ends at once without its picture
    hen.RunFor(5.0f);
    Message sit("SitOnRoost");
    sit.getVariables().setFloat("SitTime", 0.5f);
    sit.getVariables().setInt("SitPos", 0);
    hen.AcceptMessage(sit);
    // Sixteen updates make two seconds, against 0.5 s of sitting and 0.8 s of flight. Testing the
    // roost alone is enough, as that flag holds until she lands.
    for (int frame = 0; frame < 16 && hen._onRoost; ++frame)
        hen.Update(0.125f);
    EXPECT_FALSE(hen._onRoost) << "she came down within two seconds";
    EXPECT_FALSE(hen._flying);
    EXPECT_TRUE(NearLanding(hen)) << hen.x << "," << hen.y;
}

} // namespace
