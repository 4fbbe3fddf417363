// Tom's behaviours as the queue they leave: the fall at the point of its
// side (or the nearest other side), the slide of a fall, the hen chase and
// the hen talk only with a coop, the sprinkler, random walking away from
// where he stands, and parking off screen.
#include <cmath>

#include "Hall/Hall.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "TomTestSupport.h"
#include "People/MessageValues.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

// Writes a settings file, makes a TestTom who reads it, starts one behaviour and checks the
// actions it queued: their kind, target, arrow and attached messages. A few tests also let time
// run, to follow a fall's slide, or give him a web of nodes to choose walking targets from. The
// settings have to be written before he is made, and a hall with a coop has to stand before a hen
// behaviour is asked for. These three places are the common fall points; tests refer to them by
// their index in the whole list, 0 to 2, not within a name.
const char* const kFallPlaces =
    "<FallPoints>"
    "<Point name='Coop' arrow='1'><Pos1 x='100' y='100'/><Pos2 x='200' y='200'/></Point>"
    "<Point name='Coop' arrow='2'><Pos1 x='110' y='110'/><Pos2 x='210' y='210'/></Point>"
    "<Point name='Pond' arrow='1'><Pos1 x='120' y='120'/><Pos2 x='220' y='220'/></Point>"
    "</FallPoints>";

// Adds an optional hall to Tom's fixture and a fixed seed, so that random targets and waits repeat
// from run to run. A test that never calls makeHall has no hall and so no coop.
class TomBehaviours : public TomTest
{
public:
    // The fall's animation has frames, which need the program's one device.
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        TomTest::SetUp();
        math::SeedRandom(11);
    }
    void TearDown() override
    {
        // The hall is destroyed before the base fixture is taken down, the reverse of the order in
        // which they were made.
        hall.reset();
        TomTest::TearDown();
    }
    // A hall whose coop (purchase 7) is bought or not.
    void makeHall(bool coop)
    {
        maps->write("Hall_Purchases.xml", "<Hall><Objects/><Purchases/></Hall>");
        // The old hall goes first: its end forgets the program's hall.
        hall.reset();
        // make_unique builds the new hall before the assignment would destroy an old one. Without
        // the reset above, the old hall's end would come last and forget the hall just made.
        hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
        // Eight entries are the fewest that make index 7 valid.
        hall->Purchases().resize(8);
        hall->Purchases()[7].chosenVariant = coop ? 1 : 0;
    }
    std::unique_ptr<Hall> hall;
};

TEST_F(TomBehaviours, AFallRunsToItsTwoPointsAndFallsTowardTheSideFoundForTheDirection)
{
    writeSettings(TomSettingsXml("", kFallPlaces));
    // Directions above 4 become 8 minus the direction, mirrored: 6 gives side 2, so Coop's second
    // point, index 1. Zero and -1 count as side 1. If the name has no point for the side, lower
    // sides are tried in turn: 3, then 2, then 1, which for Pond ends at index 2.
    const struct
    {
        const char* what;
        const char* point;
        int direction;
        const char* animation;
        bool mirrored;
        IPoint pos2;
        int index;
    } cases[] = {
        {"direction 6 is side 2 mirrored", "Coop", 6, "Tom_Fall2", true, IPoint(210, 210), 1},
        {"-1 is side 1", "Coop", -1, "Tom_Fall1", false, IPoint(200, 200), 0},
        {"3 without its side tries 2 first", "Coop", 3, "Tom_Fall2", false, IPoint(210, 210), 1},
        {"3 finds 1 after 3 and 2", "Pond", 3, "Tom_Fall1", false, IPoint(220, 220), 2},
        {"0 is 1", "Pond", 0, "Tom_Fall1", false, IPoint(220, 220), 2},
    };
    for (const auto& c : cases) {
        TestTom tom;
        tom.RunFall(c.point, c.direction);
        const auto& q = tom.actions();
        // Two runs bring him through Pos1 to Pos2, and the fall starts from there.
        ASSERT_EQ(q.size(), 3u) << c.what;
        EXPECT_EQ(q[0].kind, PersonAction::kRun) << c.what;
        // Only the second run names a side to face; the first passes through its point with -1.
        EXPECT_EQ(q[0].arrow, -1) << c.what;
        EXPECT_EQ(q[1].kind, PersonAction::kRun) << c.what;
        EXPECT_EQ(q[1].target, c.pos2) << c.what;
        EXPECT_EQ(q[2].kind, PersonAction::kFall) << c.what;
        EXPECT_EQ(q[2].animationName, c.animation) << c.what;
        EXPECT_EQ(q[2].mirror, c.mirrored) << c.what;
        EXPECT_EQ(q[2].fallPoint, c.index) << c.what;
        // Character 8 of "Tom_Fall2" is its digit. For direction 6 the run therefore ends with
        // arrow 2, the side before mirroring, and the mirroring is left to the fall itself.
        EXPECT_EQ(q[1].arrow, c.animation[8] - '0') << c.what << ": he arrives facing the side he falls to";
    }
}

