// The pendulum step and the mouse push that every swinging piece of the
// title logo shares: one step from given values, a whole swing running down
// to exactly nothing, and which mouse moves push and which are forgotten.
#include <gtest/gtest.h>

#include "Screens/LogoSwing.h"

namespace {

// frequency 1, friction 0.3, weight 5 (the caption's constants).
const LogoSwing kSwing(0.0001f, 0.009f, 1.0f, 0.3f, 5.0f);

TEST(LogoSwingStep, OneStepFromGivenValues)
{
    struct Case
    {
        const char* what;
        float angle, speed, h;
        float wantAngle, wantSpeed;
    };
    const Case cases[] = {
        {"rest stays rest", 0.0f, 0.0f, 0.1f, 0.0f, 0.0f},
        // 0.001 - 0.01 x 0.3 x 1 would cross zero: the speed stops instead.
        {"a friction overshoot stops at 0", 0.0f, 0.001f, 1.0f, 0.0f, 0.0f},
        {"the same backwards", 0.0f, -0.001f, 1.0f, 0.0f, 0.0f},
        // 0.001 - 0.001 x 1 x 5 would cross zero: the settle ends at 0.
        {"a settle ends at exactly 0", 0.001f, 0.0f, 1.0f, 0.0f, 0.0f},
        {"the same on the other side", -0.001f, 0.0f, 1.0f, 0.0f, 0.0f},
        // Creeps by its own size x h x weight, then the pull gives a little speed.
        {"a small angle creeps home", 0.005f, 0.0f, 0.1f, 0.0025f, -0.00025f},
        // Friction 0.1 x 0.3 x 0.1, the angle takes speed x h x weight, the pull angle x h.
        {"a swing turns and is pulled back", 0.0f, 0.1f, 0.1f, 0.0485f, 0.09215f},
        {"a wide angle at rest only gets pulled", 0.02f, 0.0f, 0.1f, 0.02f, -0.002f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float angle = c.angle, speed = c.speed;
        kSwing.Step(angle, speed, c.h);
        EXPECT_NEAR(angle, c.wantAngle, 1e-7f);
        EXPECT_NEAR(speed, c.wantSpeed, 1e-7f);
        if (c.wantAngle == 0.0f) {
            EXPECT_EQ(angle, 0.0f);
        }
        if (c.wantSpeed == 0.0f) {
            EXPECT_EQ(speed, 0.0f);
        }
    }
}

TEST(LogoSwingStep, APushedPieceSwingsBothWaysAndComesToRestExactly)
{
    float angle = 0.0f, speed = 0.009f;
    bool wentBack = false;
    int steps = 0;
    for (; steps < 60 * 120 && (angle != 0.0f || speed != 0.0f || steps == 0); ++steps) {
        kSwing.Step(angle, speed, 1.0f / 60.0f);
        wentBack = wentBack || angle < 0.0f;
    }
    EXPECT_TRUE(wentBack) << "it swings past the middle";
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(speed, 0.0f);
    EXPECT_GT(steps, 60) << "a push lasts more than a second";
    for (int i = 0; i < 100; ++i)
        kSwing.Step(angle, speed, 1.0f / 60.0f);
    EXPECT_EQ(angle, 0.0f) << "and then stays at rest";
    EXPECT_EQ(speed, 0.0f);
}

TEST(LogoSwingPush, WhichMovesPushAndWhichAreForgotten)
{
    const IPoint none = LogoSwing::kNoMouse;
    struct Case
    {
        const char* what;
        IPoint last, mouse;
        float since, speed;
        bool pushed;
        float wantSpeed;
        IPoint wantLast;
        float wantSince;
    };
    const Case cases[] = {
        {"the first point only becomes the last one", none, {50, 5}, 0.1f, 0.0f, false, 0.0f, {50, 5}, 0.0f},
        // 0.0001 x 5 / 0.1
        {"five to the right in 0.1 s", {50, 5}, {55, 5}, 0.1f, 0.0f, true, 0.005f, {55, 5}, 0.0f},
        {"five to the left, any height", {50, 5}, {45, 9}, 0.1f, 0.001f, true, -0.004f, {45, 9}, 0.0f},
        {"a jump of 300 counts as 10", {50, 5}, {350, 5}, 1.0f, 0.0f, true, 0.001f, {350, 5}, 0.0f},
        {"the same x forgets the point", {50, 5}, {50, 9}, 0.1f, 0.002f, false, 0.002f, none, 0.1f},
        {"within 0.001 s forgets the point", {50, 5}, {55, 5}, 0.001f, 0.002f, false, 0.002f, none, 0.001f},
        {"a hard push is held to the limit", {50, 5}, {60, 5}, 0.01f, 0.008f, true, 0.009f, {60, 5}, 0.0f},
        {"both ways", {50, 5}, {40, 5}, 0.01f, -0.008f, true, -0.009f, {40, 5}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IPoint last = c.last;
        float since = c.since, speed = c.speed;
        EXPECT_EQ(kSwing.Push(c.mouse, last, since, speed), c.pushed);
        EXPECT_NEAR(speed, c.wantSpeed, 1e-7f);
        EXPECT_EQ(last, c.wantLast);
        EXPECT_FLOAT_EQ(since, c.wantSince);
    }
}

TEST(LogoSwingPush, ThePullMayLaterGrowTheSpeedPastTheLimit)
{
    float angle = 0.5f, speed = -0.009f;
    kSwing.Step(angle, speed, 0.1f);
    EXPECT_LT(speed, -0.009f);
}

} // namespace
