#pragma once
// Curves whose value lookup has edges to get wrong: keys landed on exactly,
// keys that do not span 0..1, keys out of order or at one time, constant and
// degenerate key sets, and the exact comparison their values are held to.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "GUI/ParamCurve.h"

namespace curves {

struct AwkwardCurve
{
    const char* what;
    std::vector<GUI::ParamCurveKey> keys;
};

inline GUI::ParamCurveKey key(float time, float value, float in = 0.0f, float out = 0.0f)
{
    GUI::ParamCurveKey k;
    k.time = time;
    k.value = value;
    k.inTangent = in;
    k.outTangent = out;
    return k;
}

inline std::vector<AwkwardCurve> awkwardCurves()
{
    return {
        {"a ramp with tangents", {key(0.0f, 0.0f, 0.0f, 2.0f), key(1.0f, 10.0f, 3.0f, 0.0f)}},
        {"an inner key", {key(0.0f, 0.0f, 0.0f, 1.0f), key(0.5f, 10.0f, 4.0f, 6.0f), key(1.0f, 10.0f, 8.0f, 0.0f)}},
        {"keys inside 0..1", {key(0.2f, 4.0f, 0.0f, 1.0f), key(0.6f, 8.0f, 3.0f, 0.0f)}},
        {"keys out of order", {key(0.8f, 1.0f), key(0.2f, 5.0f, 1.0f, 1.0f), key(1.0f, 9.0f)}},
        {"two keys at one time", {key(0.0f, 0.0f), key(0.5f, 3.0f), key(0.5f, 7.0f), key(1.0f, 1.0f)}},
        {"a constant", {key(0.0f, 5.0f), key(1.0f, 5.0f)}},
        {"signed zeros", {key(0.0f, 0.0f), key(1.0f, -0.0f)}},
        {"one key", {key(0.3f, 4.0f)}},
        {"no keys", {}},
        {"a key without a time", {key(0.0f, 1.0f), key(NAN, 5.0f), key(1.0f, 9.0f)}},
        {"an endless value", {key(0.0f, 1.0f), key(1.0f, INFINITY)}},
    };
}

// Same bits: a value that merely compares equal (0 and -0) or a NaN that
// never does would hide the difference.
inline uint32_t bits(float v)
{
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace curves
