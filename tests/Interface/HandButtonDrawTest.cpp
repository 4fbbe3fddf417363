// What the hand buttons put on the screen, read back from the headless
// device: the blink's shown and hidden halves and the glint band.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/HandButtonWithBlick.h"

namespace {

class HandButtonDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
        GlintTarget.clear();
        GlintClock = 0.0f;
    }
    void TearDown() override
    {
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }

    static Render::Texture* Grey(const std::string& id, int w, int h)
    {
        return FileDevicePicture(*dev, id, w, h, [](int, int) { return 0xFF808080u; });
    }
    // The button drawn alone on black; its centre's grey level.
    static int drawn(HandButton& b, IPoint centre)
    {
        clear();
        b.Layout(IPoint(0, 0), 1.0f);
        return pixel(centre.x, centre.y).r;
    }
};

TEST_F(HandButtonDrawing, ABlinkShowsOneSecondHidesOneAndStaysHoverableWhileHidden)
{
    Render::Texture* grey = Grey("hbd-grey20", 20, 20);
    const IPoint centre(200, 200);
    HandButtonSimple b("blinker", nullptr, centre, grey, grey, grey);
    b.SetBlink(true, 1.0f, 0.0f, -1.0f, 0, 0.0f, 0, 0);
    // Quarter seconds over two cycles: hidden strictly between 1 and 2 s
    // of each cycle.
    for (int k = 1; k <= 16; ++k) {
        b.Update(0.25f);
        const bool hidden = k % 8 >= 5;
        SCOPED_TRACE(k * 0.25f);
        EXPECT_NEAR(drawn(b, centre), hidden ? 0 : 128, 2);
    }

    // Into the hidden half: the rectangle still takes the mouse and the press.
    b.Update(1.25f);
    ASSERT_EQ(drawn(b, centre), 0);
    bool taken = false;
    b.MouseMove(centre, &taken);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(b.MouseDown(centre));
    b.MouseUp(centre);
    // Hovered, the hidden half runs out and the button then stays shown.
    for (int k = 0; k < 8; ++k)
        b.Update(0.25f);
    EXPECT_NEAR(drawn(b, centre), 128, 2);
    // Leaving lets the blink carry on.
    b.MouseMove(IPoint(600, 600), nullptr);
    b.Update(0.25f);
    b.Update(1.25f);
    EXPECT_EQ(drawn(b, centre), 0);
}

TEST_F(HandButtonDrawing, AStoppedBlinkEndsItsCycleShownAndStaysStopped)
{
    Render::Texture* grey = Grey("hbd-grey20", 20, 20);
    const IPoint centre(300, 200);
    HandButtonSimple b("stopper", nullptr, centre, grey, grey, grey);
    b.SetBlink(true, 1.0f, 0.0f, 0.5f, 0, 0.0f, 0, 0);
    ASSERT_EQ(drawn(b, centre), 0);
    b.SetBlink(false, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0, 0);
    b.Update(0.25f);
    EXPECT_EQ(drawn(b, centre), 0) << "the running cycle ends first";
    b.Update(0.5f);
    EXPECT_NEAR(drawn(b, centre), 128, 2);
    b.MouseMove(centre, nullptr);
    b.MouseMove(IPoint(600, 600), nullptr);
    for (int k = 0; k < 12; ++k) {
        b.Update(0.25f);
        SCOPED_TRACE(k);
        EXPECT_NEAR(drawn(b, centre), 128, 2);
    }
}

TEST_F(HandButtonDrawing, TheGlintSweepsOnlyPicturesOfAtLeastOneFivePixelCell)
{
    Render::Texture* wide = Grey("hbd-grey20", 20, 20);
    Render::Texture* narrow = Grey("hbd-grey4x20", 4, 20);
    HandButtonWithBlick big("eye", nullptr, IPoint(200, 300), wide, wide, wide);
    HandButtonWithBlick slim("eye", nullptr, IPoint(400, 300), narrow, narrow, narrow);
    GlintTarget = "eye";
    big.Update(1.0f);
    slim.Update(1.0f);
    // At phase 0.3 the band crosses the middle of a 4 x 4 grid of cells.
    GlintClock = 7.3f;
    EXPECT_GT(drawn(big, IPoint(200, 300)), 200);
    EXPECT_EQ(dev->GetBlendMode(), 0);
    clear();
    slim.Layout(IPoint(0, 0), 1.0f);
    for (int y = 290; y < 310; y += 3) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(pixel(400, y).r, 128, 2);
        EXPECT_NEAR(pixel(401, y).r, 128, 2);
    }
}

TEST(GlintStrength, RisesOverASecondWhileNamedAndFallsTwiceAsFast)
{
    ShapeTexture square(20, 20);
    HandButtonWithBlick b("eye", nullptr, IPoint(0, 0), &square, &square, &square);
    GlintTarget = "eye";
    const struct
    {
        const char* target;
        float dt;
        float glint;
    } steps[] = {{"eye", 0.4f, 0.4f}, {"eye", 0.8f, 1.0f}, {"", 0.25f, 0.5f}, {"other", 1.0f, 0.0f}};
    for (const auto& s : steps) {
        GlintTarget = s.target;
        b.Update(s.dt);
        EXPECT_NEAR(b.GetGlint(), s.glint, 1e-5) << s.target << " " << s.dt;
    }
    GlintTarget.clear();
}

} // namespace