TEST_F(TomBehaviours, AFallWithoutAnyPointOfItsNameIsReportedAndQueuesNothing)
{
    writeSettings(TomSettingsXml("", kFallPlaces));
    TestTom tom;
    tom.RunFall("Nowhere", 2);
    // The failure shows in three ways: an empty queue, one failed check counted, and the name in
    // the log.
    EXPECT_TRUE(tom.actions().empty());
    EXPECT_EQ(assertions(), 1);
    EXPECT_TRUE(logHas("No such fall point: Nowhere4"));
}

TEST_F(TomBehaviours, AFallSlidesAHundredPixelsTowardItsSideOverOneSecondEased)
{
    writeSettings(TomSettingsXml("", "<FallPoints><Point name='Here' arrow='1'><Pos1 x='400' y='300'/>"
                                     "<Pos2 x='400' y='300'/><Pos3 x='-1' y='-1'/></Point>"
                                     "<Point name='There' arrow='2'><Pos1 x='400' y='300'/>"
                                     "<Pos2 x='400' y='300'/><Pos3 x='450' y='320'/></Point></FallPoints>"));
    // Without a third point the slide is 100 pixels long, split into 86.6 sideways and 50 up: from
    // (400, 300) he ends at (313.4, 250), or at (486.6, 250) when mirrored. A third point in the
    // settings is used as the end instead, as "There" shows.
    const struct
    {
        const char* point;
        int direction;
        FPoint end;
    } cases[] = {
        {"Here", 1, FPoint(400.0f - 86.6f, 250.0f)},
        {"Here", 7, FPoint(400.0f + 86.6f, 250.0f)},
        {"There", 2, FPoint(450.0f, 320.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " " + std::to_string(c.direction));
        TestTom tom(true, "<Object type='Tom' x='400' y='300'/>");
        // Two seconds of frames, so the fall outlasts its slide.
        for (const char* name : {"Tom_Fall1", "Tom_Fall2"})
            tom._fallAnims[name] = OneColour(std::string("fall-") + name, 90, 2, 8, 16);
        // The first letter picks the point's index, "Here" being 0 and "There" 1. Direction 7 uses
        // the animation of side 1 with the mirror flag.
        tom.AddFallAction(c.direction == 2 ? "Tom_Fall2" : "Tom_Fall1", c.point[0] == 'H' ? 0 : 1,
                          c.direction > 4);
        // An update of no length starts the queued fall without using up any of its time.
        tom.Update(0.0f);
        ASSERT_EQ(tom._walkStyle, 7);
        tom.RunFor(0.5f);
        // The share of the way covered by half a second is taken from the easing curve, as the
        // slide does not move at an even speed.
        const float half = ease(0.5f, 0.0f, 0.6f);
        EXPECT_NEAR(tom.x, 400.0f + (c.end.x - 400.0f) * half, 1.0f);
        EXPECT_NEAR(tom.y, 300.0f + (c.end.y - 300.0f) * half, 1.0f);
        // That makes 1.25 seconds: past the one-second slide but within the two seconds of frames,
        // so he must lie still at the end point with the fall still first in the queue.
        tom.RunFor(0.75f);
        // He stands on whole pixels at the end.
        EXPECT_NEAR(tom.x, c.end.x, 1.0f);
        EXPECT_NEAR(tom.y, c.end.y, 1.0f);
        EXPECT_EQ(tom.actions().front().kind, PersonAction::kFall) << "the fall lasts as long as its animation";
        // Now 2.25 seconds have passed, more than the frames last.
        tom.RunFor(1.0f);
        EXPECT_NE(tom._walkStyle, 7) << "the animation's end ends the fall";
    }
}

TEST_F(TomBehaviours, TheHenChaseNeedsTheCoopAndRunsLapsBetweenItsTwoFalls)
{
    // The first chase has no laps and gives its own places; the second has two laps in the other
    // direction and falls to other sides.
    writeSettings(TomSettingsXml(
        "", std::string(kFallPlaces) +
                "<CatchChickenPoints>"
                "<Point name='None' nameFallPoint='Coop' nameFallPoint2='Pond' state='poChasovoy' numRound='0' "
                "arrowFall='1' arrowFall2='1'><PosWalk x='50' y='60'/><PosSlink x='70' y='80'/>"
                "<PosChicken x='90' y='95'/></Point>"
                "<Point name='Two' nameFallPoint='Coop' nameFallPoint2='Pond' state='protivChasovoy' "
                "numRound='2' arrowFall='2' arrowFall2='1'/>"
                "</CatchChickenPoints>"));
    {
        // This Tom lives only in the inner block, so he is gone before the hall is replaced by one
        // with a coop.
        makeHall(false);
        TestTom tom;
        tom.RunCatchChicken("None", 1.0f);
        EXPECT_TRUE(tom.actions().empty()) << "no coop, no chase";
    }
    makeHall(true);
    TestTom tom;
    // An unknown chase is dropped quietly, with no failed check, unlike an unknown fall point.
    tom.RunCatchChicken("Absent", 1.0f);
    EXPECT_TRUE(tom.actions().empty());
    EXPECT_EQ(assertions(), 0);

    tom.RunCatchChicken("None", 1.0f);
    // The queue reads as kind and animation: a walk to the start, the sneak, then two runs and a
    // fall for each of the two fall points, and the cleaning at the end. With no rounds, nothing
    // stands between the falls.
    EXPECT_EQ(tom.queue(), (std::vector<std::string>{"2:", "5:", "4:", "4:", "8:Tom_Fall1", "4:", "4:", "8:Tom_Fall1",
                                                     "7:Tom_Clean"}));
    const auto& q = tom.actions();
    EXPECT_EQ(q[0].target, IPoint(50, 60));
    // The hen is sent to her place as he sets out, so both are on the move at once.
    ASSERT_EQ(q[0].startMessages.size(), 1u);
    EXPECT_TRUE(q[0].startMessages[0].message.is("ChickenGoToPoint"));
    EXPECT_EQ(MessageValues::Point(q[0].startMessages[0].message, "pos"), IPoint(90, 95));
    EXPECT_EQ(q[1].target, IPoint(70, 80)) << "the sneak";
    // The catch is timed into the first fall, half a second after it starts, and carries the
    // direction and number of the laps for the hen.
    ASSERT_EQ(q[4].timedMessages.size(), 1u);
    const TimedMessage& caught = q[4].timedMessages[0];
    EXPECT_TRUE(caught.message.is("TomCatchChicken"));
    EXPECT_FLOAT_EQ(caught.delay, 0.5f);
    EXPECT_EQ(MessageValues::String(caught.message, "state"), "poChasovoy");
    EXPECT_EQ(MessageValues::Int(caught.message, "numRound"), 0);

    TestTom running;
    running.RunCatchChicken("Two", 2.0f);
    const auto& r = running.actions();
    // Two actions of approach, three for the first fall, two rounds of four lap points, three for
    // the second fall and the cleaning: 17 in all.
    ASSERT_EQ(r.size(), 2u + 3u + 8u + 3u + 1u);
    EXPECT_EQ(r[0].kind, PersonAction::kRun) << "a speed above 1 runs to the start";
    const std::vector<IPoint> lap = {IPoint(373, 425), IPoint(249, 488), IPoint(76, 404), IPoint(203, 341)};
    // The laps start at index 5, after the approach and the first fall, and the same four points
    // come round again in the second lap. Their speed is 0.65 although the chase was asked for at
    // 2.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(r[5 + i].kind, PersonAction::kHenChase);
        EXPECT_EQ(r[5 + i].target, lap[i % 4]) << "counter-clockwise, lap point " << i;
        EXPECT_FLOAT_EQ(r[5 + i].walkSpeed, 0.65f);
    }
}

