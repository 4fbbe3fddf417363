// The load screen's farmer on a step clock with the seeded generator: his
// figure read back where his file and shift put it, his loading life, the
// landing on his hand (held four seconds and flipped off, or waved off),
// the finger and the head under the pointer, his breathing, and missing
// pictures.
#include "LoadScreenTestSupport.h"

#include <cmath>

#include "Screens/LSFermer.h"
#include "math/MathUtils.h"

namespace {

// Builds the farmer from an XML element and drives him by hand through his states, checking
// fields, pixels and the messages he sends. Element() writes the XML, farmer() parses it into a
// fresh LSFermer, and the tests then often set his state directly before calling Update,
// UpdateLoading, TrackMouse or OfferHand. Where a choice hangs on a random draw, nextCoin fixes it
// just before the call that draws. Messages end up in standIn->names, so an empty list means that
// he sent nothing. A reference from farmer() is valid until the next call, which destroys that
// farmer.
class LoadScreenFarmerTest : public LoadScreenObjectTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base's set-up, so it has to call it. If that fails, the
        // assertion returns here before any picture is made.
        ASSERT_NO_FATAL_FAILURE(LoadScreenTest::SetUpTestSuite());
        for (const char* id : {"smile0", "smile1", "smile2", "face0", "face1"})
            solid(id, 2, 2, kGreyArgb);
    }

    // Body "green" 40 x 20 at (100, 50) shifted by (10.7, -5.2): the parts
    // move by (10, -5). Head "red" 40 x 20 at (110, 295), in its frame the
    // whites at (0, 60) and the eyelids "blue" at (0, 100); hand "blue" at
    // (310, 95); finger "first" 60 x 20 at (410, 145); scarf "second"
    // 100 x 50 at (210, 245) swinging 10 degrees.
    static std::string Element(const std::string& head = "red", int smiles = 3)
    {
        // The body keeps the fraction of the shift, 110.7 and 44.8, while the parts take it cut
        // towards zero: -5.2 becomes -5, which puts the head at (110, 295).
        std::string text = "<Object type=\"Fermer\" texID=\"green\" x=\"100\" y=\"50\" bound=\"4\">"
                           "<Shift x=\"10.7\" y=\"-5.2\"/>"
                           "<Eyes texID=\"cloud\" x=\"0\" y=\"60\"><LeftEye texID=\"pupil\" x=\"5\" y=\"70\"/>"
                           "<RightEye texID=\"pupil\" x=\"30\" y=\"70\"/><Eyelids texID=\"blue\" x=\"0\" y=\"100\"/>"
                           "</Eyes>";
        // Passing fewer than 3 smiles leaves out the last ones, which is how a test gets an
        // incomplete set.
        for (int i = 0; i < smiles; ++i)
            text += "<Smile texID=\"smile" + std::to_string(i) + "\"/>";
        text += "<Face texID=\"face0\"/><Face texID=\"face1\"/>"
                "<LeftHand texID=\"blue\" x=\"300\" y=\"100\"/><Head texID=\"" +
                head +
                "\" x=\"100\" y=\"300\"/><Finger texID=\"first\" x=\"400\" y=\"150\"/>"
                "<Scarf texID=\"second\" x=\"200\" y=\"250\" dx=\"10\"/></Object>";
        return text;
    }
    LSFermer& farmer(const std::string& element = Element())
    {
        xml = std::make_unique<XmlText>(element);
        made = std::make_unique<LSFermer>(xml->root());
        return *made;
    }

    std::unique_ptr<XmlText> xml;
    std::unique_ptr<LSFermer> made;
};

TEST_F(LoadScreenFarmerTest, TheFigureStandsWhereItsFileAndItsShiftPutIt)
{
    LSFermer& f = farmer();
    EXPECT_FLOAT_EQ(f.pos.x, 110.7f);
    EXPECT_FLOAT_EQ(f.pos.y, 44.8f);
    EXPECT_EQ(f.headPos, IPoint(110, 295));
    EXPECT_EQ(f.state, LSFermer::SwayAndSwing);
    EXPECT_FLOAT_EQ(f.bound, 4.0f);
    drawOnly(f);
    EXPECT_TRUE(isNear(125, 55, kGreenArgb)) << "the body through its grid";
    EXPECT_TRUE(isNear(130, 305, kRedArgb)) << "the head";
    EXPECT_TRUE(isNear(320, 100, kBlueArgb)) << "the hand";
    EXPECT_TRUE(isNear(420, 150, kMagentaArgb)) << "the finger";
    EXPECT_TRUE(isNear(250, 270, kYellowArgb)) << "the scarf";
    // The eyes get no shift of their own but follow the head: its y of 295 plus 60 puts the whites
    // at 355..395. The probe at 165 also keeps clear of both pupils.
    EXPECT_TRUE(isNear(165, 380, kWhiteArgb)) << "the whites in the head's frame";
    EXPECT_TRUE(isNear(120, 400, kBlueArgb)) << "the eyelids";
    EXPECT_TRUE(logged().empty()) << logged();
}

