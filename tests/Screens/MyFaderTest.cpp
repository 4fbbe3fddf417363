// The transitions' cover on the headless device: black until told anything,
// the iris and veil while it closes and opens, read back over a green
// screen, and when each fade reports its end.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "Render/Texture.h"
#include "Screens/MyFader.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlack{0, 0, 0};

// "FaderShade" here: 64 x 64, clear inside the middle three quarters, blue
// beyond, so the screen shows through an open iris and its rim is seen.
class FaderDrawing : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
        if (textures.Contains("FaderShade"))
            return;
        static TempFolder* folder = new TempFolder;
        const std::string path = WritePicture(*dev, folder->file("shade.png"), 64, 64, [](int x, int y) {
            const float d = std::fmax(std::fabs(x - 31.5f), std::fabs(y - 31.5f));
            return d > 24.0f ? 0xFF0000FFu : 0x00000000u;
        });
        Render::Texture* shade = Render::Texture::TextureFromPath(path).release();
        shade->Upload(true);
        textures.Add("FaderShade", shade, path, "FaderTest");
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        greenScreen();
    }
    static void greenScreen()
    {
        dev->EnableTexturing(false);
        fillScreen(0xFF00FF00u);
        dev->EnableTexturing(true);
    }
    // The fader told `message` and advanced by `seconds`, drawn over green.
    void draw(MyFader& fader, const char* message, float seconds)
    {
        if (message)
            fader.AcceptMessage(Message(message));
        fader.Update(seconds);
        fader.Draw();
    }
    static bool everywhere(Rgb colour)
    {
        const IPoint points[] = {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}, {100, 600}};
        for (IPoint p : points)
            if (!near(pixel(p.x, p.y), colour))
                return false;
        return true;
    }
};

TEST_F(FaderDrawing, AFaderThatWasToldNothingIsSolidBlack)
{
    MyFader fader("Cover");
    EXPECT_EQ(fader.shade, Core::ResourceManagerImpl::Instance().GetTexture("FaderShade"));
    draw(fader, nullptr, 1.0f);
    EXPECT_TRUE(everywhere(kBlack));
    EXPECT_FALSE(fader.IsFinished()) << "an idle fader has no fade to finish";
}

TEST_F(FaderDrawing, ClosingStartsWideOpenAndTheIrisAndVeilCloseIn)
{
    MyFader fader("Cover");
    draw(fader, "Fade_In", 0.0f);
    EXPECT_EQ(fader.HalfSize(), 1500) << "a square of 3000, far beyond the screen";
    EXPECT_TRUE(everywhere(kGreen)) << "no bar and no veil yet";

    // Half way: sin(pi / 4) of the way closed, the veil at three quarters.
    greenScreen();
    draw(fader, nullptr, 0.25f);
    EXPECT_TRUE(near(pixel(512, 384), Rgb{0, 64, 0}, 4)) << pixel(512, 384);
    EXPECT_TRUE(near(pixel(945, 384), Rgb{0, 0, 64}, 4)) << "the shade's rim " << pixel(945, 384);
    EXPECT_TRUE(near(pixel(955, 384), kBlack)) << "the bar right of the square";
    EXPECT_TRUE(near(pixel(60, 384), kBlack)) << "the bar left of it";

    greenScreen();
    draw(fader, nullptr, 0.3f);
    EXPECT_TRUE(fader.IsFinished());
    EXPECT_TRUE(everywhere(kBlack));
}

TEST_F(FaderDrawing, OpeningStartsBlackAndTheVeilIsGoneFromTwoThirdsOn)
{
    struct Case
    {
        float seconds;
        Rgb middle;
    };
    const Case cases[] = {
        {0.0f, kBlack},
        {0.3f, {0, 230, 0}}, // t 0.6: a veil of 0.1 left
        {0.35f, kGreen},     // t 0.7: no veil, the iris still opening
        {0.5f, kGreen},
    };
    for (const Case& c : cases) {
        greenScreen();
        MyFader fader("Cover");
        draw(fader, "Fade_Out", c.seconds);
        EXPECT_TRUE(near(pixel(512, 384), c.middle, 4)) << c.seconds << ": " << pixel(512, 384);
        if (c.seconds >= 0.35f) {
            EXPECT_TRUE(everywhere(kGreen)) << c.seconds << ": the open iris covers the whole screen";
        }
    }
}

TEST_F(FaderDrawing, AFadeEndsAfterHalfASecondAndStaysEndedUntilTheNextMessage)
{
    MyFader fader("Cover", nullptr);
    fader.AcceptMessage(Message("Fade_In"));
    fader.Update(0.6f); // a frame longer than the fade ends it at once
    EXPECT_TRUE(fader.IsFinished());
    EXPECT_FLOAT_EQ(fader.time, 0.5f);
    fader.Update(0.1f);
    fader.AcceptMessage(Message("Something"));
    EXPECT_TRUE(fader.IsFinished());

    fader.AcceptMessage(Message("Fade_Out"));
    EXPECT_FALSE(fader.IsFinished());
    EXPECT_EQ(fader.mode, MyFader::Opening);
    fader.Update(0.25f);
    fader.AcceptMessage(Message("Fade_In")); // either message starts again at any moment
    EXPECT_EQ(fader.mode, MyFader::Closing);
    EXPECT_FLOAT_EQ(fader.time, 0.0f);
    fader.Update(0.49f);
    EXPECT_FALSE(fader.IsFinished());
    fader.Update(0.02f);
    EXPECT_TRUE(fader.IsFinished());
}

} // namespace
