#pragma once
// A curve through evenly spaced keys with cubic Hermite segments: key i sits at
// i / (keys - 1) of the way. Game objects and scripts ("Spline") fill it with
// addKey, compute the gradients once, then read getGlobalFrame from 0 to 1.
// Used with float and FPoint values.
#include <vector>

#include "GUI/Hermite.h"

namespace SceneGraph {

template <class T>
struct SplinePathKey
{
    T value;
    T gradient; // tangent per segment
};

// Sets every key's gradient from its neighbours. Closed: a copy of the first
// key is appended first (every closed call appends another), the first key
// takes half the difference around the seam and the copy takes the same.
// Open: the ends take the whole one-sided difference. Inner keys take half
// the difference of their neighbours.
template <class T>
void ComputeSplineTangents(std::vector<SplinePathKey<T>>& keys, bool closed)
{
    if (closed)
    {
        if (keys.empty())
            return;
        keys.push_back(keys.front());
        const std::size_t n = keys.size();
        keys[0].gradient = (keys[1].value - keys[n - 2].value) * 0.5f;
        keys[n - 1].gradient = keys[0].gradient;
    }
    else if (keys.size() > 1)
    {
        const std::size_t n = keys.size();
        keys[0].gradient = keys[1].value - keys[0].value;
        keys[n - 1].gradient = keys[n - 1].value - keys[n - 2].value;
    }
    for (std::size_t i = 1; i + 1 < keys.size(); ++i)
        keys[i].gradient = (keys[i + 1].value - keys[i - 1].value) * 0.5f;
}

// Logs a segment index that the path does not have.
void ReportSplineSegmentError(int index, int segments);

template <class T>
class SplinePath
{
public:
    // Appends a key whose value and gradient are both the value.
    void addKey(const T& value) { keys_.push_back(SplinePathKey<T>{value, value}); }
    void Clear() { keys_.clear(); }

    // Computes every key's gradient (ComputeSplineTangents); the number of
    // segments afterwards.
    int CalculateGradient(bool closed)
    {
        ComputeSplineTangents(keys_, closed);
        return getSectors();
    }

    // The Hermite value inside segment i at local position t (not clamped: t
    // outside 0..1 extrapolates). A segment the path lacks is logged and gives
    // the zero value.
    T getFrame(int i, float t) const
    {
        if (!hasSegment(i))
            return T();
        const SplinePathKey<T>& a = keys_[i];
        const SplinePathKey<T>& b = keys_[i + 1];
        return GUI::hermiteValue(a.value, b.value, a.gradient, b.gradient, t);
    }

    // Derivative of the segment with respect to its local position.
    T getGradient(int i, float t) const
    {
        if (!hasSegment(i))
            return T();
        const SplinePathKey<T>& a = keys_[i];
        const SplinePathKey<T>& b = keys_[i + 1];
        return GUI::hermiteGradient(a.value, b.value, a.gradient, b.gradient, t);
    }

    // Value at position t of the whole path; the last key's value from the
    // end on, the zero value without keys. Positions before 0 extrapolate the
    // first segment.
    T getGlobalFrame(float t) const
    {
        int segment = 0;
        float local = 0.0f;
        if (!locate(t, segment, local))
            return keys_.empty() ? T() : keys_.back().value;
        return getFrame(segment, local);
    }

    // Gradient at position t of the whole path (per segment); from the end on
    // the last key's gradient, which is where the last segment's slope ends.
    T getGlobalGradient(float t) const
    {
        int segment = 0;
        float local = 0.0f;
        if (!locate(t, segment, local))
            return keys_.empty() ? T() : keys_.back().gradient;
        return getGradient(segment, local);
    }

    // Number of keys - 1, the segment count: -1 when empty. Scripts know it
    // as "getSectors"; the engine's callers also call it SegmentCount.
    int getSectors() const { return static_cast<int>(keys_.size()) - 1; }
    int SegmentCount() const { return getSectors(); }

    const std::vector<SplinePathKey<T>>& keys() const { return keys_; }

private:
    bool hasSegment(int i) const
    {
        if (i >= 0 && i < getSectors())
            return true;
        ReportSplineSegmentError(i, getSectors());
        return false;
    }

    // The segment and local position of a global position; false at or past
    // the end and for paths of fewer than two keys.
    bool locate(float t, int& segment, float& local) const
    {
        const int segments = getSectors();
        if (segments < 1)
            return false;
        const float step = 1.0f / static_cast<float>(segments);
        const float q = t / step;
        // Also catches NaN and positions too large for an int.
        if (!(q < static_cast<float>(segments)))
            return false;
        // Far negative positions stay on the first segment instead of asking
        // for a segment before it.
        segment = q > 0.0f ? static_cast<int>(q) : 0;
        local = (t - step * static_cast<float>(segment)) / step;
        return true;
    }

    std::vector<SplinePathKey<T>> keys_;
};

} // namespace SceneGraph