TEST_F(LoadScreenFarmerTest, WhileLoadingHeKeepsHisStateAndLooksAndOnlyHisHandBobs)
{
    for (int start : {int(LSFermer::SwayAndSwing), int(LSFermer::Idle), int(LSFermer::Holding)}) {
        SCOPED_TRACE(start);
        LSFermer& f = farmer();
        f.state = start;
        Render::Texture* smile = f.smile.targetTexture();
        Render::Texture* face = f.face.targetTexture();
        bool blinked = false;
        // 600 steps of 0.05 s are 30 s, longer than the longest wait for a blink, so at least one
        // must fall inside. A blink lasts a quarter of a second, about five steps, so the check
        // after each step cannot skip over it.
        for (int i = 1; i <= 600; ++i) {
            f.UpdateLoading(0.05f);
            blinked = blinked || f.eyes.blinkState != LSEyes::Idle;
            ASSERT_EQ(f.state, start);
            ASSERT_NEAR(f.handOffset, std::sin(2.0f * 0.05f * float(i)), 1e-3f);
        }
        EXPECT_EQ(f.smile.targetTexture(), smile);
        EXPECT_EQ(f.face.targetTexture(), face);
        // The scarf's clock runs during loading as well, at the full rate of the time passed in.
        EXPECT_NEAR(f.scarfClock, 30.0f, 1e-2f);
        EXPECT_TRUE(blinked) << "he blinks every 12.5 to 20.5 s";
        EXPECT_TRUE(standIn->names.empty());
    }
}

TEST_F(LoadScreenFarmerTest, WhileSwayingOrSwingingHeSendsTheButterflyOnAtOnce)
{
    for (int state : {int(LSFermer::Sway), int(LSFermer::Swing), int(LSFermer::SwayAndSwing)}) {
        SCOPED_TRACE(state);
        LSFermer& f = farmer();
        f.state = state;
        // True means the butterfly may go on at once; he answers without taking it and his state
        // stays as it was.
        EXPECT_TRUE(f.OfferHand(true));
        EXPECT_EQ(f.state, state);
    }
}

TEST_F(LoadScreenFarmerTest, OnTheOneSideOfTheCoinHeHoldsItFourSecondsNoddingThenFlipsItOnce)
{
    LSFermer& f = farmer();
    f.state = LSFermer::Idle;
    // Set directly before the offer, since any other draw in between would use up the prepared
    // value.
    nextCoin(0);
    EXPECT_FALSE(f.OfferHand(true));
    EXPECT_EQ(f.state, LSFermer::Holding);
    float flippedAt = -1.0f, deepest = 0.0f;
    // Six seconds cover the four of holding, the wave of about 0.63 s after it and some idle time,
    // so a second flip would show up in the list of names.
    for (int i = 1; i <= 600; ++i) {
        f.Update(0.01f);
        deepest = std::min(deepest, f.headAngle);
        // Looked at after the update, because the update that ends the holding also changes the
        // state, and the eyes need not watch the point from then on.
        if (f.state == LSFermer::Holding) {
            EXPECT_EQ(f.eyes.mode, LSEyes::FollowPoint) << "he watches it";
        }
        // Keeps the first step at which a message is there; the negative start value means not
        // flipped yet.
        if (flippedAt < 0.0f && !standIn->names.empty())
            flippedAt = 0.01f * float(i);
    }
    EXPECT_EQ(standIn->names, std::vector<std::string>{"FlipButterfly"});
    EXPECT_NEAR(flippedAt, 4.0f, 0.025f);
    EXPECT_NEAR(deepest, -2.5f, 0.05f) << "the nod";
    EXPECT_NE(f.state, LSFermer::Holding) << "then waves and goes idle";
}

