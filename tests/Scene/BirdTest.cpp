// Birds and their flock: the flock's moves and spacing, landing headings,
// hover and clicks, rain, leaving a purchase, reading and saving birds, and
// the letter errand; the generator is seeded, sounds play on the silent
// device.
#include <AL/al.h>

#include "BirdTestSupport.h"

#include "Core/InputState.h"
#include "GUI/Widget.h"
#include "MM/AudioDeviceOpenAL.h"
#include "MM/Manager.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// The birds are taken in order, each given the next spacing along the place, so the list of
// spacings also says how many go. Once that room is used up the remaining birds stay perched.
TEST_F(BirdScene, AFlockMoveSendsThreeBirdsAlongThePlaceAndNotAFourth)
{
    const struct {
        float length;
        std::vector<float> spacings; // of the birds that go
    } cases[] = {
        {200.0f, {0.25f, 0.5f, 0.75f}},
        {60.0f, {0.25f, 0.75f}}, // under 70 long the middle moves to 0.75, leaving no room
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        math::SeedRandom(17);
        sets = {MakeSet("Bench", {{100.0f, 100.0f + c.length}}), MakeSet("Roof", {{600.0f, 700.0f}})};
        load({1, 1, 1, 1});
        for (Bird& bird : flock.birds)
            perch(bird, 800, 500);
        // Less than the frame of 0.02, so this one update runs the timer out, sends the birds and
        // draws the next wait.
        flock.moveTimer = 0.01f;
        flock.Update(0.02f);
        EXPECT_GE(flock.moveTimer, 40.0f);
        EXPECT_LT(flock.moveTimer, 120.0f);
        for (std::size_t i = 0; i < flock.birds.size(); ++i) {
            const Bird& bird = flock.birds[i];
            SCOPED_TRACE(i);
            const bool goes = i < c.spacings.size();
            EXPECT_EQ(bird.sent, goes);
            EXPECT_EQ(bird.state, goes ? Bird::kTakingOff : Bird::kPerched);
            if (!goes)
                continue;
            EXPECT_EQ(bird.setIndex, 0);
            EXPECT_FLOAT_EQ(bird.spacing, c.spacings[i]);
            // The landing point as a share of the length, spread about the spacing by up to 0.15:
            // on the 200 long place a spacing of 0.25 gives x 150, give or take 30.
            const float along = (bird.landingPoint.x - 100.0f) / c.length;
            EXPECT_NEAR(along, c.spacings[i], 0.15f);
            EXPECT_GT(bird.pathSpeed, 0.0f);
        }
    }
}

// Two ways to have no target: Bench has a set that is not available, Nowhere has no set at all.
// The timer is put back to 0 before each frame so that all five try a move.
TEST_F(BirdScene, AMoveToAPerchWithoutAnAvailableSetSendsNobody)
{
    sets = {MakeSet("Bench", {{100.0f, 300.0f}}, false)};
    load({1, 1}, {"Bench", "Nowhere"});
    for (Bird& bird : flock.birds)
        perch(bird, 800, 500);
    for (int i = 0; i < 5; ++i) {
        flock.moveTimer = 0.0f;
        flock.Update(0.01f);
    }
    for (const Bird& bird : flock.birds)
        EXPECT_FALSE(bird.sent);
}

