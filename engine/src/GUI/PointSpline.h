#pragma once
// A curve of 2D points over [0, 1] with cubic Hermite segments; it can be
// closed into a loop and re-timed so that it runs at an even speed along its
// length. Owners write the keys, their break flags and `closed` directly, then
// call retimeByLength.
#include <vector>

#include "math/FPoint.h"

namespace GUI {

struct PointSplineKey
{
    float time = 0.0f;
    FPoint value;
    FPoint inTangent;  // value per unit of time
    FPoint outTangent;
    bool breakIn = false;  // the tangent arriving here is one-sided
    bool breakOut = false; // the tangent leaving here is one-sided
};

class PointSpline
{
public:
    // Key times from the arc length (each segment counts 0.01 extra so that
    // coincident keys stay apart), the length kept, all tangents recomputed.
    // Nothing with fewer than two keys.
    void retimeByLength();

    FPoint getValue(float t) const;
    // Per unit of the segment parameter inside (0, 1); the end values are per
    // unit of time.
    FPoint getGradient(float t) const;

    // The segment from key i to key j at t, with the stored tangents.
    FPoint evalSegment(float t, int i, int j) const;
    FPoint evalSegmentGradient(float t, int i, int j) const;

    // Neighbouring key indices, wrapping only on a closed spline.
    int prevIndex(int i) const;
    int nextIndex(int i) const;

    // The tangents that the break flags call for (computed, not the stored ones).
    FPoint inTangent(int i) const;
    FPoint outTangent(int i) const;

    static float segmentLength(const FPoint& a, const FPoint& b);

    std::vector<PointSplineKey> keys;
    bool closed = false;
    float length = 0.0f;

private:
    // time(b) - time(a), plus 1 when negative (the wrap of a closed spline).
    float timeDifference(int a, int b) const;
    FPoint centralTangent(int i) const;
    FPoint backwardTangent(int i) const;
    FPoint forwardTangent(int i) const;
    // The segment that holds t in (0, 1): keys i and j.
    void locate(float t, int& i, int& j) const;
    bool valid(int i) const { return i >= 0 && i < static_cast<int>(keys.size()); }
};

} // namespace GUI
