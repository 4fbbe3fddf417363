/*
 * Moves one coin and works out its place relative to the path. Advance spends scaled time on the
 * delay, then on progress; the getters derive wobble, angle and path position from these and the
 * random values.
 */
#include "Results/StatFlyCoin.h"

#include <algorithm>

#include "math/MathUtils.h"
#include "math/Random.h"

StatFlyCoin::StatFlyCoin()
{
    // One statement per draw: the order of the draws is the coin's identity
    // in a seeded run.
    delay = RandomFloatBetween(0.0f, 0.2f);
    speed = RandomFloatBetween(0.8f, 1.2f);
    amplitude = RandomFloatBetween(-20.0f, 20.0f);
    startAngle = RandomFloatBetween(-90.0f, 90.0f);
    endAngle = RandomFloatBetween(0.0f, 360.0f);
    offset.x = RandomBetween(-10, 10);
    offset.y = RandomBetween(-7, 7);
}

void StatFlyCoin::Advance(float d)
{
    // The step that ends the delay is used up whole: a delay of 0.05 and a d of 0.1 leave progress
    // at 0 until the next call.
    if (delay > 0.0f)
        delay -= d;
    else if (progress < 1.0f)
        progress += d * speed;
}

float StatFlyCoin::OffsetX() const
{
    return math::Sin(progress * 2.324f * math::Pi) * amplitude * math::Sin(progress * 1.23f + 2.3f) + float(offset.x);
}

float StatFlyCoin::OffsetY() const
{
    return math::Sin(progress * 1.324f * math::Pi) * amplitude * math::Sin(progress * 2.73f + 1.3f) + float(offset.y);
}

float StatFlyCoin::Angle() const
{
    if (delay > 0.0f)
        return 0.0f;
    if (progress < 1.0f)
        return Lerp(startAngle, endAngle, progress);
    return endAngle;
}

// The last step can carry progress past 1, hence the cap.
float StatFlyCoin::Progress() const { return delay > 0.0f ? 0.0f : std::min(progress, 1.0f); }