// Headings to the right of straight up or down settle at 50, those to the left at 130. Exactly 90
// and -90 belong to neither side and are kept.
TEST_F(BirdScene, ALandingTurnsTheHeadingTowardFiftyOrOneHundredThirtyAndKeepsStraightUp)
{
    const struct {
        float from;
        float to;
    } cases[] = {{45.0f, 50.0f}, {200.0f, 130.0f}, {90.0f, 90.0f}, {-90.0f, -90.0f}, {-30.0f, 50.0f}};
    load({1});
    Bird& bird = flock.birds[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // One bird serves all cases, and the case before left it perched, so path, state, path
        // position and headings must be set again.
        bird.path.Clear();
        bird.path.addKey(math::Vector3(0, 0, 0));
        bird.path.addKey(math::Vector3(400, 330, 0));
        bird.path.CalculateGradient(false);
        // The landing point differs from the path's end at (400, 330), so the exact position
        // checked below shows that a perched bird is placed by the landing point and not by the
        // path.
        bird.landingPoint = math::Vector3(420, 300, 5);
        bird.offScreen = true;
        bird.state = Bird::kLanding;
        bird.pathPosition = 0.0f;
        bird.landingHeading = bird.heading = c.from;
        // From 45 the heading is now 45 + 5 * 0.25 = 46.25, and from 200 it is 200 - 70 * 0.25 =
        // 182.5: half the way makes a quarter of the turn.
        bird.Update(1.0f); // half way: e = 0.25
        EXPECT_NEAR(bird.heading, c.from + (c.to - c.from) * 0.25f, 1e-3f);
        EXPECT_NEAR(bird.yBound, 5.0f - 70.0f + 70.0f * 0.3f, 1e-3f);
        bird.Update(0.98f);
        EXPECT_NEAR(bird.heading, c.to, std::fabs(c.to - c.from) * 0.05f + 1e-3f);
        bird.Update(0.1f);
        EXPECT_EQ(bird.state, Bird::kPerched);
        EXPECT_EQ(bird.x, 420.0f);
        EXPECT_EQ(bird.y, 300.0f);
    }
}

// The bird of type 2 is the letter bird. With MailBoxOld as the one set the errand has no goal, so
// the purchase must leave the bird inactive and out of letter mode, and the log tells why.
TEST_F(BirdScene, WithoutAFencePlaceTheLetterBirdStaysAwayAndOutOfLetterMode)
{
    GlobalLogCapture log;
    sets = {MakeSet("MailBoxOld", {{100.0f, 200.0f}})};
    load({1, 2});
    Bird& letter = flock.birds[1];
    letter.SetActive(false);
    flock.OnMailBoxBought();
    EXPECT_FALSE(letter.IsActive());
    EXPECT_FALSE(letter.letterMode) << "later flights would still take it for the letter";
    EXPECT_NE(log.logged().find("no \"Fence\" place 0 to bring the letter to"), std::string::npos)
        << log.logged();
}

// The x of 100.7 is cut to 100, as x 110 would otherwise be a hit, and the body's centre lies 9
// below y, at (100, 209). Strictly within 10 of it means x 91 to 109 and y 200 to 218; the borders
// 90, 110, 199 and 219 miss.
TEST_F(BirdScene, AFlyingBirdIsHitOnlyStrictlyInsideTwentyUnitsAboutItsBody)
{
    load({1});
    Bird& bird = flock.birds[0];
    bird.state = Bird::kFlying;
    bird.x = 100.7f;
    bird.y = 200.0f;
    const struct {
        IPoint point;
        bool hit;
    } cases[] = {{IPoint(91, 200), true},  {IPoint(109, 218), true}, {IPoint(90, 209), false},
                 {IPoint(110, 209), false}, {IPoint(100, 199), false}, {IPoint(100, 219), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point.x) + "," + testing::PrintToString(c.point.y));
        EXPECT_EQ(flock.AnyUnderMouse(c.point), c.hit);
    }
    bird.SetActive(false);
    EXPECT_FALSE(flock.AnyUnderMouse(IPoint(100, 209)));
}

// Both birds sit on the same spot, so the first one hit hides the second. The picture's corner is
// at (200, 309): x 215 is column 15, opaque; x 205 is column 5, see-through; x 220 is already past
// the edge.
TEST_F(BirdScene, APerchedBirdIsHitOnItsOpaquePixelsAndTheFlockStopsAtTheFirst)
{
    load({1, 1});
    perch(flock.birds[0], 200, 300);
    perch(flock.birds[1], 200, 300);
    // A mark set by hand, which a test of this bird would renew. That it survives the first query
    // shows that the flock went no further than the first bird.
    flock.birds[1].underMouse = true;
    // The stand picture sits with its corner at (x, y + 9); its right half is opaque.
    EXPECT_TRUE(flock.AnyUnderMouse(IPoint(215, 319)));
    EXPECT_TRUE(flock.birds[1].underMouse); // not tested again
    flock.birds[1].underMouse = false;
    EXPECT_FALSE(flock.AnyUnderMouse(IPoint(205, 319)));
    EXPECT_FALSE(flock.AnyUnderMouse(IPoint(220, 319)));
    EXPECT_FALSE(flock.AnyUnderMouseFlag());
}

