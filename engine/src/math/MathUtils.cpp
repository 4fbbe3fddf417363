/*
 * Computes easing curves that map progress t to a position. The bounce functions rest on
 * EaseBounceCurve: EaseBounceIn mirrors it in time and value, and EaseInOut joins a half-size copy
 * of the mirrored and the plain form at t = 0.5.
 */
#include "math/MathUtils.h"

#include <cmath>

float ease(float t, float in, float out)
{
    const float sum = in + out;
    if (sum == 0.0f)
        return t;
    // Overlapping shares are scaled down to fill the whole way: 1 and 1 become 0.5 and 0.5,
    // leaving no straight part.
    if (sum > 1.0f) {
        in /= sum;
        out /= sum;
    }
    // This factor makes the pieces meet: with both shares 0.25 it is 2/3, and the first two pieces
    // both give 1/6 at t = 0.25.
    const float l = 1.0f / (2.0f - in - out);
    // A zero share has no curved part: t outside [0, 1] stays on the straight
    // part instead of dividing by zero.
    if (t < in && in > 0.0f)
        return l * t * t / in;
    if (t <= 1.0f - out || out <= 0.0f)
        return l * (2.0f * t - in);
    return 1.0f - l * (1.0f - t) * (1.0f - t) / out;
}

float EaseOutQuad(float t)
{
    return -t * (t - 2.0f);
}

float EaseInOutQuad(float t)
{
    float a = 2.0f * t;
    if (a < 1.0f)
        return 0.5f * a * a;
    a -= 1.0f;
    return -0.5f * (a * (a - 2.0f) - 1.0f);
}

float EaseBounceCurve(float t, float end, float amplitude)
{
    if (t == 1.0f)
        return end;
    const float k = 7.5625f;
    if (t < 0.36363637f)
        return end * k * t * t;
    if (t < 0.72727275f) {
        const float g = t - 0.54545456f;
        // At g = 0 the dip is a quarter of the amplitude: with end 1, amplitude 1 falls to 0.75
        // and amplitude 0.5 only to 0.875.
        return end - amplitude * (1.0f - (k * g * g + 0.75f));
    }
    if (t < 0.90909094f) {
        const float g = t - 0.8181818f;
        return end - amplitude * (1.0f - (k * g * g + 0.9375f));
    }
    const float g = t - 0.95454544f;
    return end - amplitude * (1.0f - (k * g * g + 0.984375f));
}

float EaseBounceOut(float t, float amplitude)
{
    return EaseBounceCurve(t, 1.0f, amplitude);
}

float EaseBounceIn(float t, float amplitude)
{
    return 1.0f - EaseBounceCurve(1.0f - t, 1.0f, amplitude);
}

float EaseInOut(float t, float amplitude)
{
    if (t < 0.5f)
        return 0.5f * EaseBounceIn(2.0f * t, amplitude);
    if (t == 1.0f)
        return 1.0f;
    return 0.5f * EaseBounceOut(2.0f * t - 1.0f, amplitude) + 0.5f;
}

float EaseInOutElastic(float t, float amplitude, float period)
{
    if (t == 0.0f)
        return 0.0f;
    const float d = 2.0f * t;
    if (d == 2.0f)
        return 1.0f;
    float s;
    // An amplitude between 0 and 1 would put 1 / amplitude outside the domain of asin, so it is
    // raised to 1, for which the shift is a quarter period.
    if (amplitude < 1.0f) {
        s = period / 4.0f;
        amplitude = 1.0f;
    } else {
        s = std::asin(1.0f / amplitude) * period / math::TwoPi;
    }
    const float g = d - 1.0f;
    const float h = (g - s) * math::TwoPi / period;
    if (d < 1.0f)
        return -0.5f * amplitude * std::pow(2.0f, 10.0f * g) * std::sin(h);
    return 0.5f * amplitude * std::pow(2.0f, -10.0f * g) * std::sin(h) + 1.0f;
}
