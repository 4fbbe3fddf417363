#pragma once
// A float value over time keys with cubic Hermite segments, for eased
// movements and the particles' curves. Fill it with addKey, compute the
// tangents once with CalculateGradient, then read getValue as often as needed.
#include <vector>

namespace GUI {

struct KeySplineKey
{
    float value = 0.0f;
    float secondValue = 0.0f; // kept equal to value; evaluation does not read it
    float time = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class KeySpline
{
public:
    // Appends {value, value, time, 0, 0}; the keys stay unsorted until CalculateGradient.
    void addKey(float time, float value);
    void clear() { keys.clear(); }

    // Sorts the keys by time; when closed, appends a copy of the first key at
    // time 1; then computes the tangents. Fewer than two keys get none.
    void CalculateGradient(bool closed);

    // Value at time t. Outside the key range the first segment's cubic is
    // extrapolated. No keys give 0, one key its value.
    float getValue(float t) const;
    // Derivative at time t per unit of the segment parameter (not of time);
    // 0 with fewer than two keys.
    float getGradient(float t) const;

    // Segment i (key i to key i + 1) at local parameter s; 0 for an index
    // without a segment.
    float evalSegment(int i, float s) const;
    float evalSegmentGradient(int i, float s) const;

    std::size_t keyCount() const { return keys.size(); }

    // Plain data: users may rewrite values in place (times untouched) and
    // compute the tangents again.
    std::vector<KeySplineKey> keys;

private:
    // The segment holding t and the local parameter in it; false without a segment.
    bool locate(float t, int& segment, float& s) const;
};

} // namespace GUI
