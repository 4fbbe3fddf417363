// The load screen's butterfly on a step clock with the seeded generator:
// its turns the short way, the length of its legs, the pointer that
// startles it, the perches with roles and what it tells the screen there,
// a take-off asked for while it arrives, its wings and shadow read back,
// and files with few perches or none.
#include "LoadScreenTestSupport.h"

#include <cmath>

#include "Screens/LSButterfly.h"
#include "math/MathUtils.h"

namespace {

// Nine perches: 0 and 4 by the boy, 1 the hand, 3 where the circling ends,
// 8 where it starts.
const char* const kNinePerches = "<Pos x=\"700\" y=\"400\" bound=\"2\"/><Pos x=\"200\" y=\"300\" bound=\"5\"/>"
                                 "<Pos x=\"500\" y=\"500\"/><Pos x=\"600\" y=\"600\"/>"
                                 "<Pos x=\"750\" y=\"420\"/><Pos x=\"300\" y=\"600\"/>"
                                 "<Pos x=\"400\" y=\"650\"/><Pos x=\"450\" y=\"300\"/>"
                                 "<Pos x=\"820\" y=\"560\"/>";

// Each test builds one butterfly from XML text, writes its public fields to put it in the state of
// interest, and steps Update by fixed times, so no leg or pause has to be waited for. What the
// butterfly tells the screen is collected in standIn->names, and standIn->answer can react while
// the message is still being delivered. Wings and shadow are checked by reading pixels back after
// Draw. A new call of butterfly() destroys the previous one, so references from before it must not
// be used again.
class LoadScreenButterflyTest : public LoadScreenObjectTest
{
protected:
    // The wing "green" (40 x 20) unless given.
    LSButterfly& butterfly(const std::string& perches = kNinePerches, const std::string& wing = "green")
    {
        xml = std::make_unique<XmlText>("<Object type=\"Butterfly\" texID=\"" + wing + "\" bound=\"7\">" + perches +
                                        "</Object>");
        made = std::make_unique<LSButterfly>(xml->root());
        return *made;
    }
    // Puts it at the end of a leg towards perch i.
    static void almostAt(LSButterfly& b, std::size_t i)
    {
        // A leg at 0.9 of its length per second gains 0.009 in a step of 0.01 s, which takes 0.999
        // past 1: the next Update of that size is the arrival.
        b.to = b.perches[i];
        b.state = LSButterfly::Flying;
        b.legSpeed = 0.9f;
        b.legProgress = 0.999f;
    }
    // Seconds from a take-off until it settles, in steps of 0.01 s.
    static float flightTime(LSButterfly& b)
    {
        float seconds = 0.0f;
        // The hop before the leg is stepped through but left out of the result. The limit of 10 s
        // makes a butterfly that never takes off fail its test instead of hanging it.
        while (b.state != LSButterfly::Flying && seconds < 10.0f) {
            b.Update(0.01f);
            seconds += 0.01f;
        }
        float flying = 0.0f;
        while (b.state == LSButterfly::Flying && flying < 10.0f) {
            b.Update(0.01f);
            flying += 0.01f;
        }
        return flying;
    }

