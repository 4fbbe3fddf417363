// Birth points taken from a picture's opaque pixels.
#include "SceneGraph/EmitterMask.h"
#include "SceneGraph/ParticleSystemVer3.h"

#include "math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace SceneGraph;

namespace {

// Four-byte pixels with only the alpha byte set.
struct Picture {
    // All bytes start at zero, so a pixel is transparent until alpha() is called for it. The
    // widening to size_t comes before the multiplication.
    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h * 4, 0) {}
    // Rows lie one after another, with alpha as the fourth byte of a pixel. In a picture 4 wide,
    // pixel (3, 0) has its alpha at byte 15. The position must lie inside the picture.
    void alpha(int x, int y, int a) { pixels[(size_t(y) * width + x) * 4 + 3] = (unsigned char)a; }
    int width, height;
    std::vector<unsigned char> pixels;
};

TEST(EmitterMask, AlphaIsQuantisedToTenSteps)
{
    EmitterMask mask;
    // The steps are multiples of 25.5 with the fraction dropped, and an alpha goes up to the next
    // step: 26 gives 51 and 128 gives 153. Alpha 0 shares the lowest step, 25.
    struct Case {
        int alpha, level;
    } cases[] = {{0, 25}, {1, 25}, {25, 25}, {26, 51}, {51, 51}, {52, 76},
                 {127, 127}, {128, 153}, {200, 204}, {229, 229}, {230, 255}, {255, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(mask.quantiseAlpha(c.alpha), c.level) << c.alpha;
}

TEST(EmitterMask, LevelsStayInAscendingOrder)
{
    EmitterMask mask;
    mask.levelFor(127);
    mask.levelFor(25);
    mask.levelFor(255);
    mask.levelFor(76);
    // Asking again for 127 must find the existing level and add none. In the sorted list 25, 76,
    // 127, 255 it has index 2.
    EXPECT_EQ(&mask.levelFor(127), &mask.levels[2]);
    ASSERT_EQ(mask.levels.size(), 4u);
    // Before build() a level's value is its plain step. After build() it is the step times the
    // number of points.
    EXPECT_FLOAT_EQ(mask.levels[0].value, 25);
    EXPECT_FLOAT_EQ(mask.levels[1].value, 76);
    EXPECT_FLOAT_EQ(mask.levels[2].value, 127);
    EXPECT_FLOAT_EQ(mask.levels[3].value, 255);
}

TEST(EmitterMask, TransparentPictureGivesTheOrigin)
{
    Picture picture(4, 4);
    EmitterMask mask;
    mask.build(picture.pixels.data(), 4, 4, 4, 4);
    EXPECT_TRUE(mask.levels.empty());
    math::SeedRandom(3);
    // With no levels there is nothing to draw from, and the result is the origin whatever the
    // scale.
    const FPoint p = mask.randomPoint(5.0f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

TEST(EmitterMask, SinglePixelIsCentredAndScaled)
{
    Picture picture(4, 2);
    picture.alpha(3, 0, 255);
    EmitterMask mask;
    mask.setScaleX(2.0f);
    mask.setScaleY(0.5f);
    mask.build(picture.pixels.data(), 4, 2, 4, 2);
    ASSERT_EQ(mask.levels.size(), 1u);
    ASSERT_EQ(mask.levels[0].points.size(), 1u);
    // Half the picture size is taken off each coordinate: 3 - 4 / 2 = 1 and 0 - 2 / 2 = -1.
    EXPECT_EQ(mask.levels[0].points[0].x, 1);
    EXPECT_EQ(mask.levels[0].points[0].y, -1);
    EXPECT_FLOAT_EQ(mask.totalWeight, 255.0f);
    math::SeedRandom(5);
    for (int i = 0; i < 200; ++i) {
        // The argument multiplies the mask's own scales, so x is scaled by 2 x 3 and y by 0.5 x 3.
        // The point falls anywhere within the pixel, not on its corner.
        const FPoint p = mask.randomPoint(3.0f); // x in [1, 2) x 6, y in [-1, 0) x 1.5
        EXPECT_GE(p.x, 6.0f);
        EXPECT_LT(p.x, 12.0f);
        EXPECT_GE(p.y, -1.5f);
        EXPECT_LT(p.y, 0.0f + 1e-6);
    }
}

TEST(EmitterMask, OnlyThePictureInsideAPaddedTextureCounts)
{
    Picture texture(8, 4); // a 5 x 3 picture padded to 8 x 4
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            texture.alpha(x, y, 255);
    EmitterMask mask;
    // The texture size comes first, then the size of the picture in it. All 32 texels are opaque,
    // so counting the padding would give more than 15 points.
    mask.build(texture.pixels.data(), 8, 4, 5, 3);
    ASSERT_EQ(mask.levels.size(), 1u);
    EXPECT_EQ(mask.levels[0].points.size(), 15u);
    // The halves are whole numbers, 5 / 2 = 2 and 3 / 2 = 1, so columns 0 to 4 become -2 to 2 and
    // rows 0 to 2 become -1 to 1.
    for (const EmitterMaskPoint& p : mask.levels[0].points) {
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, 2);
        EXPECT_GE(p.y, -1);
        EXPECT_LE(p.y, 1);
    }
}

TEST(EmitterMask, BirthsFollowTheOpacityWeights)
{
    // As many pixels of alpha 200 (weight 204) as of alpha 26 (weight 51).
    Picture picture(8, 2);
    for (int x = 0; x < 8; ++x) {
        picture.alpha(x, 0, 200);
        picture.alpha(x, 1, 26);
    }
    EmitterMask mask;
    mask.build(picture.pixels.data(), 8, 2, 8, 2);
    ASSERT_EQ(mask.levels.size(), 2u);
    EXPECT_FLOAT_EQ(mask.levels[0].value, 51.0f * 8);
    EXPECT_FLOAT_EQ(mask.levels[1].value, 204.0f * 8);
    // The fixed seed makes the counts the same on each run.
    math::SeedRandom(1234);
    int opaque = 0, faint = 0;
    for (int i = 0; i < 20000; ++i) {
        const FPoint p = mask.randomPoint(1.0f);
        (p.y < 0.0f ? opaque : faint) += 1; // row 0 lies at y -1
    }
    // The weights stand 204 to 51, so about 16000 of the 20000 births should be opaque and 4000
    // faint. The cast keeps the ratio from being cut to a whole number.
    EXPECT_NEAR(double(opaque) / faint, 4.0, 0.25);
}

TEST(EmitterMask, AlphaRangeSelectsThePixels)
{
    // Both ends of the range are included: 0 to 0 still selects the two transparent pixels.
    struct Case {
        int low, high;
        size_t points;
    } cases[] = {{1, 255, 2}, {0, 255, 4}, {100, 255, 1}, {0, 0, 2}};
    Picture picture(4, 1); // alphas 0, 0, 50, 255
    picture.alpha(2, 0, 50);
    picture.alpha(3, 0, 255);
    for (const Case& c : cases) {
        EmitterMask mask;
        // The range must be set before build(), which picks the points by it.
        mask.alphaMin = uint8_t(c.low);
        mask.alphaMax = uint8_t(c.high);
        mask.build(picture.pixels.data(), 4, 1, 4, 1);
        size_t total = 0;
        for (const EmitterMaskLevel& level : mask.levels)
            total += level.points.size();
        EXPECT_EQ(total, c.points) << c.low << ".." << c.high;
        if (c.low == 0 && c.high == 0) {
            EXPECT_FLOAT_EQ(mask.levels[0].value, 25.0f * 2); // alpha 0 falls into level 25
        }
    }
}

TEST(EmitterMask, NegativeScaleCollapsesTheAxis)
{
    Picture picture(3, 3);
    picture.alpha(0, 0, 255);
    EmitterMask mask;
    // A negative scale is stored as 0 rather than mirroring the picture. Each birth then has x =
    // 0, while y still varies.
    mask.setScaleX(-2.0f);
    EXPECT_EQ(mask.scaleX, 0.0f);
    mask.build(picture.pixels.data(), 3, 3, 3, 3);
    math::SeedRandom(9);
    const FPoint p = mask.randomPoint(1.0f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_LT(p.y, 0.0f);
}

TEST(EmitterMask, MaskEmitterPlacesBirthsOnThePicture)
{
    Picture picture(4, 2);
    picture.alpha(3, 0, 255);
    ParticleSystemVer3 s;
    s.numOfParticles = 50;
    s.lifeInitial = 5.0f;
    s.emitterType = EmitterType::Mask;
    s.emitterScale = 2.0f;
    s.emitterOrientation = 90 * ParticleDegToRad; // (x, y) becomes (-y, x)
    // The mask is filled before any particle is born, since an empty one would put the births at
    // the origin.
    s.mask.build(picture.pixels.data(), 4, 2, 4, 2);
    s.reset();
    s.Update(0.0f);
    // The turn maps y in [-2, 0) to spawnX in (0, 2] and x in [2, 4) to spawnY in [2, 4). The
    // small margins cover a cosine of 90 degrees that is not exactly zero.
    for (const ParticleVer3& p : s.particles) {
        // before the turn: x in [2, 4), y in [-2, 0)
        EXPECT_GT(p.spawnX, 0.0f - 1e-4);
        EXPECT_LE(p.spawnX, 2.0f + 1e-4);
        EXPECT_GE(p.spawnY, 2.0f - 1e-4);
        EXPECT_LT(p.spawnY, 4.0f + 1e-4);
    }
}

} // namespace
