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

} // namespace