TEST_F(LoadScreenFarmerTest, OnTheOtherSideOfTheCoinHeWavesItOffAndGoesIdle)
{
    LSFermer& f = farmer();
    // The offer is also taken up while he wags his finger, not just from Idle.
    f.state = LSFermer::Wagging;
    nextCoin(1);
    EXPECT_TRUE(f.OfferHand(true));
    EXPECT_EQ(f.state, LSFermer::Waving);
    f.Update(0.1f);
    // The hand follows 7 * sin(5t) cubed. At t = 0.1 the sine is about 0.479, so the offset is
    // about 0.77.
    const float s = std::sin(0.5f);
    EXPECT_NEAR(f.handOffset, 7.0f * s * s * s, 1e-4f);
    float seconds = 0.1f;
    while (f.state == LSFermer::Waving && seconds < 2.0f) {
        f.Update(0.01f);
        seconds += 0.01f;
    }
    EXPECT_EQ(f.state, LSFermer::Idle);
    // The wave ends when 5t reaches pi, after about 0.63 s. The sine is back at zero there, so the
    // hand does not jump.
    EXPECT_NEAR(seconds, math::Pi / 5.0f, 0.02f);
    EXPECT_EQ(f.eyes.mode, LSEyes::FollowMouse);
    EXPECT_TRUE(standIn->names.empty());
}

TEST_F(LoadScreenFarmerTest, ThePointerOnHisHeadTouchesHimOnceUntilHisNextIdleChoice)
{
    LSFermer& f = farmer();
    f.state = LSFermer::Idle;
    // A fixed wait makes the earliest second touch computable: 0.5 s of touch plus these 3 s gives
    // the 3.5 s expected below.
    f.idleTimer = 3.0f;
    const IPoint onHead(130, 305);
    std::vector<float> touches;
    bool lookedTouched = false;
    int before = f.state;
    for (int i = 0; i < 3000; ++i) {
        // The pointer rests on the head in all 30 s, so a new touch can come only from his own
        // clock and not from the pointer leaving and returning.
        f.TrackMouse(onHead);
        if (f.state == LSFermer::Touched && before != LSFermer::Touched)
            touches.push_back(0.01f * float(i));
        // The touched face and smile are looked for in this stretch of touchTime; seeing both
        // together once is enough.
        if (f.state == LSFermer::Touched && f.touchTime < 0.9f && f.touchTime > 0.6f)
            lookedTouched = lookedTouched || (f.face.targetTexture() == f.faces[1] &&
                                              f.smile.targetTexture() == f.smiles[2]);
        before = f.state;
        f.Update(0.01f);
    }
    ASSERT_GE(touches.size(), 2u);
    EXPECT_EQ(touches[0], 0.0f);
    EXPECT_GE(touches[1], 3.5f) << "a touch of half a second, then the rest of the idle wait";
    EXPECT_TRUE(lookedTouched);
}

TEST_F(LoadScreenFarmerTest, ThePointerOnHisFingerStartsAWagThatEndsByItself)
{
    LSFermer& f = farmer();
    f.TrackMouse(IPoint(420, 150));
    EXPECT_EQ(f.state, LSFermer::SwayAndSwing) << "only while idle";
    f.state = LSFermer::Idle;
    f.TrackMouse(IPoint(420, 150));
    ASSERT_EQ(f.state, LSFermer::Wagging);
    const float wag = f.wagTimer;
    // The division is cut to a whole number of steps, so two more are added to be past the end of
    // the wag despite rounding.
    run(f, 0.01f, int(wag / 0.01f) + 2);
    EXPECT_EQ(f.state, LSFermer::Idle);
    EXPECT_GE(f.wagTimer, 0.9f) << "a new wag time of 1 to 2 s";
}