TEST_F(TomBehaviours, TheHenTalkWalksToItsPlaceOrReportsThePointItLacks)
{
    writeSettings(TomSettingsXml("", "<TalkWithChickenPoints><Point name='Chat' arrowTom='2' arrowChicken='6'>"
                                     "<PosTom x='5' y='6'/><PosChicken x='7' y='8'/></Point>"
                                     "</TalkWithChickenPoints>"));
    makeHall(true);
    TestTom tom;
    EXPECT_TRUE(tom.RunTalkChicken(""));
    ASSERT_EQ(tom.actions().size(), 1u);
    EXPECT_EQ(tom.actions()[0].target, IPoint(5, 6));
    EXPECT_EQ(tom.actions()[0].arrow, 2);
    // The meeting message leaves with the start of his walk and tells the hen where to stand and
    // which way to face.
    const Message& meet = tom.actions()[0].startMessages.at(0).message;
    EXPECT_TRUE(meet.is("TomTalkWithChicken"));
    EXPECT_EQ(MessageValues::Point(meet, "posChicken"), IPoint(7, 8));
    EXPECT_EQ(MessageValues::Int(meet, "arrowChicken"), 6);

    // A failed request returns false and leaves the earlier walk in the queue.
    EXPECT_FALSE(tom.RunTalkChicken("Gone"));
    EXPECT_TRUE(logHas("No such point for talk chicken, as: Gone"));
    EXPECT_EQ(tom.actions().size(), 1u);

    // The first Tom keeps the points he has read, so a second one is made to read the file without
    // any.
    writeSettings(TomSettingsXml());
    TestTom lonely;
    EXPECT_FALSE(lonely.RunTalkChicken(""));
    EXPECT_TRUE(logHas("No eny points for talk chicken"));
    EXPECT_TRUE(lonely.actions().empty());
}

