// The load screen's boy and chick on a step clock with the seeded
// generator: their idle life (which waits for the end of loading), the
// surprised face under the pointer and its cooldown, the chick's smile
// cycle, and figures whose smiles or brows are missing.
#include "LoadScreenTestSupport.h"

#include "Screens/LSBoy.h"
#include "Screens/LSChick.h"
#include "Screens/LSWind.h"

namespace {

// Head "red" 40 x 20 at (100, 300) with the face "first" (60 x 20 magenta)
// 50 to its right; in the face's frame the whites "cloud" at (0, 60) with
// their pupils and the eyelids "blue" at (0, 100). Body "green" 40 x 20 at
// (100, 50). Smiles and brows 10 x 10 of their own colours.
std::string Eyes()
{
    // Besides the eyes this adds the head and the face, which both figures share. The face stands
    // at (150, 300), so the whites come to (150, 360) and the eyelids to (150, 400).
    return "<Eyes texID=\"cloud\" x=\"0\" y=\"60\"><LeftEye texID=\"pupil\" x=\"5\" y=\"70\"/>"
           "<RightEye texID=\"pupil\" x=\"30\" y=\"70\"/><Eyelids texID=\"blue\" x=\"0\" y=\"100\"/></Eyes>"
           "<Head texID=\"red\" x=\"100\" y=\"300\"/><Face texID=\"first\" x=\"50\" y=\"0\"/>";
}

// Writes n child elements whose pictures are named after the child and its index, such as
// figSmile0 to figSmile3. The attributes in firstExtra go to the first one alone, and a name given
// as missing takes the place of the second one's picture.
std::string Pictures(const char* child, int n, const std::string& firstExtra = "", const std::string& missing = "")
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        // With n = 4 and "nosuch" the names are figSmile0, nosuch, figSmile2, figSmile3: the count
        // is still right, so what is tested is the absent picture and not a short list.
        const std::string id = (i == 1 && !missing.empty()) ? missing : "fig" + std::string(child) + std::to_string(i);
        text += "<" + std::string(child) + " texID=\"" + id + "\"" + (i == 0 ? firstExtra : "") + "/>";
    }
    return text;
}

// The defaults are the counts the boy needs; a test passes fewer to get an incomplete set.
std::string Boy(int smiles = 4, int brows = 2)
{
    return "<Object type=\"Boy\" texID=\"green\" x=\"100\" y=\"50\" bound=\"3\">" + Eyes() + Pictures("Smile", smiles) +
           Pictures("Brow", brows) +
           "<Foot texID=\"blue\" x=\"300\" y=\"50\"/><LeftHand texID=\"blue\" x=\"400\" y=\"100\"/></Object>";
}

// The smiles in the face's frame at (0, 130).
std::string Chick(const std::string& missingSmile = "")
{
    return "<Object type=\"Chick\" texID=\"green\" x=\"100\" y=\"50\" bound=\"3\">" + Eyes() +
           Pictures("Smile", 4, " x=\"0\" y=\"130\"", missingSmile) +
           "<LeftWing texID=\"blue\" x=\"300\" y=\"50\"/><RightWing texID=\"blue\" x=\"400\" y=\"50\"/>"
           "<Tail texID=\"blue\" x=\"500\" y=\"50\"/></Object>";
}

// Makes the boy or the chick from the elements above and steps them by hand. One XmlText serves
// both, so building either figure replaces the text of the one before.
class LoadScreenFiguresTest : public LoadScreenObjectTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(LoadScreenTest::SetUpTestSuite());
        const uint32_t colours[] = {kYellowArgb, kOrangeArgb, kPurpleArgb, kBrownArgb};
        // The names must match those that Pictures() writes, or every figure here would be built
        // with missing pictures.
        for (int i = 0; i < 4; ++i)
            solid("figSmile" + std::to_string(i), 10, 10, colours[i]);
        solid("figBrow0", 10, 10, kCyanArgb);
        solid("figBrow1", 10, 10, kGreyArgb);
    }

    LSBoy& boy(const std::string& element = Boy())
    {
        xml = std::make_unique<XmlText>(element);
        madeBoy = std::make_unique<LSBoy>(xml->root(), &wind);
        return *madeBoy;
    }
    LSChick& chick(const std::string& element = Chick())
    {
        xml = std::make_unique<XmlText>(element);
        madeChick = std::make_unique<LSChick>(xml->root());
        return *madeChick;
    }
    // As the load screen runs a figure once loading is over: the pointer,
    // then the update.
    template <class Figure>
    static void step(Figure& figure, IPoint mouse, float dt, int n)
    {
        for (int i = 0; i < n; ++i) {
            figure.TrackMouse(mouse);
            figure.Update(dt);
        }
    }

    // The boy gets a pointer to this wind. As the first member it is destroyed last, after the boy
    // who holds the pointer.
    LSWind wind;
    std::unique_ptr<XmlText> xml;
    std::unique_ptr<LSBoy> madeBoy;
    std::unique_ptr<LSChick> madeChick;
};