// Sounds go to one manager shared by the whole program, so each test starts and ends with it
// stopped; a voice left over would show up in the next test's list.
class BirdSounds : public BirdScene
{
protected:
    void SetUp() override
    {
        BirdScene::SetUp();
        ASSERT_TRUE(MM::IsDeviceOk());
        // All eight cries are registered, so a test that does not hear the eighth proves that it
        // was not chosen, rather than not found.
        for (int n = 1; n <= 8; ++n)
            ASSERT_TRUE(RegisterTone("ClickOnBird" + std::to_string(n), 1.0));
        ASSERT_TRUE(RegisterTone("BirdLetter", 1.0));
        ASSERT_TRUE(RegisterTone("BirdSong", 1.0));
        sound.Stop();
    }
    void TearDown() override
    {
        sound.Stop();
        // The button state is global too: a test that stops at a failed assertion with the button
        // down would otherwise block clicks in later tests.
        Core::inputState.OnRightButtonUp();
    }
    std::vector<std::string> playing()
    {
        std::vector<std::string> names;
        // Held for the whole walk, since the voice pointers belong to the manager. The names are
        // copied out, so the result stays good after the lock is gone.
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        for (int id : VoiceIds())
            if (const MM::Voice* voice = sound.voiceOf(id))
                names.push_back(voice->sampleName);
        return names;
    }

    MM::Manager& sound = MM::Manager::Instance();
};

// A scene widget of the test's own that hands the mouse to its flock.
class FlockWidget : public GUI::Widget
{
public:
    explicit FlockWidget(BirdFlock& flock_) : GUI::Widget("Birds"), flock(flock_) {}
    void MouseMove(IPoint point) override { flock.AnyUnderMouse(point); }
    bool MouseDown(IPoint point) override { return flock.MouseDown(point); }

    BirdFlock& flock;
};

// Forty clicks with a fixed seed are enough for the random choice to play seven different cries, 1
// to 7, and the eighth is not among them. The click itself marks the bird as startled; the
// take-off comes with its next Update.
TEST_F(BirdSounds, AClickOnAPerchedBirdPlaysItsCryAndItTakesOff)
{
    sets = {MakeSet("Bench", {{100.0f, 300.0f}})};
    load({1});
    Bird& bird = flock.birds[0];
    perch(bird, 200, 300);
    FlockWidget widget(flock);
    math::SeedRandom(4);
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        perch(bird, 200, 300);
        widget.MouseMove(IPoint(215, 319));
        ASSERT_TRUE(widget.MouseDown(IPoint(215, 319)));
        EXPECT_TRUE(bird.startled);
        const auto names = playing();
        ASSERT_EQ(names.size(), 1u);
        heard.insert(names[0]);
        // The tone lasts a second and the loop passes no time, so without this the next click
        // would find two voices.
        sound.Stop();
        ASSERT_EQ(bird.effects.proxies().size(), static_cast<std::size_t>(i + 1));
    }
    EXPECT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard.count("ClickOnBird8"), 0u);
    EXPECT_EQ(heard.count("ClickOnBird1"), 1u);
    bird.Update(0.05f);
    EXPECT_EQ(bird.state, Bird::kTakingOff);
    EXPECT_EQ(bird.setIndex, 0);
    EXPECT_FALSE(bird.offScreen);
}

// The right button blocks the click but not the hover. A letter bird refuses clicks in state 1, on
// its way in, and 3, on its way out, but not in 2, when perched. The sitTimer, still the 100 that
// perch gives, shows that no refused click disturbed the bird.
TEST_F(BirdSounds, NoClickIsTakenWithTheRightButtonDownOrOnTheLetterBird)
{
    sets = {MakeSet("Bench", {{100.0f, 300.0f}})};
    load({1});
    Bird& bird = flock.birds[0];
    perch(bird, 200, 300);
    const IPoint over(215, 319);
    Core::inputState.OnRightButtonDown();
    EXPECT_TRUE(flock.AnyUnderMouse(over));
    EXPECT_FALSE(flock.MouseDown(over));
    Core::inputState.OnRightButtonUp();
    for (int letterState : {1, 3}) {
        bird.letterMode = true;
        bird.letterState = letterState;
        EXPECT_FALSE(flock.MouseDown(over));
    }
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(bird.sitTimer, 100.0f);
    bird.letterState = 2;
    EXPECT_TRUE(flock.MouseDown(over));
}

