// The rain's overlay read back from the headless device: the sky darkened
// by height, the streak layers the level asks for, and the lightning.
#include "GardenTestSupport.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Scene/SceneDrawingTest.h"

namespace {

class RainOverlay : public SceneDrawingTest
{
protected:
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        garden = std::make_unique<Garden>("Garden", static_cast<const Core::XmlNode*>(nullptr));
        // No streaks unless a test gives a picture.
        garden->rainTextureLooked = true;
    }
    static void background(uint32_t argb)
    {
        dev->EnableTexturing(false);
        fillScreen(argb);
        dev->EnableTexturing(true);
    }
    // A 64 x 64 white picture of alpha 64 all over.
    static Render::Texture* faintStreaks()
    {
        static Render::Texture* kept = [] {
            const std::string path =
                WritePicture(*dev, folder().file("faint.png"), 64, 64, [](int, int) { return 0x40FFFFFFu; });
            Render::Texture* picture = Render::Texture::TextureFromPath(path, false).release();
            picture->Upload(true);
            return picture;
        }();
        return kept;
    }

    GardenFolder working;
    GlobalLogCapture log;
    ScopedGameInfo game;
    std::unique_ptr<Garden> garden;
};

TEST_F(RainOverlay, ALightRainDrawsNothing)
{
    garden->rainDarkness = 1.0f;
    garden->rainTexture = faintStreaks();
    for (float level : {0.0f, 0.3f}) {
        background(0xFF808080);
        garden->DrawRain(level);
        for (int y : {0, 400, 767})
            EXPECT_TRUE(near(pixel(512, y), Rgb{128, 128, 128}, 1)) << "level " << level << " y " << y;
    }
}

TEST_F(RainOverlay, TheSkyDarkensUpwardByTheLevelAndTheDarkness)
{
    struct Case
    {
        float level, darkness;
        int a1, a2, a3; // the sky's alphas at the bottom, at y 500 and at the top
    } cases[] = {
        {1.0f, 1.0f, 32, 110, 160},
        {1.0f, 0.5f, 16, 55, 80},
        {0.65f, 1.0f, 16, 55, 80},
        {1.0f, 2.0f, 32, 110, 160},
    };
    for (const Case& c : cases) {
        background(0xFFFFFFFF);
        garden->rainDarkness = c.darkness;
        garden->DrawRain(c.level);
        // Dark blue over white leaves 255 - alpha in red.
        const std::string what = "level " + std::to_string(c.level) + " darkness " + std::to_string(c.darkness);
        EXPECT_NEAR(pixel(512, 0).r, 255 - c.a1, 2) << what;
        EXPECT_NEAR(pixel(100, 500).r, 255 - c.a2, 2) << what;
        EXPECT_NEAR(pixel(900, 767).r, 255 - c.a3, 2) << what;
        EXPECT_NEAR(pixel(512, 767).b, 255 - c.a3 + 64 * c.a3 / 255, 2) << what;
    }
}

TEST_F(RainOverlay, StreakLayersFollowTheLevel)
{
    garden->rainDarkness = 0.0f;
    garden->rainTexture = faintStreaks();
    garden->rainClock = 3.7f;
    struct Case
    {
        float level;
        std::vector<int> layerAlphas;
    } cases[] = {
        {1.0f, {255, 255, 255}},
        {0.65f, {255, 127}},
        {0.3f + 0.7f / 6.0f, {127}},
    };
    for (const Case& c : cases) {
        background(0xFF000000);
        garden->DrawRain(c.level);
        // Each layer lays its white over what is there, the picture's alpha
        // times the layer's.
        double blue = 0.0;
        for (int alpha : c.layerAlphas) {
            const double share = 64.0 / 255.0 * alpha / 255.0;
            blue = blue * (1.0 - share) + 255.0 * share;
        }
        for (const IPoint& p : {IPoint(10, 10), IPoint(600, 400), IPoint(1000, 760)})
            EXPECT_NEAR(pixel(p.x, p.y).b, blue, 3) << "level " << c.level << " at " << p.x << "," << p.y;
    }
}

TEST_F(RainOverlay, LightningAddsLightOverTheWholeScreen)
{
    garden->rainDarkness = 0.0f;
    garden->flashActive = true;
    garden->flashSpline.Clear();
    garden->flashSpline.addKey(255.0f);
    garden->flashSpline.addKey(255.0f);
    garden->flashSpline.CalculateGradient(false);
    garden->flashClock = 0.0f;
    background(0xFF204060);
    garden->DrawRain(0.3f);
    // A fifth of white added.
    EXPECT_TRUE(near(pixel(300, 300), Rgb{0x20 + 51, 0x40 + 51, 0x60 + 51}, 2));
    EXPECT_EQ(dev->GetBlendMode(), 0);
}

} // namespace