TEST_F(LoadScreenFarmerTest, TheEyelidsAreNotDrawnWhileHeIsTouched)
{
    struct Case
    {
        int state;
        uint32_t lids;
    };
    // The probe at y = 400 lies above the whites, which end at 395, so without the lids it shows
    // the cleared background.
    const Case cases[] = {{LSFermer::Idle, kBlueArgb}, {LSFermer::Touched, 0xFF000000u}, {LSFermer::Holding, kBlueArgb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        LSFermer& f = farmer();
        f.state = c.state;
        drawOnly(f);
        EXPECT_TRUE(isNear(120, 400, c.lids));
        EXPECT_TRUE(isNear(165, 380, kWhiteArgb)) << "the eyes are drawn either way";
    }
}

TEST_F(LoadScreenFarmerTest, HisBreathBendsOnlyHisChest)
{
    LSFermer& f = farmer();
    // A copy, not a reference: the update moves the vertices of the mesh itself, and a reference
    // would compare them with themselves.
    const std::vector<Render::Vertex> rest = f.bodyMesh.GetVertices();
    f.Update(0.5f);
    // The breath is 1.1 * sin(1.5t), about 0.75 at half a second. Some grid points take all of it,
    // others a half or 1 / 2.5 of it.
    const float a = 1.1f * std::sin(0.75f);
    const int cols = f.bodyMesh.cols;
    auto moved = [&](int col, int row) {
        // The vertices lie row by row, so column 5 of row 12 is at 12 * cols + 5.
        const std::size_t k = std::size_t(row * cols + col);
        return f.bodyMesh.GetVertices()[k].x - rest[k].x;
    };
    EXPECT_NEAR(moved(5, 12), a, 1e-5f);
    EXPECT_NEAR(moved(6, 12), a / 2.0f, 1e-5f);
    EXPECT_NEAR(moved(7, 11), a, 1e-5f);
    EXPECT_NEAR(moved(4, 10), a / 2.5f, 1e-5f);
    // Two corners of the grid and two points right beside moving ones, which fixes the edge of the
    // chest.
    for (const auto& still : {IPoint(0, 0), IPoint(9, 19), IPoint(4, 12), IPoint(8, 10)})
        EXPECT_FLOAT_EQ(moved(still.x, still.y), 0.0f) << still.x << ", " << still.y;
}

TEST_F(LoadScreenFarmerTest, ATurnedHeadTurnsTheOriginOfHisLook)
{
    LSFermer& f = farmer();
    f.headAngle = 2.0f;
    f.headSway = FPoint(1.0f, -1.0f);
    // No update runs after the angle and the sway are set, so the draw itself must be what carries
    // them into the eyes' origin.
    drawOnly(f);
    // The head turns about a point (95, 38) from its corner. The look starts (5, 85) from there,
    // moved by the sway to (6, 84) and then turned by 2 degrees, which shifts it sideways by about
    // 2.9.
    const FPoint turned = FPoint(5.0f + 1.0f, 85.0f - 1.0f).Rotated(2.0f * math::Pi / 180.0f);
    EXPECT_NEAR(f.eyes.origin.x, 110.0f + 95.0f + turned.x, 1e-3f);
    EXPECT_NEAR(f.eyes.origin.y, 295.0f + 38.0f + turned.y, 1e-3f);
    EXPECT_NEAR(f.eyes.origin.x, 110.0f + 100.0f + 1.0f, 3.5f) << "about 3 pixels from the unturned origin";
}

TEST_F(LoadScreenFarmerTest, AMissingPictureIsLoggedAndOnlyItsPartGoesUndrawn)
{
    LSFermer& f = farmer(Element("no_head"));
    EXPECT_EQ(f.head, nullptr);
    EXPECT_NE(logged().find("the farmer's \"Head\" names the picture \"no_head\""), std::string::npos) << logged();
    f.Update(0.1f);
    // This point would be on the head if there were one; tracking must cope with the missing
    // picture.
    f.TrackMouse(IPoint(130, 305));
    drawOnly(f);
    EXPECT_TRUE(isNear(130, 305, 0xFF000000u));
    EXPECT_TRUE(isNear(125, 55, kGreenArgb));
    EXPECT_TRUE(isNear(165, 380, kWhiteArgb)) << "the eyes without the head";

    // Too few smiles for his looks: none is drawn, and his smile changes
    // come to nothing.
    LSFermer& g = farmer(Element("red", 2));
    EXPECT_TRUE(g.smiles.empty());
    EXPECT_NE(logged().find("the farmer has 2 \"Smile\" of the 3 needed"), std::string::npos) << logged();
    g.SetSmile(true);
    g.state = LSFermer::Touched;
    // One second is longer than a touch, so the changes of smile at its start and at its end are
    // both run with an empty set.
    run(g, 0.05f, 20);
    EXPECT_EQ(g.smile.targetTexture(), nullptr);
}

} // namespace
