// What the picture kinds put on the screen, read back from the headless
// device: the glow and aura pulse, the blink, and how each kind appears
// when it is bought.
#include "SceneDrawingTest.h"

#include <cmath>

namespace {

class PictureDrawing : public SceneDrawingTest
{
};

// A 20 x 20 picture at (100, 100) and its 20 x 20 aura 40 to the right.
const char* const kAuraObject = "<Object type='staticTexture' texID='pd-white20' texAuraID='pd-aura20' "
                                "alphaAura='0.5' x='100' y='100' yBound='0'><posAura x='40' y='0'/></Object>";

TEST_F(PictureDrawing, TheGlowAndTheAuraPulseInOppositePhase)
{
    White("pd-white20", 20, 20);
    White("pd-aura20", 20, 20);
    XmlText xml(kAuraObject);
    GardenStaticTexture o(xml.root(), "Fence");
    const float pi = 3.14159265f;
    const struct {
        float time;
        int glow;
        int aura;
    } cases[] = {
        {0.0f, 26, 0},          // glow 0.1, aura 0
        {pi / 7.0f, 0, 102},    // glow 0, aura 0.8 x 0.5
        {pi / 14.0f, 13, 51},   // half way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        clear();
        o.DrawAura(c.time);
        EXPECT_NEAR(grey(110, 110), c.glow, 1);
        EXPECT_NEAR(grey(150, 110), c.aura, 1);
        EXPECT_EQ(grey(130, 110), 0);
        EXPECT_EQ(dev->GetBlendMode(), 0);
    }
    // Additive: the glow adds to what is there.
    clear();
    fillScreen(0xFF404040);
    o.DrawAura(0.0f);
    EXPECT_NEAR(grey(110, 110), 0x40 + 26, 1);
}

TEST_F(PictureDrawing, TheBlinkFollowsTheObjectsOwnTime)
{
    White("pd-white20", 20, 20);
    XmlText xml("<Object type='staticTexture' texID='pd-white20' x='100' y='100' yBound='0'/>");
    GardenStaticTexture o(xml.root(), "Fence");
    o.DrawBlink();
    EXPECT_EQ(grey(110, 110), 127);
    o.Update(3.14159265f / 10.0f); // sin 5t = 1
    clear();
    o.DrawBlink();
    EXPECT_EQ(grey(110, 110), 255);
}

TEST_F(PictureDrawing, ABoughtStaticPictureIsInvisibleForItsPauseAndItsEffectsAreNot)
{
    EffectScope effects;
    White("pd-white20", 20, 20);
    XmlText xml("<Object type='staticTexture' texID='pd-white20' buyPause='2' x='100' y='100' yBound='0'/>");
    GardenStaticTexture o(xml.root(), "Fence");
    ParticleEffect* glow = o.effects.AddEffect("Glow");
    o.StartBuying(true, -1000.0f);
    for (int frame = 0; frame < 5; ++frame) {
        clear();
        o.Draw();
        EXPECT_EQ(grey(110, 110), 0) << frame;
        effects.update(0.5f);
        o.Update(0.5f);
    }
    clear();
    o.Draw();
    EXPECT_EQ(grey(110, 110), 255);
    EXPECT_TRUE(o.effects.IsEffectActive(glow)); // drawn all along
    EXPECT_NEAR(glow->time, 2.5f, 1e-5);
}

// Rows of a 20 x 100 picture at (100, 100) that are lit, as the share of
// its height from the bottom that shows fully.
float LitShare(int (*grey)(int, int))
{
    int lit = 0;
    while (lit < 100 && grey(110, 100 + lit) > 250)
        ++lit;
    return lit / 100.0f;
}

TEST_F(PictureDrawing, AStandardObjectRisesFromItsLowerEdgeOnceItsPauseIsOver)
{
    White("pd-tall", 20, 100);
    XmlText xml("<Object type='StandartObject' texID='pd-tall' buyPause='1' buyTimeScale='0.5' "
                "x='100' y='100' yBound='0'/>");
    GardenStandartObject o(xml.root(), "Post");
    o.StartBuying(true, -1000.0f);
    const float shares[] = {0.0f, 0.0f, 0.0f, 0.0f,        // the pause
                            0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
    for (float share : shares) {
        clear();
        o.Draw();
        EXPECT_NEAR(LitShare(&PictureDrawing::grey), share, 0.011f) << o.buyProgress;
        // Above the full part only the soft edge of 10 may show.
        EXPECT_EQ(grey(110, 100 + static_cast<int>(share * 100) + 11), 0);
        o.Update(0.25f);
    }
    o.Update(0.25f);
    o.Update(0.25f);
    ASSERT_FALSE(o.buying);
    clear();
    o.Draw();
    EXPECT_EQ(LitShare(&PictureDrawing::grey), 1.0f);
}

TEST_F(PictureDrawing, ALocalTimeScaleOfTwoRevealsTheWholePictureByHalfTheProgress)
{
    White("pd-tall", 20, 100);
    XmlText xml("<Object type='StandartObject' texID='pd-tall' local_time_scale='2' x='100' y='100' "
                "yBound='0'/>");
    GardenStandartObject o(xml.root(), "Post");
    o.StartBuying(true, -1000.0f);
    for (float progress : {0.25f, 0.5f, 0.75f}) {
        o.buyProgress = progress;
        clear();
        o.Draw();
        EXPECT_NEAR(LitShare(&PictureDrawing::grey), std::min(1.0f, 2 * progress), 0.011f) << progress;
    }
}

TEST_F(PictureDrawing, ASimpleAppearObjectFadesInWithTheProgress)
{
    White("pd-white20", 20, 20);
    XmlText xml("<Object type='SimpleAppearObject' texID='pd-white20' buyPause='1' x='100' y='100' "
                "yBound='0'/>");
    SimpleAppearObject o(xml.root(), "Bench");
    o.StartBuying(true, -1000.0f);
    const int expected[] = {0, 0, 0, 0, 0, 64, 128, 191};
    for (int level : expected) {
        clear();
        o.Draw();
        EXPECT_NEAR(grey(110, 110), level, 1) << o.buyProgress;
        // The whole picture at one alpha, not a part of it.
        EXPECT_NEAR(grey(110, 118), level, 1);
        o.Update(0.25f);
    }
}

} // namespace
