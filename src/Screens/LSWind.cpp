/*
 * Runs a clock through a gust and its rest and reads the strength off a random curve; Reset must
 * run before GetStrength, which divides by the duration.
 */
#include "Screens/LSWind.h"

#include "math/MathUtils.h"
#include "math/Random.h"

LSWind::LSWind() { Reset(); }

void LSWind::Reset()
{
    time = 0.0f;
    duration = RandomFloat(30.0f, 50.0f);
    pause = RandomFloat(2.0f, 4.0f);
    curve.Clear();
    curve.addKey(0.0f);
    // One key for every whole second of the gust, then a calm fall to 0.
    for (int i = 0; float(i) < duration; ++i)
        curve.addKey(RandomFloat(0.5f, 1.0f));
    for (float calm : {0.4f, 0.3f, 0.2f, 0.1f, 0.0f})
        curve.addKey(calm);
    curve.CalculateGradient(false);
}

void LSWind::Update(float dt)
{
    time += dt * 0.9f;
    if (time > duration + pause)
        Reset();
}

float LSWind::GetStrength(float offset) const
{
    const float f = time / duration;
    // Halfway (f = 0.5) an offset of 0.2 reads the curve at 0.5 - 0.5 * 0.2 = 0.4; at f = 1 the
    // offset no longer counts.
    const float t = math::clamp(0.0f, 1.0f, f - (1.0f - f) * offset);
    return math::clamp(0.0f, 1.0f, curve.getGlobalFrame(t));
}
