#pragma once
// Free numeric helpers on 32-bit floats and ints: rounding, clamping,
// interpolation and the easing curves that transitions and game objects use.
#include <cmath>

#include "math/Random.h"

namespace math {

constexpr float Pi = 3.14159265f;
// 2 pi as the float the curves and angle functions are defined with.
constexpr float TwoPi = 6.2831855f;

// A float turned into an int without leaving the int range: the nearest end
// for values beyond it, 0 for NaN (a plain cast of either is undefined).
inline int SaturatingInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// Nearest int, halves away from zero (2.5 gives 3, -2.5 gives -3); beyond
// the int range the nearest end, NaN 0.
inline int Round(float x)
{
    return x >= 0.0f ? SaturatingInt(x + 0.5f) : SaturatingInt(x - 0.5f);
}

inline int Floor(float x) { return SaturatingInt(std::floor(x)); }

inline int Abs(int x) { return x < 0 ? -x : x; }
inline float Abs(float x) { return std::fabs(x); }

inline int Sign(int x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
inline float Sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// Bounds first, value last.
inline float clamp(float low, float high, float value)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

inline int clamp(int low, int high, int value)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

// True when b lies within eps of a, both ends included.
inline bool IsNear(float a, float b, float eps)
{
    return a - eps <= b && b <= a + eps;
}

inline float Reciprocal(float x) { return 1.0f / x; }
inline float InvSqrt(float x) { return 1.0f / std::sqrt(x); }

// Smallest power of two >= n; 0 (and anything below) gives 1. An int holds no
// power of two above 2^30, so larger n give 2^30.
inline int NextPowerOfTwo(int n)
{
    if (n <= 1)
        return 1;
    if (n > (1 << 30))
        return 1 << 30;
    unsigned v = static_cast<unsigned>(n) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

// The largest coordinate or size the engine takes from a data file. Floats,
// in which everything is drawn, still tell neighbouring pixels apart up to
// 2^24, and sums of a few dozen such numbers stay within an int.
constexpr int kMaxCoordinate = 1 << 24;

inline int ClampCoordinate(long long v)
{
    return v < -kMaxCoordinate ? -kMaxCoordinate : (v > kMaxCoordinate ? kMaxCoordinate : static_cast<int>(v));
}

inline float Cos(float a) { return std::cos(a); }
inline float Sin(float a) { return std::sin(a); }
inline float Sqrt(float x) { return std::sqrt(x); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }

} // namespace math

// Clamped interpolation: t <= 0 gives a, t >= 1 gives b.
inline float Lerp(float a, float b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + t * (b - a);
}

// Clamped interpolation of ints, truncated toward zero.
inline int LerpInt(int a, int b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

// Smooth start over the share `in` of the way and smooth stop over `out`,
// constant speed between (the scripts' "ease").
float ease(float t, float in, float out);

float EaseOutQuad(float t);
float EaseInOutQuad(float t);
// The bounce that settles at `end`; a smaller amplitude makes shallower bounces.
float EaseBounceCurve(float t, float end, float amplitude);
float EaseBounceOut(float t, float amplitude);
float EaseBounceIn(float t, float amplitude);
float EaseInOut(float t, float amplitude);
float EaseInOutElastic(float t, float amplitude, float period);

namespace math {
using ::Lerp;
using ::LerpInt;
using ::ease;
} // namespace math