// Rain makes an active bird fly to a point outside the 1024 by 768 screen, where a sitTimer above
// 999 keeps it: ten seconds of frames do not move it. The end of the rain sends it back to the
// Bench, between x 100 and 300.
TEST_F(BirdScene, RainParksBirdsOffTheScreenAndItsEndSendsThemToAFreePlace)
{
    math::SeedRandom(8);
    sets = {MakeSet("Bench", {{100.0f, 300.0f}})};
    load({1, 1});
    flock.birds[1].SetActive(false);
    Bird& bird = flock.birds[0];
    perch(bird, 200, 300);
    flock.StartRain();
    EXPECT_TRUE(bird.raining);
    EXPECT_FALSE(flock.birds[1].raining); // only active birds
    bird.Update(0.05f);
    EXPECT_EQ(bird.state, Bird::kTakingOff);
    EXPECT_TRUE(bird.offScreen);
    const bool outside = bird.landingPoint.x < 0 || bird.landingPoint.x > 1024 || bird.landingPoint.y < 0 ||
                         bird.landingPoint.y > 768;
    EXPECT_TRUE(outside);
    ASSERT_TRUE(runUntil(bird, Bird::kPerched, 200.0f));
    EXPECT_GT(bird.sitTimer, 999.0f);
    for (int i = 0; i < 100; ++i)
        bird.Update(0.1f);
    EXPECT_EQ(bird.state, Bird::kPerched);
    flock.EndRain();
    EXPECT_FALSE(bird.raining);
    bird.Update(0.05f);
    EXPECT_EQ(bird.state, Bird::kTakingOff);
    EXPECT_FALSE(bird.offScreen);
    EXPECT_GE(bird.landingPoint.x, 100.0f);
    EXPECT_LT(bird.landingPoint.x, 300.0f);
    EXPECT_TRUE(runUntil(bird, Bird::kPerched, 200.0f));
}

// With the one set unavailable the bird leaves the screen instead. Its wait there is 2 to 10 s,
// not the long one used for rain.
TEST_F(BirdScene, WithoutAFreeSetALeavingBirdSitsOffTheScreenForAShortWhile)
{
    math::SeedRandom(21);
    sets = {MakeSet("Bench", {{100.0f, 300.0f}}, false)};
    load({1});
    Bird& bird = flock.birds[0];
    perch(bird, 200, 300);
    bird.sitTimer = 0.0f;
    bird.Update(0.05f);
    EXPECT_TRUE(bird.offScreen);
    ASSERT_TRUE(runUntil(bird, Bird::kPerched, 200.0f));
    EXPECT_GE(bird.sitTimer, 2.0f);
    EXPECT_LT(bird.sitTimer, 10.0f);
}

// Leaving is asked for by setting sitTimer to 0; the bird itself goes in a later Update. Bird 0
// sits on Bench1 by itself, bird 1 in the Trees, and bird 2 was sent to Bench1, which holds it
// there unless the flag is true.
TEST_F(BirdScene, APurchaseTakenAwayMakesItsSittingBirdsLeaveButNeverTheTrees)
{
    sets = {MakeSet("Bench1", {{100.0f, 300.0f}}), MakeSet("Trees", {{500.0f, 600.0f}})};
    load({1, 1, 1});
    perch(flock.birds[0], 200, 300);
    flock.birds[0].setIndex = 0;
    perch(flock.birds[1], 550, 300);
    flock.birds[1].setIndex = 1;
    perch(flock.birds[2], 150, 300);
    flock.birds[2].setIndex = 0;
    flock.birds[2].sent = true;
    flock.SendToPurchase("Trees", true);
    EXPECT_EQ(flock.birds[1].sitTimer, 100.0f);
    flock.SendToPurchase("Bench1", false);
    EXPECT_EQ(flock.birds[0].sitTimer, 0.0f);
    EXPECT_EQ(flock.birds[2].sitTimer, 100.0f); // sent there: only with the flag
    flock.SendToPurchase("Bench1", true);
    EXPECT_EQ(flock.birds[2].sitTimer, 0.0f);
    flock.SendToPurchase("", false);
    EXPECT_EQ(flock.birds[1].sitTimer, 0.0f);
}

