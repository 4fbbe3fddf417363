// Version 1 and 2 particles: the colour of a sprite from its channel values
// and the device colour, and what a version-2 particle starts each life with.
#include "SceneGraph/ParticleEmitterShape.h"
#include "SceneGraph/ParticleSystemVer2.h"

#include "math/Random.h"

#include <gtest/gtest.h>

using namespace SceneGraph;

namespace {

TEST(SpriteChannel, ValueTimesDeviceChannelOver255ThenMultiplierTruncatedAndClamped)
{
    struct Case {
        float value;
        int channel;
        float multiplier;
        int want;
    };
    const Case cases[] = {
        {255.0f, 255, 1.0f, 255},
        {255.0f, 51, 1.0f, 51},
        // 147.9 x 50 = 7394.99.. over 255 is just below 29; scaling by 50/255
        // first would round up to 29.
        {147.9f, 50, 1.0f, 28},
        {173.4f, 175, 1.0f, 118},
        {128.0f, 128, 1.0f, 64},
        {255.0f, 255, 0.5f, 127},
        {400.0f, 255, 1.0f, 255},
        {-20.0f, 255, 1.0f, 0},
        {100.0f, 0, 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaledChannel(c.value, c.channel, c.multiplier), c.want)
            << c.value << " x " << c.channel << " x " << c.multiplier;
}

TEST(VersionTwoParticle, InitCurvesStartsALifeFromTheSystemsParameters)
{
    math::SeedRandom(7);
    ParticleSystemVer2 system;
    system.params[ParamSize] = ParticleParam("size", 12.0f, 0.0f);
    system.params[ParamFps] = ParticleParam("fps", 8.0f, 0.0f);
    system.params[ParamAlpha] = ParticleParam("alpha", 100.0f, 0.0f);

    ParticleVer2 p;
    // Left from an earlier life.
    p.travelled = FPoint(40.0f, -3.0f);
    p.direction = 2.0f;
    p.frame = 5;
    p.firstFrame = 2;
    p.lastFrame = 6;
    p.frameAccumulator = 0.75f;
    p.previousFps = 99.0f;

    p.initCurves(system.params);
    EXPECT_FLOAT_EQ(p.travelled.x, 0.0f);
    EXPECT_FLOAT_EQ(p.travelled.y, 0.0f);
    EXPECT_FLOAT_EQ(p.direction, 0.0f);
    EXPECT_FLOAT_EQ(p.values[ParamSize], 12.0f);
    EXPECT_FLOAT_EQ(p.values[ParamAlpha], 100.0f);
    EXPECT_FLOAT_EQ(p.values[ParamFps], 8.0f);
    EXPECT_FLOAT_EQ(p.previousFps, 8.0f);
    EXPECT_FLOAT_EQ(p.frameAccumulator, 0.0f);
    EXPECT_EQ(p.frame, 2);
    for (int i = 0; i < ParamCount; ++i)
        EXPECT_FLOAT_EQ(p.values[i], p.curves[i].getValue(0.0f)) << ParticleParamNames[i];
}


TEST(VersionTwoParticle, EveryStepFollowsEachCurveWhetherItMovesOrHolds)
{
    math::SeedRandom(3);
    ParticleSystemVer2 system;
    system.params[ParamSize] = ParticleParam("size", 12.0f, 4.0f);   // drawn between 8 and 16 at the end
    system.params[ParamAlpha] = ParticleParam("alpha", 100.0f, 0.0f); // one key
    system.params[ParamV] = ParticleParam("v", 30.0f, 10.0f);
    system.params[ParamSpin] = ParticleParam("spin", 2.0f, 0.0f);
    // Both steps: the curves alone, and with the move along speed and turn.
    for (bool velocity : {false, true}) {
        ParticleVer2 p;
        p.initCurves(system.params);
        p.life = 2.0f;
        for (float age : {0.5f, 1.0f, 1.9f}) {
            p.age = age;
            if (velocity)
                p.updateVelocity(0.1f);
            else
                p.updateCurves(0.1f);
            const float t = p.normalisedAge();
            for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha,
                          ParamYSize, ParamV, ParamSpin}) {
                // (a moving particle's place comes from its travel, not from x and y)
                if (velocity ? i == ParamX || i == ParamY : i == ParamV || i == ParamSpin)
                    continue;
                EXPECT_FLOAT_EQ(p.values[i], p.curves[i].getValue(t))
                    << ParticleParamNames[i] << " at " << t << (velocity ? " with velocity" : "");
            }
        }
        EXPECT_NE(p.values[ParamSize], 12.0f);
        EXPECT_FLOAT_EQ(p.values[ParamAlpha], 100.0f);
    }
}
} // namespace
