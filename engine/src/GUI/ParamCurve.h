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

    // The segment from key k - 1 to key k at x.
    float segmentValue(unsigned k, float x) const;
    float segmentGradient(unsigned k, float x) const;

    std::vector<ParamCurveKey> keys;

private:
    // Index of the first key with time >= x, or keys.size() when none.
    unsigned firstKeyAtOrAfter(float x) const;
};

} // namespace GUI