// The landing range, x 420 to 480, lies inside the bough, which spans x 400 to 500, so the bird
// must come down on it.
TEST_F(BirdScene, ABirdThatLandsOnATreeSitsOnItsBranchAndShakesIt)
{
    math::SeedRandom(6);
    FileMask("Bough", 100, 40);
    XmlText xml("<Object type='Leaves' x='400' y='280' yBound='0' texID='Bough'><AddParameters amplitude='1'"
                " time_scale='1' base_point_x='0' base_point_y='0'/></Object>");
    GardenLeaves bough(xml.root(), "FruitGardenPlace");
    branches = {&bough};
    sets = {MakeSet("FruitGarden", {{420.0f, 480.0f}})};
    load({1});
    Bird& bird = flock.birds[0];
    perch(bird, 800, 300);
    bird.sitTimer = 0.0f;
    ASSERT_TRUE(runUntil(bird, Bird::kPerched, 200.0f));
    EXPECT_TRUE(bird.onBranch);
    EXPECT_EQ(bird.branch, &bough);
    EXPECT_TRUE(bough.shaking);
    // Cleared so that the last check passes only if the take-off shakes the bough again.
    bough.shaking = false;
    bird.sitTimer = 0.0f;
    bird.Update(0.05f);
    EXPECT_FALSE(bird.onBranch);
    EXPECT_TRUE(bough.shaking);
}

TEST_F(BirdScene, ABirdWhoseHopsBecomeTinyLeavesUnlessItWasSentOrItRains)
{
    sets = {MakeSet("Twig", {{400.0f, 402.0f}})};
    load({1});
    Bird& bird = flock.birds[0];
    const struct {
        bool sent;
        bool raining;
        bool leaves;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sent) + " " + testing::PrintToString(c.raining));
        math::SeedRandom(3);
        perch(bird, 401, 300);
        bird.setIndex = 0;
        bird.placeIndex = 0;
        bird.spacing = 0.5f;
        bird.sent = c.sent;
        bird.raining = c.raining;
        bird.pathPosition = 1.0f; // a hop has just ended
        // Two hundred frames of 0.05 are 10 s, far less than the sitTimer of 100 from perch. A
        // bird that leaves within the loop does so because of its tiny hops, on a place just 2
        // wide, and not because its time ran out.
        for (int i = 0; i < 200 && bird.state == Bird::kPerched; ++i)
            bird.Update(0.05f);
        EXPECT_EQ(bird.state != Bird::kPerched, c.leaves);
    }
}

