// The characters' eyes: the look towards the mouse or a point, blended in
// over a third or half a second, the pupils read back where the look puts
// them, the eyelids stepping through their frames in a blink, and eyes
// whose file lacks the eyelids.
#include "LoadScreenTestSupport.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Screens/LSEyes.h"

namespace {

// Builds a pair of eyes from a short XML element and checks both their inner state and the pixels
// they leave on the render target. The tests feed the eyes an origin, a mouse position or a point,
// step Update by hand, then read currentLook, the blink fields or the drawn colours. The fixture
// owns the parsed XML and the eyes, and each call of eyes() replaces both, so a reference from an
// earlier call dies with the next one. Drawing goes through a translated matrix, which is why
// probed pixels lie 200 above the file's coordinates on both axes.
class LoadScreenEyesTest : public LoadScreenTest
{
protected:
    // Whites "cloud" (60 x 40 white) at (10, 20), pupils 4 x 4 at (15, 30)
    // and (40, 30), eyelid frames at (5, 50): "red" (closed), then the
    // given ones.
    LSEyes& eyes(const std::string& lids = "<Eyelids texID=\"red\" x=\"5\" y=\"50\"/><Eyelids texID=\"green\"/>"
                                           "<Eyelids texID=\"blue\"/>")
    {
        xml = std::make_unique<XmlText>("<Eyes texID=\"cloud\" x=\"10\" y=\"20\">"
                                        "<LeftEye texID=\"pupil\" x=\"15\" y=\"30\"/>"
                                        "<RightEye texID=\"pupil\" x=\"40\" y=\"30\"/>" +
                                        lids + "</Eyes>");
        // Assigning here destroys the eyes of the previous call, so a loop over cases starts each
        // one with fresh blend and blink state.
        made = std::make_unique<LSEyes>(xml->root());
        return *made;
    }
    // The owner's frame at (200, 200).
    void drawAll(LSEyes& e)
    {
        clear();
        // The push and pop keep the translation to this one draw; without them a second drawAll in
        // the same test would land at (400, 400) and miss the probed pixels.
        dev->PushMatrix();
        dev->Translate(math::Vector3(200.0f, 200.0f, 0.0f));
        e.Draw();
        e.DrawEyelids();
        dev->PopMatrix();
    }
    // The tests count y upwards while the input state is given rows counted the other way, so y =
    // 200 goes in as 567.
    static void mouseAt(int x, int y) { Core::inputState.OnMouse(x, 767 - y); }

    // Declared before the eyes, so it is destroyed after them.
    std::unique_ptr<XmlText> xml;
    std::unique_ptr<LSEyes> made;
};

TEST_F(LoadScreenEyesTest, TheLookIsFourUnitsLongTowardsWhatTheEyesWatch)
{
    struct Case
    {
        const char* what;
        bool followPoint;
        FPoint mouse, point;
        math::Vector3 look;
    };
    // With the watched spot 300 to the side, the direction is (300, 0, 300): the depth counts as
    // 300 too. Scaled to length 4 that gives 4 / sqrt(2), about 2.83, on both axes.
    const float side = 4.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"the mouse on the origin rests the pupils", false, {300, 200}, {0, 0}, {0, 0, 4}},
        {"the mouse 300 to the right", false, {600, 200}, {0, 0}, {side, 0, side}},
        {"a point 300 below", true, {300, 200}, {300, -100}, {0, -side, side}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LSEyes& e = eyes();
        e.SetOrigin(300.0f, 200.0f);
        mouseAt(int(c.mouse.x), int(c.mouse.y));
        // The mode must be set before the point, because LookAt is ignored while the mouse is
        // followed.
        e.SetMode(c.followPoint);
        e.LookAt(c.point.x, c.point.y);
        // One second outlasts either blend, so currentLook has arrived at its target and can be
        // compared directly.
        e.Update(1.0f);
        EXPECT_NEAR(e.currentLook.x, c.look.x, 1e-4f);
        EXPECT_NEAR(e.currentLook.y, c.look.y, 1e-4f);
        EXPECT_NEAR(e.currentLook.z, c.look.z, 1e-4f);
    }
}

TEST_F(LoadScreenEyesTest, ANewLookBlendsInAndAPointCountsOnlyWhileOneIsWatched)
{
    LSEyes& e = eyes();
    e.SetOrigin(300.0f, 200.0f);
    mouseAt(300, 200);
    // From straight ahead (0, 0, 500) a third of the way in a ninth of a second.
    e.Update(1.0f / 9.0f);
    // Following the mouse closes a third of the way in 1/9 s, a rate of 3 per second: 500 - 496 /
    // 3 is about 334.67.
    EXPECT_NEAR(e.currentLook.z, 500.0f + (4.0f - 500.0f) / 3.0f, 1e-2f);
    e.Update(1.0f);

    e.LookAt(600.0f, 200.0f);
    EXPECT_FLOAT_EQ(e.lookAtPoint.x, 0.0f) << "the mouse is watched";
    e.SetMode(true);
    e.Update(1.0f);
    // From the origin (300, 200) to the point (0, 0) the direction is (-300, -200, 300), about 469
    // long, so x becomes -4 * 300 / 469, about -2.56.
    const float side = 4.0f * 300.0f / std::sqrt(300.0f * 300.0f * 2.0f + 200.0f * 200.0f);
    EXPECT_NEAR(e.currentLook.x, -side, 1e-4f) << "no point given yet: (0, 0)";

    // Each new point is closed on by twice the frame's time of the way.
    const math::Vector3 before = e.currentLook;
    e.LookAt(600.0f, 200.0f);
    e.Update(0.1f);
    const math::Vector3 target(4.0f / std::sqrt(2.0f), 0.0f, 4.0f / std::sqrt(2.0f));
    // A frame of 0.1 s covers 0.2 of the way, so x goes from about -2.56 towards 2.83 and stops
    // near -1.48.
    EXPECT_NEAR(e.currentLook.x, before.x + (target.x - before.x) * 0.2f, 1e-4f);
    EXPECT_NEAR(e.currentLook.y, before.y + (target.y - before.y) * 0.2f, 1e-4f);
}

