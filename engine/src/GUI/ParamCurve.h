#pragma once
// A float curve over a parameter in [0, 1] with cubic Hermite segments whose
// key tangents can be pinned; the particles draw one per property and read it
// over their life. Owners write the keys straight into `keys`.
#include <vector>

namespace GUI {

struct ParamCurveKey
{
    float time = 0.0f;       // in [0, 1]
    float value = 0.0f;
    float inTangent = 0.0f;  // the left gradient, value per unit of x
    float outTangent = 0.0f; // the right gradient
    bool fixed = false;      // CalculateGradient leaves its tangents alone
};

// A stretch of x, open at both ends, over which getValue follows one formula:
// a held value, or one Hermite segment with its terms worked out. A reader
// that moves along the curve keeps the piece it is in and skips the key
// search until it leaves it; valueAt gives getValue's very number there.
struct ParamCurvePiece
{
    float from = 0.0f; // covers from < x < to; the default covers nothing
    float to = 0.0f;
    bool held = true;    // the value is v0 all over (also a segment that stays flat)
    float v0 = 0.0f;     // the value held, or the segment's start value
    float start = 0.0f;  // the segment's first key time and length
    float span = 1.0f;
    float m0 = 0.0f;     // the end tangents scaled by the span
    float m1 = 0.0f;
    float d = 0.0f;      // the rise over the segment

    bool covers(float x) const { return from < x && x < to; }
    float valueAt(float x) const
    {
        if (held)
            return v0;
        const float s = (x - start) / span;
        return v0 + s * (m0 + s * (3.0f * d - 2.0f * m0 - m1 + s * (m0 + m1 - 2.0f * d)));
    }
};

class ParamCurve
{
public:
    unsigned keyCount() const { return static_cast<unsigned>(keys.size()); }

    // Flattens the outer ends and gives every inner key the slope between its
    // neighbours, except on fixed keys. Nothing with fewer than two keys.
    void CalculateGradient();

    // Value at x: the end values outside (0, 1), a key's own value at its
    // time, the Hermite segment between. No keys give 0.
    float getValue(float x) const;
    // Derivative at x: per unit of x at and beyond the ends and at keys, per
    // unit of the segment parameter inside a segment; 0 with fewer than two keys.
    float getGradient(float x) const;

    // The piece around x, for 0 < x < 1 off the keys' own times; false, and
    // the piece left alone, elsewhere (and for NaN), where getValue answers.
    bool pieceAt(float x, ParamCurvePiece& piece) const;

    // The segment from key k - 1 to key k at x.
    float segmentValue(unsigned k, float x) const;
    float segmentGradient(unsigned k, float x) const;

    std::vector<ParamCurveKey> keys;

private:
    // Index of the first key with time >= x, or keys.size() when none.
    unsigned firstKeyAtOrAfter(float x) const;
    // The Hermite segment from key k - 1 to key k, 0 < k < keys.size().
    ParamCurvePiece segment(unsigned k) const;
};

} // namespace GUI