    std::unique_ptr<XmlText> xml;
    std::unique_ptr<LSButterfly> made;
};

TEST_F(LoadScreenButterflyTest, ItStartsRestingOnItsFirstPerchAndRestsForEverUntilStarted)
{
    LSButterfly& b = butterfly();
    ASSERT_EQ(b.perches.size(), 9u);
    EXPECT_EQ(b.GetPosition(), IPoint(700, 400));
    EXPECT_FLOAT_EQ(b.bound, 2.0f) << "the perch's depth, not the object's";
    EXPECT_EQ(b.state, LSButterfly::Resting);
    // The pointer is right on it, which would send an awake butterfly off; this one has not been
    // started.
    b.OnMouse(700, 400);
    // 300 steps of 0.1 s: half a minute without leaving the perch.
    run(b, 0.1f, 300);
    EXPECT_EQ(b.state, LSButterfly::Resting);
    EXPECT_EQ(b.GetPosition(), IPoint(700, 400));
    EXPECT_LE(b.wingAngle, 70.0f);
    EXPECT_GE(b.wingAngle, 0.0f);
}

TEST_F(LoadScreenButterflyTest, TurnsTakeTheShortWayRound)
{
    struct Case
    {
        float from, to;
        float normalFrom, normalTo;
    };
    // Whole degrees, the sign kept, and the turn never above 180.
    const Case cases[] = {{350, -10, 350, 350},   {10, 350, 10, -10},     {1530, 90.7f, 90, 90},
                          {-190, 170, -190, -190}, {725, 0, 5, 0},         {0, 270, 0, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        LSButterfly& b = butterfly();
        b.headingFrom = c.from;
        b.headingTo = c.to;
        // Whole turns and fractions go first: 1530 loses four turns and becomes 90, and 90.7
        // becomes 90, so nothing is left to turn. From 10 to 350 would be 340 degrees, so the
        // target becomes -10, a turn of 20 the other way.
        b.NormaliseHeadings();
        EXPECT_FLOAT_EQ(b.headingFrom, c.normalFrom);
        EXPECT_FLOAT_EQ(b.headingTo, c.normalTo);
    }
}

TEST_F(LoadScreenButterflyTest, ALegTakesItsLengthAtSeventyPixelsASecondAndNeverLessThanItsFastest)
{
    // At 70 pixels a second 140 pixels take 2 s and 280 take 4 s. 35 pixels would take half a
    // second, but a leg gains at most 0.9 of its length per second, so it takes 1 / 0.9, about
    // 1.11 s.
    struct Case
    {
        float length;
        float seconds;
    };
    const Case cases[] = {{35.0f, 1.0f / 0.9f}, {140.0f, 2.0f}, {280.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The second perch lies c.length to the right at the same height, so the distance between
        // the two is exactly the length under test.
        LSButterfly& b = butterfly("<Pos x=\"100\" y=\"100\"/><Pos x=\"" + std::to_string(100.0f + c.length) +
                                   "\" y=\"100\"/>");
        // The target is written before the take-off, so the leg that is timed is the one to perch
        // 1.
        b.to = b.perches[1];
        b.StartFlight();
        // The tolerance is two steps of flightTime, which can only measure in whole steps.
        EXPECT_NEAR(flightTime(b), c.seconds, 0.02f);
        EXPECT_EQ(b.state, LSButterfly::Settling);
        EXPECT_EQ(b.GetPosition(), IPoint(int(100.0f + c.length), 100));
    }
}

TEST_F(LoadScreenButterflyTest, APointerJustBesideAnAwakeRestingButterflySendsItOffInAHurry)
{
    // The pointer has to be closer than 15 pixels on both axes: 14 to the side startles it, 15
    // does not, and (-14, 15) fails on the height alone. Being awake and Resting are needed as
    // well, as the last two rows show with the pointer right on it.
    struct Case
    {
        bool awake;
        int state;
        int dx, dy;
        bool takesOff;
    };
    const Case cases[] = {
        {true, LSButterfly::Resting, 14, 0, true},    {true, LSButterfly::Resting, 15, 0, false},
        {true, LSButterfly::Resting, 0, -14, true},   {true, LSButterfly::Resting, -14, 15, false},
        {false, LSButterfly::Resting, 0, 0, false},   {true, LSButterfly::Settling, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "awake " << c.awake << ", state " << c.state << ", " << c.dx << ", "
                                        << c.dy);
        LSButterfly& b = butterfly();
        b.awake = c.awake;
        b.state = c.state;
        b.OnMouse(700 + c.dx, 400 + c.dy);
        EXPECT_EQ(b.state == LSButterfly::Hopping, c.takesOff);
        EXPECT_EQ(b.hurry, c.takesOff);
        if (c.takesOff) {
            // The delay of a hurried take-off varies, so only its range is checked: from 0.3 s up
            // to, but not including, 0.5 s.
            EXPECT_GE(b.hurryTimer, 0.3f);
            EXPECT_LT(b.hurryTimer, 0.5f);
        }
    }
}

TEST_F(LoadScreenButterflyTest, EachPerchWithARoleTellsTheScreenOnArrival)
{
    struct Case
    {
        std::size_t perch;
        std::vector<std::string> told;
        int state; // right after the arrival
    };
    const Case cases[] = {
        {0, {"OnBoy"}, LSButterfly::Settling},        {1, {"OnHand"}, LSButterfly::Settling},
        {2, {}, LSButterfly::Settling},               {3, {}, LSButterfly::Settling},
        {4, {"OnBoy"}, LSButterfly::Settling},        {8, {"FlyAroundBoy"}, LSButterfly::Hopping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perch);
        standIn->names.clear();
        LSButterfly& b = butterfly();
        almostAt(b, c.perch);
        // One step carries it over the end of the leg, so the state read below is the one the
        // arrival itself leaves behind.
        b.Update(0.01f);
        EXPECT_EQ(standIn->names, c.told);
        EXPECT_EQ(b.state, c.state);
        EXPECT_EQ(b.perched, c.perch == 1) << "only the hand seats it at once";
    }
}

TEST_F(LoadScreenButterflyTest, FromTheCirclingPerchItCirclesTheBoyFourTimesThenFliesToItsEnd)
{
    LSButterfly& b = butterfly();
    almostAt(b, 8);
    b.Update(0.01f);
    float circled = 0.0f, nearest = 0.0f, farthest = 0.0f;
    // The limit of 40 s lies well above the 25.1 s expected, so it only ends a circling that never
    // stops.
    while (b.state != LSButterfly::Flying && circled < 40.0f) {
        const bool wasCircling = b.state == LSButterfly::Circling;
        b.Update(0.01f);
        // Only steps that begin and end in Circling count. The one that enters it and the one that
        // leaves it are dropped, which the tolerance of 0.05 s below allows for.
        if (wasCircling && b.state == LSButterfly::Circling) {
            circled += 0.01f;
            nearest = std::min(nearest, b.bound);
            farthest = std::max(farthest, b.bound);
            ASSERT_NEAR(b.x, 823.0f + 130.0f * std::cos(b.circleAngle), 1e-2f);
        }
    }
    // The angle grows by one radian a second, so four turns of 2 pi take 8 pi, about 25.13 s.
    EXPECT_NEAR(circled, 8.0f * math::Pi, 0.05f);
    EXPECT_NEAR(nearest, -300.0f, 1.0f) << "in front of the boy";
    EXPECT_NEAR(farthest, 300.0f, 1.0f) << "and behind him";
    EXPECT_EQ(b.to, b.perches[3]);
    EXPECT_EQ(standIn->names, std::vector<std::string>{"FlyAroundBoy"}) << "once";
    // Ten more seconds, in which the message must not be repeated.
    run(b, 0.05f, 200);
    EXPECT_EQ(standIn->names, std::vector<std::string>{"FlyAroundBoy"});
}

TEST_F(LoadScreenButterflyTest, ATakeOffAskedForDuringTheArrivalStandsWhenItsUpdateReturns)
{
    struct Case
    {
        bool now;
        int after;
    };
    for (const Case& c : {Case{true, LSButterfly::Hopping}, Case{false, LSButterfly::Settling}}) {
        SCOPED_TRACE(c.now);
        LSButterfly& b = butterfly();
        // This runs inside b.Update, in the middle of the arrival. An urgent request must not be
        // overwritten by the Settling that an arrival otherwise ends in.
        standIn->answer = [&b, &c](const std::string& name) {
            if (name == "OnHand")
                b.RequestTakeOff(c.now);
        };
        almostAt(b, 1);
        b.Update(0.01f);
        EXPECT_EQ(b.state, c.after);
        EXPECT_EQ(b.hurry, c.now);
        EXPECT_EQ(b.GetPosition(), IPoint(200, 300)) << "on the hand";
        EXPECT_FLOAT_EQ(b.bound, 5.0f);
        // The answer holds references to this case's butterfly and row, so it has to go before the
        // next butterfly() destroys the one it points to.
        standIn->answer = nullptr;
    }
    // In the air a request changes nothing.
    LSButterfly& b = butterfly();
    b.state = LSButterfly::Flying;
    b.RequestTakeOff(true);
    EXPECT_EQ(b.state, LSButterfly::Flying);
    EXPECT_FALSE(b.hurry);
}

TEST_F(LoadScreenButterflyTest, ItsWingsTurnWithItsHeadingAndItsShadowFallsBelowItsDepth)
{
    struct Case
    {
        float heading;
        IPoint lit, dark; // from the butterfly
    };
    // Upright the wings spread across; turned a quarter they spread up and
    // down, flattened by the tilt.
    const Case cases[] = {{90.0f, {25, 0}, {0, 20}}, {180.0f, {0, 20}, {25, 0}}, {0.0f, {0, -20}, {-25, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        LSButterfly& b = butterfly("<Pos x=\"500\" y=\"400\" bound=\"30\"/>");
        b.heading = c.heading;
        // A fixed wing angle keeps the pixels independent of where the flapping happens to be.
        b.wingAngle = 0.0f;
        backdrop(kWhiteArgb);
        b.Draw();
        EXPECT_TRUE(isNear(500 + c.lit.x, 400 + c.lit.y, kGreenArgb)) << pixel(500 + c.lit.x, 400 + c.lit.y);
        EXPECT_TRUE(isNear(500 - c.lit.x, 400 - c.lit.y, kGreenArgb)) << "the mirrored wing";
        EXPECT_TRUE(isNear(500 + c.dark.x, 400 + c.dark.y, kWhiteArgb));
        EXPECT_TRUE(isNear(500 + c.lit.x, 400 + c.lit.y - 60, kWhiteArgb)) << "no shadow while not perched";
    }
    LSButterfly& b = butterfly("<Pos x=\"500\" y=\"400\" bound=\"30\"/>");
    b.perched = true;
    // Half-strength black over white 255 leaves about 128. The height on screen grows upwards, so
    // twice the depth of 30 below 400 is row 340.
    b.shadowAlpha = 0.5f;
    backdrop(kWhiteArgb);
    b.Draw();
    EXPECT_TRUE(near(pixel(520, 340), {128, 128, 128}, 6)) << "half-dark, twice the depth below";
    EXPECT_TRUE(isNear(520, 400, kGreenArgb));
}

TEST_F(LoadScreenButterflyTest, WithFewPerchesTheMissingRolesNeverComeAndWithNoneItStaysUndrawn)
{
    LSButterfly& two = butterfly("<Pos x=\"300\" y=\"300\"/><Pos x=\"400\" y=\"300\"/>");
    two.StartFlight();
    // 200 s of flight between two perches, which can only be the boy's (0) and the hand (1).
    for (int i = 0; i < 20000; ++i)
        two.Update(0.01f);
    for (const std::string& name : standIn->names)
        EXPECT_TRUE(name == "OnBoy" || name == "OnHand") << name;
    // Without this the loop above would also pass if no message had ever come.
    EXPECT_FALSE(standIn->names.empty());

    LSButterfly& none = butterfly("");
    EXPECT_NE(logged().find("the butterfly has no \"Pos\""), std::string::npos) << logged();
    EXPECT_EQ(none.GetPosition(), IPoint(0, 0));
    EXPECT_FLOAT_EQ(none.bound, 7.0f);
    // With no perch to fly to, a take-off, the pointer and 20 s of updates must all pass without
    // reaching into the empty list.
    none.StartFlight();
    none.OnMouse(0, 0);
    run(none, 0.05f, 400);
    backdrop(kWhiteArgb);
    // Set by hand so that the shadow would be drawn too, if anything were.
    none.perched = true;
    none.Draw();
    for (const IPoint& p : {IPoint(0, 0), IPoint(5, 5), IPoint(512, 384)})
        EXPECT_TRUE(isNear(p.x, p.y, kWhiteArgb));
}

TEST_F(LoadScreenButterflyTest, AButterflyWithoutItsWingIsLoggedAndStillFlies)
{
    LSButterfly& b = butterfly(kNinePerches, "no_wing");
    EXPECT_EQ(b.wingTexture, nullptr);
    EXPECT_NE(logged().find("\"no_wing\""), std::string::npos);
    b.StartFlight();
    // After 1.5 s it is still in its hop, the same as a butterfly with its picture.
    run(b, 0.05f, 30);
    EXPECT_EQ(b.state, LSButterfly::Hopping);
    clear();
    b.Draw();
    EXPECT_TRUE(isNear(b.GetPosition().x, b.GetPosition().y, 0xFF000000u));
}

} // namespace