TEST_F(LoadScreenEyesTest, ThePupilsAreDrawnWhereTheLookPutsThem)
{
    LSEyes& e = eyes();
    // The starting look (0, 0, 500) has no sideways part, so the pupils sit exactly where the file
    // puts them.
    drawAll(e);
    EXPECT_TRUE(isNear(212, 222, kWhiteArgb)) << "the whites";
    EXPECT_TRUE(isNear(216, 232, kMagentaArgb)) << "a pupil at rest before any update";
    EXPECT_TRUE(isNear(241, 232, kMagentaArgb));
    EXPECT_TRUE(isNear(206, 251, kBlueArgb)) << "the eyelids, open";

    // Watching a point far to the right moves both pupils by 4.
    e.SetOrigin(-2000.0f, 300.0f);
    // The mouse is 3000 to the right of the origin against a depth of 300, so the look's x is
    // about 3.98, close to its full length. The left pupil moves from 215..219 to 219..223, which
    // uncovers the white at 216.
    mouseAt(1000, 300);
    e.Update(1.0f);
    drawAll(e);
    EXPECT_TRUE(isNear(216, 232, kWhiteArgb));
    EXPECT_TRUE(isNear(221, 232, kMagentaArgb));
    EXPECT_TRUE(isNear(246, 232, kMagentaArgb));
}

TEST_F(LoadScreenEyesTest, ABlinkStepsTheLidsClosedAndOpenInAQuarterOfASecond)
{
    LSEyes& e = eyes();
    EXPECT_EQ(e.currentFrame, 2);
    EXPECT_EQ(e.eyelidPicture.targetTexture(), e.eyelidFrames[2]) << "open at rest";
    e.Blink();
    std::vector<int> frames;
    float seconds = 0.0f;
    // The time limit ends the loop even if the blink does not return to Idle.
    while (e.blinkState != LSEyes::Idle && seconds < 1.0f) {
        e.Update(0.01f);
        seconds += 0.01f;
        // Records changes of frame, not steps. The list starts with 1 because the first update
        // already leaves the open frame 2.
        if (frames.empty() || frames.back() != e.currentFrame)
            frames.push_back(e.currentFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 2}));
    EXPECT_NEAR(seconds, 0.25f, 0.015f);
    EXPECT_EQ(e.eyelidPicture.targetTexture(), e.eyelidFrames[2]);

    // A blink in the middle of one starts the closing again.
    e.Blink();
    // Closing takes an eighth of a second, so 14 steps, 0.14 s, land just inside the opening half.
    run(e, 0.01f, 14);
    ASSERT_EQ(e.blinkState, LSEyes::Opening);
    e.Blink();
    e.Update(0.01f);
    EXPECT_EQ(e.blinkState, LSEyes::Closing);
    EXPECT_EQ(e.currentFrame, 1);
    // The progress starts again from 1 and falls by 8 per second: 1 - 0.01 * 8 = 0.92.
    EXPECT_NEAR(e.blinkProgress, 0.92f, 1e-5f);
}

TEST_F(LoadScreenEyesTest, WithOneEyelidFrameABlinkShowsThatFrameThroughout)
{
    LSEyes& e = eyes("<Eyelids texID=\"red\" x=\"5\" y=\"50\"/>");
    e.Blink();
    // Thirty steps are 0.3 s, a little more than a whole blink, so the closing, the opening and
    // the return to rest are all drawn.
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        e.Update(0.01f);
        drawAll(e);
        EXPECT_TRUE(isNear(206, 251, kRedArgb));
    }
    EXPECT_EQ(e.blinkState, LSEyes::Idle);
}

TEST_F(LoadScreenEyesTest, EyesWithoutEyelidsAreLoggedAndBlinkWithNothingToShow)
{
    LSEyes& e = eyes("");
    EXPECT_NE(logged().find("the eyes have no \"Eyelids\""), std::string::npos) << logged();
    e.Blink();
    run(e, 0.01f, 40);
    EXPECT_EQ(e.blinkState, LSEyes::Idle);
    drawAll(e);
    EXPECT_TRUE(isNear(206, 251, 0xFF000000u)) << "no lids drawn";
    EXPECT_TRUE(isNear(216, 232, kMagentaArgb)) << "the eyes are";
}

TEST_F(LoadScreenEyesTest, AMissingPupilPictureIsLoggedAndLeftOut)
{
    // Two different faults in one element: the left pupil names a picture that does not exist, and
    // the right one has no element at all. Each gets its own log line.
    xml = std::make_unique<XmlText>("<Eyes texID=\"cloud\" x=\"10\" y=\"20\"><LeftEye texID=\"no_pupil\" x=\"15\" "
                                    "y=\"30\"/><Eyelids texID=\"red\" x=\"5\" y=\"50\"/></Eyes>");
    LSEyes e(xml->root());
    EXPECT_EQ(e.leftPupilTexture, nullptr);
    EXPECT_NE(logged().find("\"no_pupil\""), std::string::npos);
    EXPECT_NE(logged().find("the eyes' \"RightEye\" lacks \"texID\", \"x\", \"y\""), std::string::npos) << logged();
    drawAll(e);
    EXPECT_TRUE(isNear(216, 232, kWhiteArgb)) << "the whites without a pupil";
}

} // namespace
