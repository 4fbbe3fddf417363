/*
 * Fixes the edge behaviour of the scalar helpers: which way rounding goes, whether bounds are
 * included, and what happens to parameters outside their range. The second half covers the easing
 * functions, whose expected values are worked out by hand from the curve formulas and compared
 * with a small tolerance where rounding can differ.
 */
#include "math/MathUtils.h"

#include <gtest/gtest.h>

TEST(MathUtils, RoundTakesHalvesAwayFromZero)
{
    struct Case { float x; int expected; };
    // 1.4999999f lies just below one half and must not be carried up to 2. At a million a float
    // still holds the .5 exactly, so that case is a true half.
    const Case cases[] = {
        {0.5f, 1}, {-0.5f, -1}, {1.4999999f, 1}, {2.5f, 3}, {-2.5f, -3},
        {-1.4f, -1}, {0.0f, 0}, {-0.4f, 0}, {1e6f + 0.5f, 1000001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(math::Round(c.x), c.expected) << c.x;
}

TEST(MathUtils, FloorSignAndAbs)
{
    // Truncation would give 0 here; Floor goes down to -1.
    EXPECT_EQ(math::Floor(-0.5f), -1);
    EXPECT_EQ(math::Floor(1.9f), 1);
    EXPECT_EQ(math::Sign(-7), -1);
    EXPECT_EQ(math::Sign(0), 0);
    EXPECT_EQ(math::Sign(3), 1);
    EXPECT_EQ(math::Sign(-0.1f), -1.0f);
    EXPECT_EQ(math::Sign(0.0f), 0.0f);
    EXPECT_EQ(math::Abs(-4), 4);
    EXPECT_EQ(math::Abs(-4.5f), 4.5f);
}

TEST(MathUtils, ClampTakesTheBoundsFirst)
{
    // The order is low, high, value, unlike std::clamp, which takes the value first. With three
    // arguments of one type a mix-up still compiles.
    EXPECT_EQ(math::clamp(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(math::clamp(0.0f, 1.0f, -1.0f), 0.0f);
    EXPECT_EQ(math::clamp(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(math::clamp(0, 1, 2), 1);
    EXPECT_EQ(math::clamp(0, 1, -1), 0);
    EXPECT_EQ(math::clamp(-5, 5, 3), 3);
}

TEST(MathUtils, IsNearIncludesBothEnds)
{
    // 0.5, 1 and 1.5 are exact in binary, so the ends can be checked without rounding getting in
    // the way.
    EXPECT_TRUE(math::IsNear(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(math::IsNear(1.0f, 0.5f, 0.5f));
    EXPECT_FALSE(math::IsNear(1.0f, 1.51f, 0.5f));
    EXPECT_FALSE(math::IsNear(1.0f, 0.49f, 0.5f));
}

TEST(MathUtils, NextPowerOfTwo)
{
    struct Case { int n, expected; };
    // Powers of two map to themselves, and zero and negative numbers give 1. The largest answer
    // asked for is 1 << 30, the highest power of two a 32-bit int can hold.
    const Case cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {1023, 1024}, {1024, 1024}, {1025, 2048},
        {(1 << 30) - 1, 1 << 30}, {-3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(math::NextPowerOfTwo(c.n), c.expected) << c.n;
}

TEST(MathUtils, LerpsClampTheirParameter)
{
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 7.0f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // Truncated toward zero, not floored.
    EXPECT_EQ(LerpInt(0, -10, 0.55f), -5);
    // Both directions stop at 5 for 5.5; a floor would have made the negative one -6.
    EXPECT_EQ(LerpInt(0, 10, 0.55f), 5);
    EXPECT_EQ(LerpInt(3, 9, 1.5f), 9);
}

TEST(MathUtils, EaseStartsAndStopsSmoothly)
{
    // The second and third arguments are the shares of the range spent speeding up and slowing
    // down. With neither, the curve is the straight line t. The factor l in the cases below equals
    // 1 / (2 - in - out): 1 for (0.5, 0.5), 1 / 1.6 for (0.2, 0.2).
    EXPECT_FLOAT_EQ(ease(0.5f, 0.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(ease(0.3f, 0.0f, 0.0f), 0.3f);
    // in = out = 0.5: l = 1, so 2t^2 below the middle and 1 - 2(1 - t)^2 above it.
    for (float t : {0.1f, 0.25f, 0.4f})
        EXPECT_FLOAT_EQ(ease(t, 0.5f, 0.5f), 2.0f * t * t) << t;
    for (float t : {0.6f, 0.75f, 0.9f})
        EXPECT_FLOAT_EQ(ease(t, 0.5f, 0.5f), 1.0f - 2.0f * (1.0f - t) * (1.0f - t)) << t;
    // Shares above a whole are scaled down to their sum: (1, 1) acts as (0.5, 0.5).
    EXPECT_FLOAT_EQ(ease(0.25f, 1.0f, 1.0f), ease(0.25f, 0.5f, 0.5f));
    // Only an ending: 1 - (1 - t)^2.
    EXPECT_FLOAT_EQ(ease(0.5f, 0.0f, 1.0f), 0.75f);
    // The straight middle part: l (2t - in) with l = 1 / 1.6.
    EXPECT_FLOAT_EQ(ease(0.5f, 0.2f, 0.2f), (2.0f * 0.5f - 0.2f) / 1.6f);
    EXPECT_FLOAT_EQ(ease(1.0f, 0.2f, 0.2f), 1.0f);
}

TEST(MathUtils, EaseOutsideItsRangeStaysFinite)
{
    // Each call puts t past an end whose share is 0: beyond 1 with no slowing down, below 0 with
    // no speeding up. Only a finite result is demanded, not a particular value.
    EXPECT_TRUE(std::isfinite(ease(1.2f, 0.5f, 0.0f)));
    EXPECT_TRUE(std::isfinite(ease(-0.2f, 0.0f, 0.5f)));
}

TEST(MathUtils, EasingCurves)
{
    struct Case { const char* name; float actual, expected; };
    // The second argument of BounceCurve scales the result, the third sets how deep the bounces
    // dip: at 0.5 the full dip is 1 - 0.765625 = 0.234375, and half of it leaves 0.8828125.
    // BounceIn mirrors BounceOut, so its value at 0.5 is that same 0.234375, and InOut at 0.25 is
    // half of it.
    const Case cases[] = {
        {"OutQuad(0.5)", EaseOutQuad(0.5f), 0.75f},
        {"OutQuad(1)", EaseOutQuad(1.0f), 1.0f},
        {"InOutQuad(0.25)", EaseInOutQuad(0.25f), 0.125f},
        {"InOutQuad(0.5)", EaseInOutQuad(0.5f), 0.5f},
        {"InOutQuad(0.75)", EaseInOutQuad(0.75f), 0.875f},
        {"BounceCurve(1)", EaseBounceCurve(1.0f, 3.0f, 0.5f), 3.0f},
        {"BounceCurve(0.2)", EaseBounceCurve(0.2f, 2.0f, 1.0f), 2.0f * 7.5625f * 0.04f},
        {"BounceCurve(0.5)", EaseBounceCurve(0.5f, 1.0f, 1.0f), 0.765625f},
        {"BounceCurve(0.5), shallow", EaseBounceCurve(0.5f, 1.0f, 0.5f), 0.8828125f},
        {"BounceCurve(0.8181818)", EaseBounceCurve(0.8181818f, 1.0f, 1.0f), 0.9375f},
        {"BounceCurve(0.95454544)", EaseBounceCurve(0.95454544f, 1.0f, 1.0f), 0.984375f},
        {"BounceOut(0)", EaseBounceOut(0.0f, 1.0f), 0.0f},
        {"BounceIn(0.5)", EaseBounceIn(0.5f, 1.0f), 0.234375f},
        {"BounceIn(1)", EaseBounceIn(1.0f, 1.0f), 1.0f},
        {"InOut(0.25)", EaseInOut(0.25f, 1.0f), 0.1171875f},
        {"InOut(1)", EaseInOut(1.0f, 0.3f), 1.0f},
        {"InOut(0.75)", EaseInOut(0.75f, 1.0f), 0.5f + 0.5f * 0.765625f},
        {"InOutElastic(0)", EaseInOutElastic(0.0f, 1.0f, 0.3f), 0.0f},
        {"InOutElastic(1)", EaseInOutElastic(1.0f, 1.0f, 0.3f), 1.0f},
        {"InOutElastic(0.5)", EaseInOutElastic(0.5f, 1.0f, 0.3f), 0.5f},
        // Below 1 the amplitude is raised to 1, with s = period / 4.
        {"InOutElastic(0.3), small amplitude", EaseInOutElastic(0.3f, 0.2f, 0.45f),
         EaseInOutElastic(0.3f, 1.0f, 0.45f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
}

TEST(MathUtils, BounceWithFullAmplitudeIsContinuousAtItsSegments)
{
    // The edges are 1, 2 and 2.5 divided by 2.75, where one parabola hands over to the next. The
    // steepest slope, before the first edge, is about 5.5, so a step of 1e-4 moves the curve by
    // about 5.5e-4; the tolerance of 2e-3 allows that but not a jump.
    for (float edge : {0.36363637f, 0.72727275f, 0.90909094f}) {
        EXPECT_NEAR(EaseBounceCurve(edge - 1e-4f, 1.0f, 1.0f), EaseBounceCurve(edge, 1.0f, 1.0f), 2e-3f)
            << edge;
    }
}

TEST(MathUtils, ElasticAmplitudeAboveOneShiftsThePhase)
{
    // s = asin(1 / 2) * 0.3 / 2 pi; at the middle the curve is 0.5 * 2 * sin(-2 pi s / 0.3) + 1.
    const float s = std::asin(0.5f) * 0.3f / 6.2831855f;
    // In numbers, asin(0.5) is about 0.5236, so s is 0.025 and the expected value is 1 - 0.5 =
    // 0.5.
    EXPECT_NEAR(EaseInOutElastic(0.5f, 2.0f, 0.3f), 1.0f + std::sin(-s * 6.2831855f / 0.3f), 1e-5f);
}