TEST_F(TomBehaviours, TheSprinklerIsPressedAfterARunOrAWalkAndStartsASecondLater)
{
    for (float speed : {2.0f, 1.0f}) {
        TestTom tom;
        tom.RunSprinkler("TomRunSprinkler3", speed);
        EXPECT_EQ(tom.queue(), (std::vector<std::string>{speed > 1.0f ? "4:" : "2:", "7:Tom_Knopka"}));
        EXPECT_EQ(tom.actions()[0].target, IPoint(545, 488));
        EXPECT_EQ(tom.actions()[0].arrow, 1);
        // Only the last timed message is looked at, so the animation may carry others before it.
        const auto& timed = tom.actions()[1].timedMessages;
        ASSERT_FALSE(timed.empty());
        EXPECT_TRUE(timed.back().message.is("StartSprinkler"));
        EXPECT_FLOAT_EQ(timed.back().delay, 1.0f);
    }
}

TEST_F(TomBehaviours, RandomWalkingNeverPicksAPlaceNearHimAndStaysPutWhenThereIsNone)
{
    // A 40 x 40 web with nodes 8 pixels apart, so cells 10 to 39 are drawn;
    // he stands in its middle, and the one blocked node would be far enough.
    std::vector<std::string> rows(40, std::string(40, '.'));
    rows[12][12] = '#';
    SetWeb(rows, true, 8);
    TestTom tom(true, "<Object type='Tom' x='200' y='400'/>");
    EXPECT_TRUE(tom.RunRandomWalking(40, "TomHi"));
    int walks = 0;
    // Walks and waits share the queue. Each wait starts with the phrase he was given and lasts at
    // least three seconds.
    for (const PersonAction& a : tom.actions()) {
        if (a.kind == PersonAction::kWait) {
            EXPECT_GE(a.time, 3.0f);
            EXPECT_TRUE(a.startMessages.at(0).message.is("TalkPhrase", "TomHi"));
            continue;
        }
        ++walks;
        const int dx = a.target.x - 200, dy = a.target.y - 400;
        // Squared distances are compared: 10000 is 100 pixels, and the target must be farther than
        // that.
        EXPECT_GT(dx * dx + dy * dy, 10000) << a.target.x << "," << a.target.y;
        EXPECT_TRUE(30 <= a.target.x && a.target.x <= 780 && 50 <= a.target.y && a.target.y <= 520);
        EXPECT_NE(a.target, WebPoint(12, 12, 8)) << "never a blocked node";
        // Each walk names the behaviour again as it starts, so his state still reads as random
        // walking on the later legs.
        EXPECT_TRUE(a.startMessages.at(0).message.is("SetBehaviour", "RandomWalking"));
    }
    EXPECT_EQ(walks, 40);

    // A web too small to hold a place far enough: he walks to where he is.
    SetWeb({"...", "...", "..."}, true, 10);
    TestTom cramped(true, "<Object type='Tom' x='210' y='110'/>");
    cramped.RunRandomWalking(1, "TomHi");
    // The walk is still queued when no node qualifies, with his own position as its target.
    EXPECT_EQ(cramped.actions().at(0).target, IPoint(210, 110));
}

TEST_F(TomBehaviours, ParkedOffScreenHeWaitsBelowTheGarden)
{
    TestTom tom(true);
    // Something is queued beforehand to show that parking clears it: one action is left, a wait of
    // 1000 seconds that holds him in place.
    tom.PlayAnim("Tom_Clean", 1.0f, 1);
    tom.ParkOffScreen();
    EXPECT_EQ(tom.GetPos(), IPoint(512, 722));
    ASSERT_EQ(tom.actions().size(), 1u);
    EXPECT_EQ(tom.actions()[0].kind, PersonAction::kWait);
    EXPECT_FLOAT_EQ(tom.actions()[0].time, 1000.0f);
}

} // namespace
