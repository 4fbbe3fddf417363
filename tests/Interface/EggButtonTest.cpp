// The trembling egg button: its pose before any hover, the hops and pauses
// while hovered, what leaving does to a hop and to a pause, and the "quake"
// settings that still or straighten it.
#include <gtest/gtest.h>

#include <cmath>

#include "InterfaceTestSupport.h"
#include "Interface/EggButton.h"
#include "math/Random.h"

namespace {

// The optional children text goes inside the button element, so a test can pass a quake element or
// leave it out and get the defaults.
std::unique_ptr<EggButton> MakeEgg(const std::string& children = "")
{
    FilePicture("eggN", 100, 60);
    XmlText xml("<EggButton name='egg'><position x='300' y='200'/><state normal='eggN'/>" + children +
                "</EggButton>");
    return std::make_unique<EggButton>("egg", xml.root());
}

// Frames of 1/64 s while the mouse is over the button or not.
void run(EggButton& egg, bool over, float seconds)
{
    // The flag is set directly, so no mouse event is needed. Adding 0.5 rounds the frame count to
    // the nearest whole: 0.125 s gives 8 frames. 1/64 is exact in binary, so the steps bring no
    // rounding of their own.
    egg.hover = over;
    for (int i = 0; i < int(seconds * 64.0f + 0.5f); ++i)
        egg.Update(1.0f / 64.0f);
}

TEST(EggButtons, NeverHoveredItKeepsThePoseOfTauZero)
{
    auto egg = MakeEgg();
    EXPECT_FLOAT_EQ(egg->frequency, 30.0f);
    EXPECT_FLOAT_EQ(egg->angle, 0.1f);
    EXPECT_EQ(egg->pivot, IPoint(53, 7));
    run(*egg, false, 3.0f);
    const EggButton::Pose pose = egg->CurrentPose();
    EXPECT_NEAR(pose.sway, 0.38f, 0.005f);
    EXPECT_NEAR(pose.lift, 0.88f, 0.005f);
    EXPECT_FLOAT_EQ(pose.turn, 0.0f);
    EXPECT_FALSE(egg->hopping);
}

TEST(EggButtons, TheFirstHoverHopsAtOnceThenPausesFourToFiveSeconds)
{
    // A fixed seed makes the drawn pause repeatable.
    math::SeedRandom(5);
    auto egg = MakeEgg();
    run(*egg, true, 1.0f / 64.0f);
    EXPECT_TRUE(egg->hopping);
    EXPECT_FLOAT_EQ(egg->hop, 0.0f);
    run(*egg, true, 0.25f);
    EXPECT_GT(egg->CurrentPose().lift, 3.5f) << "high in the hop";
    // The hop clock gains 3 a second: it stood at 0.75 and passes 1 on the sixth of these 8
    // frames. It then drops to a negative pause value and climbs again.
    run(*egg, true, 0.125f);
    EXPECT_LT(egg->hop, -11.0f) << "the hop is over and a pause runs";
    EXPECT_GE(egg->hop, -15.0f);
    // The pause lasts until the clock is back above 0.
    float waited = 0.0f;
    while (egg->hop <= 0.0f && waited < 10.0f) {
        run(*egg, true, 1.0f / 64.0f);
        waited += 1.0f / 64.0f;
    }
    // At 3 a second, 12 to 15 units below zero take 4 to 5 s. The extra 0.1 s allows for pause
    // frames already run and for whole-frame steps.
    EXPECT_GE(waited, 3.9f);
    EXPECT_LE(waited, 5.1f);
}

TEST(EggButtons, LeavingLetsAHopSinkBackAndCutsAPauseShort)
{
    auto egg = MakeEgg();
    run(*egg, true, 0.25f); // in the hop, at about 0.7
    const float clock = egg->clock;
    run(*egg, false, 0.125f);
    // The first of the 16 hovered frames only sets the hop to 0, so 15 frames give 0.703. Sinking
    // at the same rate for 0.125 s takes off 0.375 and leaves about 0.328.
    EXPECT_NEAR(egg->hop, 0.75f - 3.0f / 64.0f - 3.0f * 0.125f, 1e-4f);
    EXPECT_FLOAT_EQ(egg->clock, clock) << "the clock stands while the mouse is away";
    run(*egg, false, 1.0f);
    EXPECT_FLOAT_EQ(egg->hop, 0.0f);

    run(*egg, true, 0.5f); // through the hop into the pause
    ASSERT_LT(egg->hop, 0.0f);
    run(*egg, false, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(egg->hop, 0.0f) << "the pause is cut short";
    run(*egg, true, 1.0f / 64.0f);
    EXPECT_GT(egg->hop, 0.0f) << "so the next hover begins with a hop";
}

TEST(EggButtons, QuakeSettingsStillOrStraightenTheTremble)
{
    struct Case
    {
        const char* quake;
        float frequency, angle;
        bool still, straight;
    };
    // A quake element without a frequency gives 0, not the 30 used when the whole element is
    // absent.
    const Case cases[] = {
        {"<quake x='3' y='4' angle='2' frequency='0'/>", 0.0f, 2.0f, true, false},
        {"<quake angle='0' frequency='20'/>", 20.0f, 0.0f, false, true},
        {"<quake angle='1'/>", 0.0f, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quake);
        auto egg = MakeEgg(c.quake);
        EXPECT_FLOAT_EQ(egg->frequency, c.frequency);
        EXPECT_FLOAT_EQ(egg->angle, c.angle);
        const EggButton::Pose start = egg->CurrentPose();
        bool moved = false, turned = false;
        for (int i = 0; i < 200; ++i) {
            run(*egg, true, 1.0f / 64.0f);
            const EggButton::Pose pose = egg->CurrentPose();
            // Sway is compared rather than lift, because the hop changes the lift even when the
            // tremble is still.
            moved = moved || std::fabs(pose.sway - start.sway) > 1e-4f;
            turned = turned || std::fabs(pose.turn) > 1e-4f;
        }
        EXPECT_EQ(moved, !c.still);
        EXPECT_EQ(turned, !c.still && !c.straight);
    }
}

} // namespace