// Inside the head's 100..140 by 300..320; kAway is clear of the whole figure.
const IPoint kOnHead(110, 305);
const IPoint kAway(5, 700);

TEST_F(LoadScreenFiguresTest, TheFiguresStandWhereTheirFilePutsThem)
{
    for (bool isBoy : {true, false}) {
        SCOPED_TRACE(isBoy ? "boy" : "chick");
        // Both arms are cast to the base so that the conditional has one type and binds to the
        // figure itself; the same checks then run on either.
        LSFigure& f = isBoy ? static_cast<LSFigure&>(boy()) : static_cast<LSFigure&>(chick());
        drawOnly(f);
        EXPECT_TRUE(isNear(110, 55, kGreenArgb)) << "the body";
        EXPECT_TRUE(isNear(110, 305, kRedArgb)) << "the head";
        EXPECT_TRUE(isNear(170, 305, kMagentaArgb)) << "the face";
        EXPECT_TRUE(isNear(160, 410, kBlueArgb)) << "the eyelids";
        EXPECT_TRUE(isNear(310, 55, kBlueArgb)) << (isBoy ? "the foot" : "the left wing");
        EXPECT_TRUE(logged().empty()) << logged();
    }
    // The loop ends with the chick, so the target still holds its picture; this has to be read
    // before the boy is drawn. The face's (150, 300) plus (0, 130) puts the smile at (150, 430).
    EXPECT_TRUE(isNear(155, 435, kYellowArgb)) << "the chick's first smile where the first names it";
    drawOnly(boy());
    // The brow has no position in the file and lies at the face's own corner, so its cyan covers
    // the magenta there.
    EXPECT_TRUE(isNear(155, 305, kCyanArgb)) << "the boy's brow over his face";
}

TEST_F(LoadScreenFiguresTest, AnIdleDrawOfNoneLeavesTheBoyIdleForThreeToSixSecondsMore)
{
    LSBoy& b = boy();
    // Blinks and smile changes are put far off, so that they draw no random numbers between the
    // seeding and the idle choice.
    b.blinkTimer = 1000.0f;
    b.smileTimer = 1000.0f;
    // Already run out, so the next update makes the idle choice.
    b.idleTimer = -0.01f;
    // The generator's next float and then a 0 of six.
    for (unsigned seed = 1;; ++seed) {
        math::SeedRandom(seed);
        RandomFloat(3.0f, 6.0f);
        if (RandomBelow(6) == 0) {
            // The rehearsal has used up the draws, so the generator is put back to the start of
            // the seed that was found.
            math::SeedRandom(seed);
            break;
        }
    }
    b.Update(0.05f);
    EXPECT_EQ(b.state, LSFigure::Idle);
    // The update has already taken its own 0.05 s off the new wait; adding it back gives the value
    // that was drawn.
    const float next = b.idleTimer + 0.05f;
    EXPECT_GE(next, 3.0f);
    EXPECT_LT(next, 6.0f);
    float seconds = 0.0f;
    // The loop stops once the timer is below zero. The state is still Idle at that moment, because
    // the next choice falls to the update after it.
    while (b.idleTimer >= 0.0f && seconds < 10.0f) {
        b.Update(0.05f);
        seconds += 0.05f;
        ASSERT_EQ(b.state, LSFigure::Idle);
    }
    EXPECT_NEAR(seconds, next, 0.06f);
}