// Degrees with y growing downwards: a step down is 90, a step up -90. The range breaks at straight
// up, so up and left is 225 rather than -135. A step of no length counts as straight up.
TEST(BirdHeading, StepsGiveHeadingsFromMinusNinetyToTwoHundredSeventy)
{
    const struct {
        float dx, dy, heading;
    } cases[] = {{1, 0, 0}, {0, 1, 90}, {0, -1, -90}, {0, 0, -90}, {-1, 0, 180}, {-1, -1, 225}, {1, -1, -45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_NEAR(Bird::HeadingOf(10, 10, 10 + c.dx, 10 + c.dy), c.heading, 1e-4f);
    }
}

// Type 3 is dropped while reading, so the indexes close up and the bird of type 0 becomes number
// 1. The saved text agrees: neither the type 3 bird nor the PointsForSat without a name comes
// back.
TEST_F(BirdScene, AFlockReadsItsBirdsSkippingTypeThreeAndWritesThemBack)
{
    GlobalLogCapture log;
    XmlText text("<Birds>" + BirdElement(1) + BirdElement(3) + BirdElement(0, "") +
                 "<PointsForSat name='Fence'/><PointsForSat/></Birds>");
    flock.Load(text.root(), &sets, &branches);
    ASSERT_EQ(flock.Count(), 2);
    EXPECT_FALSE(flock.GetAt(1)->IsActive());
    EXPECT_EQ(flock.GetAt(2), nullptr);
    EXPECT_EQ(flock.perches, std::vector<std::string>{"Fence"});
    EXPECT_NE(log.logged().find("PointsForSat"), std::string::npos);
    flock.SetStateWhere(true, 0);
    EXPECT_TRUE(flock.GetAt(1)->IsActive());
    EXPECT_FALSE(flock.GetAt(0)->IsActive());
    TiXmlElement saved("Birds");
    flock.Save(&saved);
    EXPECT_EQ(Printed(saved), "<Birds>" + BirdElement(1) + BirdElement(0, "0") + "<PointsForSat name=\"Fence\" />"
                                                                                    "</Birds>");
}

// An incomplete element still gives a bird: missing keys leave log entries and zeros instead of
// stopping the load.
TEST_F(BirdScene, ABirdElementWithoutItsKeysIsLoggedAndReadAsZeros)
{
    GlobalLogCapture log;
    XmlText text("<Bird type='1'/>");
    Bird bird(text.root(), "Bird", 1, &sets, &branches);
    EXPECT_EQ(bird.size, 0.0f);
    EXPECT_EQ(bird.posHead.x, 0.0f);
    for (const char* key : {"Number", "timeScale", "size", "effName", "posCenter", "posStandShadow"})
        EXPECT_NE(log.logged().find(key), std::string::npos) << key;
}

// letterState follows the errand: 1 while landing, 2 on the fence, 3 from the take-off, 4 once the
// bird is inactive again. The Fence set is held from the start of the errand until the take-off,
// and is free again from then on.
TEST_F(BirdSounds, TheLetterBirdLandsOnTheFenceWithItsVoiceAndFliesOffAgain)
{
    math::SeedRandom(12);
    sets = {MakeSet("MailBoxOld", {{100.0f, 200.0f}}), MakeSet("Fence", {{600.0f, 700.0f}})};
    load({1, 2});
    flock.birds[1].SetActive(false);
    Bird& mailBird = flock.birds[0];
    perch(mailBird, 150, 300);
    mailBird.setIndex = 0;
    flock.OnMailBoxBought();
    EXPECT_EQ(mailBird.sitTimer, 0.0f); // nobody stays on the mailbox
    Bird& letter = flock.birds[1];
    EXPECT_TRUE(letter.IsActive());
    EXPECT_EQ(letter.letterState, 1);
    EXPECT_EQ(letter.state, Bird::kLanding);
    EXPECT_FALSE(sets[1].IsFree());
    // 30 past the right edge of the 1024 wide screen, so the bird starts out of sight.
    EXPECT_EQ(letter.x, 1054.0f);
    ASSERT_NE(letter.wingVoice, -1);
    EXPECT_EQ(playing(), std::vector<std::string>{"BirdLetter"});
    for (int i = 0; i < 50 && letter.state == Bird::kLanding; ++i)
        letter.Update(0.05f);
    EXPECT_EQ(letter.state, Bird::kPerched);
    EXPECT_EQ(letter.letterState, 2);
    EXPECT_EQ(letter.wingVoice, -1);
    sound.Update(0.1f);
    for (const std::string& name : playing())
        EXPECT_NE(name, "BirdLetter"); // the loop does not go on playing
    EXPECT_GE(letter.x, 600.0f);
    EXPECT_LT(letter.x, 700.0f);
    EXPECT_FALSE(flock.MouseDown(IPoint(0, 0)));
    ASSERT_TRUE(runUntil(letter, Bird::kTakingOff, 11.0f));
    EXPECT_EQ(letter.letterState, 3);
    EXPECT_TRUE(sets[1].IsFree());
    for (int i = 0; i < 400 && letter.IsActive(); ++i)
        letter.Update(0.05f);
    EXPECT_FALSE(letter.IsActive());
    EXPECT_EQ(letter.letterState, 4);
    EXPECT_FALSE(letter.letterMode);
}

// The goal is some 10 million units away, far beyond what a short path can cover. Building the
// path must stop by itself, here below 60 sectors, and the bird still takes off.
TEST_F(BirdScene, AWanderThatCannotReachItsGoalStillEnds)
{
    math::SeedRandom(1);
    sets = {MakeSet("Far", {{1.0e7f, 1.0e7f + 100.0f}})};
    load({1});
    Bird& bird = flock.birds[0];
    perch(bird, 200, 300);
    float spacing = 0.5f;
    bird.SendToPointSet(0, 0, spacing);
    EXPECT_EQ(bird.state, Bird::kTakingOff);
    EXPECT_LT(bird.path.getSectors(), 60);
    // Passed by reference: the call moves it on a quarter, from 0.5 to 0.75, which is the spacing
    // for the next bird.
    EXPECT_EQ(spacing, 0.75f);
}

} // namespace
