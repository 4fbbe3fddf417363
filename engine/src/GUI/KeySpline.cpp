/*
 * Stores keys and evaluates the cubic between two neighbours. CalculateGradient puts the keys in
 * time order and gives each an incoming and an outgoing tangent; the getters then use locate to
 * turn a time into a segment and a local parameter, which the segment functions pass to the
 * Hermite basis. Keys added or changed later need CalculateGradient again, since locate relies on
 * the order and the segments on the tangents.
 */
#include "GUI/KeySpline.h"

#include <algorithm>
#include <cmath>

#include "GUI/Hermite.h"

namespace GUI {

void KeySpline::addKey(float time, float value)
{
    KeySplineKey key;
    key.value = value;
    key.secondValue = value;
    key.time = time;
    keys.push_back(key);
}

void KeySpline::CalculateGradient(bool closed)
{
    // NaN times (a "nan" in a data file) sort last so the comparison stays a
    // strict weak ordering; std::sort may run off the array otherwise.
    std::sort(keys.begin(), keys.end(), [](const KeySplineKey& a, const KeySplineKey& b) {
        if (std::isnan(a.time))
            return false;
        return std::isnan(b.time) || a.time < b.time;
    });
    // The copy goes in after the sort, so the order holds only while no other key lies beyond time
    // 1. Each closed call adds one more key.
    if (closed && !keys.empty())
    {
        KeySplineKey copy = keys.front();
        copy.time = 1.0f;
        keys.push_back(copy);
    }
    const std::size_t n = keys.size();
    if (n < 2)
        return;

    KeySplineKey& first = keys[0];
    first.outTangent = (keys[1].value - first.value) * 0.5f;
    first.outTangent *= keys[1].time - first.time;

    KeySplineKey& last = keys[n - 1];
    last.inTangent = (last.value - keys[n - 2].value) * 0.5f;
    last.inTangent *= last.time - keys[n - 2].time;

    for (std::size_t j = 1; j + 1 < n; ++j)
    {
        KeySplineKey& key = keys[j];
        const KeySplineKey& prev = keys[j - 1];
        const KeySplineKey& next = keys[j + 1];
        // This is half the difference between the two neighbours' values; the key's own value
        // cancels out.
        const float tangent = (key.value - prev.value) * 0.5f + (next.value - key.value) * 0.5f;
        key.inTangent = tangent;
        key.outTangent = tangent;
        const float d0 = key.time - prev.time;
        const float d1 = next.time - key.time;
        // Three keys at one time: no ratio to scale by, keep the plain tangent.
        if (d0 + d1 != 0.0f)
        {
            // Uneven spacing shares the tangent out by segment length. For keys at 0, 0.25 and 1,
            // d0 is 0.25 and d1 is 0.75, so the incoming side is scaled by 0.5 and the outgoing
            // one by 1.5; even spacing leaves both unchanged.
            key.inTangent *= 2.0f * d0 / (d0 + d1);
            key.outTangent *= 2.0f * d1 / (d0 + d1);
        }
    }
}

bool KeySpline::locate(float t, int& segment, float& s) const
{
    const int n = static_cast<int>(keys.size());
    if (n < 2)
        return false;
    // Segment 0 also serves a time that no segment holds. With keys at 0, 0.5 and 1, a time of 1.5
    // gives s = 3 on the first segment; a time equal to the first key's gives s = 0.
    segment = 0;
    for (int i = 0; i + 1 < n; ++i)
    {
        if (keys[i].time < t && t <= keys[i + 1].time)
        {
            segment = i;
            break;
        }
    }
    const float span = keys[segment + 1].time - keys[segment].time;
    // Two keys at one time: the first segment has no length to divide by.
    s = span != 0.0f ? (t - keys[segment].time) / span : 0.0f;
    return true;
}

float KeySpline::getValue(float t) const
{
    int segment = 0;
    float s = 0.0f;
    if (!locate(t, segment, s))
        return keys.empty() ? 0.0f : keys[0].value;
    return evalSegment(segment, s);
}

float KeySpline::getGradient(float t) const
{
    int segment = 0;
    float s = 0.0f;
    if (!locate(t, segment, s))
        return 0.0f;
    return evalSegmentGradient(segment, s);
}

float KeySpline::evalSegment(int i, float s) const
{
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()))
        return 0.0f;
    const KeySplineKey& a = keys[i];
    const KeySplineKey& b = keys[i + 1];
    return hermiteValue(a.value, b.value, a.outTangent, b.inTangent, s);
}

float KeySpline::evalSegmentGradient(int i, float s) const
{
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()))
        return 0.0f;
    const KeySplineKey& a = keys[i];
    const KeySplineKey& b = keys[i + 1];
    return hermiteGradient(a.value, b.value, a.outTangent, b.inTangent, s);
}

} // namespace GUI