TEST_F(LoadScreenFiguresTest, TheBoySwaysOrRestsOnlyAfterLoadingAndSwaysBackToIdle)
{
    LSBoy& b = boy();
    const float idle = b.idleTimer;
    // 100 s of loading, many times the longest idle wait of 6 s, so a running clock would have
    // shown.
    for (int i = 0; i < 2000; ++i)
        b.UpdateLoading(0.05f);
    EXPECT_EQ(b.state, LSFigure::Idle);
    EXPECT_FLOAT_EQ(b.idleTimer, idle) << "the idle clock does not run while loading";

    // A sway lasts about 8 s, a rest about 16 s, and each ends idle.
    bool swayed = false, rested = false;
    float swayTime = 0.0f, restTime = 0.0f;
    // Up to 1000 s, left as soon as both a sway and a rest have been measured, since which one
    // comes next is random.
    for (int i = 0; i < 20000 && !(swayed && rested); ++i) {
        const int before = b.state;
        b.Update(0.05f);
        // Time is added for updates that end in this state; on the one that leaves it the sum
        // stays as it is, ready to be checked below.
        swayTime = b.state == LSFigure::Sway ? swayTime + 0.05f : swayTime;
        restTime = b.state == LSFigure::Rest ? restTime + 0.05f : restTime;
        if (before == LSFigure::Sway && b.state != LSFigure::Sway) {
            EXPECT_EQ(b.state, LSFigure::Idle);
            EXPECT_NEAR(swayTime, 8.0f, 1.5f);
            swayed = true;
        }
        if (before == LSFigure::Rest && b.state != LSFigure::Rest) {
            EXPECT_EQ(b.state, LSFigure::Idle);
            EXPECT_NEAR(restTime, 16.0f, 2.0f);
            rested = true;
        }
        // This must come after the checks: the update that ends a sway or a rest already leaves
        // him Idle, and clearing first would wipe the time to be checked.
        if (b.state == LSFigure::Idle)
            swayTime = restTime = 0.0f;
    }
    EXPECT_TRUE(swayed && rested);
    EXPECT_NE(b.headAngle, 0.0f) << "the sway turns his head";
}

TEST_F(LoadScreenFiguresTest, ThePointerOnTheHeadSurprisesUntilItLeavesAndIsNoticedAgainAfterACooldown)
{
    for (bool isBoy : {true, false}) {
        SCOPED_TRACE(isBoy ? "boy" : "chick");
        LSFigure& f = isBoy ? static_cast<LSFigure&>(boy()) : static_cast<LSFigure&>(chick());
        // 30 steps are 1.5 s, enough to get past the cooldown of the first second.
        step(f, kOnHead, 0.05f, 30);
        ASSERT_TRUE(f.surprised) << "noticed once the first second's cooldown is over";
        Render::Texture* surprisedSmile = f.smile.targetTexture();
        EXPECT_TRUE(surprisedSmile == f.smiles[1] || surprisedSmile == f.smiles[2]);
        // Another 20 s on the head: the surprise has no time limit of its own, and the held timer
        // keeps the smile cycle from replacing the surprised smile.
        step(f, kOnHead, 0.05f, 400);
        EXPECT_TRUE(f.surprised);
        EXPECT_FLOAT_EQ(f.smileTimer, 3.0f) << "the smile cycle is held";
        EXPECT_EQ(f.smile.targetTexture(), surprisedSmile);

        step(f, kAway, 0.05f, 1);
        EXPECT_FALSE(f.surprised);
        EXPECT_TRUE(f.smile.targetTexture() == f.smiles[0] || f.smile.targetTexture() == f.smiles[3]);
        if (isBoy) {
            // Reached through madeBoy, the same object as f, since the brow belongs to the boy and
            // not to the shared checks.
            EXPECT_EQ(madeBoy->brow.targetTexture(), madeBoy->brows[0]);
        }

        // Five steps make 0.25 s, still inside the cooldown of 0.3 s; the three after them bring
        // it to 0.4 s, and the pointer is noticed.
        step(f, kOnHead, 0.05f, 5);
        EXPECT_FALSE(f.hovered) << "not within 0.3 s";
        step(f, kOnHead, 0.05f, 3);
        EXPECT_TRUE(f.hovered);
    }
}

TEST_F(LoadScreenFiguresTest, TheBoysSurpriseRaisesTheBrowThatGoesWithItsSmile)
{
    LSBoy& b = boy();
    step(b, kOnHead, 0.05f, 30);
    ASSERT_TRUE(b.surprised);
    const bool second = b.smile.targetTexture() == b.smiles[2];
    // Smile 1 goes with brow 0 and smile 2 with brow 1, so the pair is checked whichever smile was
    // drawn.
    EXPECT_EQ(b.brow.targetTexture(), b.brows[second ? 1 : 0]);
}

TEST_F(LoadScreenFiguresTest, InTheSecondHalfOfItsSmileCycleTheChickChoosesAFirstSmileOrAWait)
{
    struct Case
    {
        int draw;
        std::size_t shown;  // the smile after the draw
        bool backAtOnce;    // the next update returns to smile 0
    };
    // A draw of 0 shows smile 1 and stays with it; a draw of 1 leaves smile 2 in place and the
    // following update goes back to smile 0.
    for (const Case& c : {Case{0, 1, false}, Case{1, 2, true}}) {
        SCOPED_TRACE(c.draw);
        LSChick& k = chick();
        // Keeps a blink from falling due and using the prepared draw.
        k.blinkTimer = 1000.0f;
        // Starting from smile 2 lets an unchanged smile be told from smile 1, which the other draw
        // shows.
        k.smile.SetTexture(k.smiles[2]);
        k.smilePhase = true;
        // Shorter than one step, so the next update ends this half of the cycle.
        k.smileTimer = 0.001f;
        nextCoin(c.draw);
        k.Update(0.01f);
        EXPECT_FALSE(k.smilePhase);
        EXPECT_EQ(k.smile.targetTexture(), k.smiles[c.shown]);
        k.Update(0.01f);
        EXPECT_EQ(k.smilePhase, c.backAtOnce);
        if (c.backAtOnce) {
            EXPECT_EQ(k.smile.targetTexture(), k.smiles[0]);
            // A new wait of about five seconds or more has begun; the bound leaves room for the
            // time of this update.
            EXPECT_GE(k.smileTimer, 4.9f);
        }
    }
}

TEST_F(LoadScreenFiguresTest, TheChicksHeadBobsWithItsTailAlsoWhileLoadingAndItsLookFollows)
{
    LSChick& k = chick();
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        k.UpdateLoading(0.05f);
        // Drawn after each update, so that the origin read below belongs to the same moment as the
        // head's offset.
        drawOnly(k);
        lowest = std::min(lowest, k.headOffset.y);
        highest = std::max(highest, k.headOffset.y);
        // The look starts (100, 123) from the head's corner at (100, 300), so it rests at (200,
        // 423). The bob moves its y one for one and leaves x alone.
        EXPECT_FLOAT_EQ(k.eyes.origin.y, 423.0f + k.headOffset.y);
        EXPECT_FLOAT_EQ(k.eyes.origin.x, 200.0f);
    }
    // Both extremes are reached within the 5 s; the tolerance allows for steps that fall beside
    // the peak.
    EXPECT_NEAR(lowest, -1.5f, 0.05f);
    EXPECT_NEAR(highest, 1.5f, 0.05f);
    EXPECT_EQ(k.state, LSFigure::Idle);
}

TEST_F(LoadScreenFiguresTest, AMissingSmileOrBrowIsLoggedAndOnlyItGoesUndrawn)
{
    struct Case
    {
        const char* name;
        std::string element;
        const char* line;
        // Where the chick's smile would show; the boy's lies under his face.
        bool chickSmile;
    };
    const Case cases[] = {
        {"boy with three smiles", Boy(3, 2), "the boy has 3 \"Smile\" of the 4 needed", false},
        {"boy with one brow", Boy(4, 1), "the boy has 1 \"Brow\" of the 2 needed", false},
        {"chick with a smile missing", Chick("nosuch"), "the chick's \"Smile\" names the picture \"nosuch\"",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type attribute in the element's text tells which figure to build.
        const bool isBoy = c.element.find("\"Boy\"") != std::string::npos;
        LSFigure& f = isBoy ? static_cast<LSFigure&>(boy(c.element)) : static_cast<LSFigure&>(chick(c.element));
        EXPECT_NE(logged().find(c.line), std::string::npos) << logged();
        // Half a second of normal life with the pointer away, so the incomplete sets also go
        // through TrackMouse and Update before the draw.
        step(f, kAway, 0.05f, 10);
        drawOnly(f);
        EXPECT_TRUE(isNear(110, 55, kGreenArgb)) << "the body";
        EXPECT_TRUE(isNear(110, 305, kRedArgb)) << "the head";
        EXPECT_TRUE(isNear(170, 305, kMagentaArgb)) << "the face";
        EXPECT_TRUE(isNear(160, 410, kBlueArgb)) << "the eyelids";
        if (c.chickSmile) {
            // The absent picture is the second, yet the first smile is not drawn either: one
            // missing picture costs the chick the whole set.
            EXPECT_TRUE(isNear(155, 435, 0xFF000000u)) << "no smile";
        }
    }
    // The three smiles that were found are dropped as well, so indices up to 3 are not used on a
    // shorter list.
    EXPECT_TRUE(boy(Boy(3, 2)).smiles.empty());
    EXPECT_EQ(madeBoy->smile.targetTexture(), nullptr);
    LSBoy& b = boy(Boy(4, 1));
    EXPECT_TRUE(b.brows.empty());
    drawOnly(b);
    // The face's magenta shows where the cyan brow of a complete boy would cover it.
    EXPECT_TRUE(isNear(155, 305, kMagentaArgb)) << "no brow over the face";
}

} // namespace
