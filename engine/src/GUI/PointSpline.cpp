/*
 * Evaluates a Hermite curve through 2D keys and spreads the key times by distance. retimeByLength
 * has to run after the keys, break flags or closed change, since evaluation reads the stored times
 * and tangents it fills in. getValue and getGradient handle the ends themselves and otherwise let
 * locate pick the two keys for the segment formulas. On a closed spline the stretch from the last
 * key back to key 0 is a segment like the others.
 */
#include "GUI/PointSpline.h"

namespace GUI {

float PointSpline::segmentLength(const FPoint& a, const FPoint& b)
{
    // The extra keeps the total above zero even when all keys coincide, so retimeByLength can
    // divide by it.
    return (b - a).Length() + 0.01f;
}

void PointSpline::retimeByLength()
{
    const int n = static_cast<int>(keys.size());
    if (n < 2)
        return;
    keys[0].time = 0.0f;
    float total = 0.0f;
    for (int j = 1; j < n; ++j)
    {
        total += segmentLength(keys[j - 1].value, keys[j].value);
        keys[j].time = total;
    }
    // The way back counts too, so the last key ends up below time 1. Keys (0, 0), (3, 0), (3, 4)
    // total 7.02 when open, with times 0, 0.429 and 1; closed they total 12.03 and the last key
    // sits at 0.584.
    if (closed)
        total += segmentLength(keys[n - 1].value, keys[0].value);
    for (int j = 1; j < n; ++j)
        keys[j].time /= total;
    length = total;
    // Tangents divide by time differences, so they wait until every key has its final time.
    for (int i = 0; i < n; ++i)
    {
        keys[i].inTangent = inTangent(i);
        keys[i].outTangent = outTangent(i);
    }
}

int PointSpline::prevIndex(int i) const
{
    const int n = static_cast<int>(keys.size());
    if (n < 2)
        return i;
    if (i > 0)
        return i - 1;
    // At an open end the key is its own neighbour, which turns the central tangent there into a
    // one-sided one.
    return closed ? n - 1 : 0;
}

int PointSpline::nextIndex(int i) const
{
    const int n = static_cast<int>(keys.size());
    if (n < 2)
        return i;
    if (i < n - 1)
        return i + 1;
    return closed ? 0 : n - 1;
}

float PointSpline::timeDifference(int a, int b) const
{
    float d = keys[b].time - keys[a].time;
    // From the last key at 0.8 to key 0 at 0 the difference is -0.8, which wraps to 0.2.
    if (d < 0.0f)
        d += 1.0f;
    return d;
}

FPoint PointSpline::centralTangent(int i) const
{
    const int prev = prevIndex(i);
    const int next = nextIndex(i);
    const float d = timeDifference(prev, next);
    return d == 0.0f ? FPoint() : (keys[next].value - keys[prev].value) / d;
}

FPoint PointSpline::backwardTangent(int i) const
{
    const int prev = prevIndex(i);
    const float d = timeDifference(prev, i);
    return d == 0.0f ? FPoint() : (keys[i].value - keys[prev].value) / d;
}

FPoint PointSpline::forwardTangent(int i) const
{
    const int next = nextIndex(i);
    const float d = timeDifference(i, next);
    return d == 0.0f ? FPoint() : (keys[next].value - keys[i].value) / d;
}

FPoint PointSpline::inTangent(int i) const
{
    if (!valid(i))
        return FPoint();
    const PointSplineKey& key = keys[i];
    if (key.breakIn)
        return backwardTangent(i);
    // A break on one side only gives both tangents the same one-sided slope; it takes both flags
    // to make a corner.
    return key.breakOut ? forwardTangent(i) : centralTangent(i);
}

FPoint PointSpline::outTangent(int i) const
{
    if (!valid(i))
        return FPoint();
    const PointSplineKey& key = keys[i];
    if (key.breakOut)
        return forwardTangent(i);
    return key.breakIn ? backwardTangent(i) : centralTangent(i);
}

FPoint PointSpline::evalSegment(float t, int i, int j) const
{
    if (!valid(i) || !valid(j))
        return FPoint();
    const float t0 = keys[i].time;
    const float span = timeDifference(i, j);
    // A segment of no duration (an open spline's end, coincident times) sits at its start.
    if (span == 0.0f)
        return keys[i].value;
    const FPoint d = keys[j].value - keys[i].value;
    // Tangents are per unit of time; the span converts them to the segment parameter s.
    const FPoint m0 = keys[i].outTangent * span;
    const FPoint m1 = keys[j].inTangent * span;
    const float s = (t - t0) / span;
    // At s = 0 this is key i's value; at s = 1 the tangent terms cancel and leave key j's.
    return keys[i].value + (m0 + (d * 3.0f - m0 * 2.0f - m1 + (m0 + m1 - d * 2.0f) * s) * s) * s;
}

FPoint PointSpline::evalSegmentGradient(float t, int i, int j) const
{
    if (!valid(i) || !valid(j))
        return FPoint();
    const float t0 = keys[i].time;
    const float span = timeDifference(i, j);
    if (span == 0.0f)
        return FPoint();
    const FPoint d = keys[j].value - keys[i].value;
    const FPoint m0 = keys[i].outTangent * span;
    const FPoint m1 = keys[j].inTangent * span;
    const float s = (t - t0) / span;
    return m0 + (d * 6.0f - m0 * 4.0f - m1 * 2.0f) * s + (m0 * 3.0f + m1 * 3.0f - d * 6.0f) * (s * s);
}

void PointSpline::locate(float t, int& i, int& j) const
{
    const int n = static_cast<int>(keys.size());
    int k = 1;
    // Starting at key 1 keeps i at 0 or more. If no key reaches t, i is the last key and j is key
    // 0 on a closed spline, or the last key again on an open one.
    while (k < n && !(keys[k].time >= t))
        ++k;
    i = k - 1;
    j = nextIndex(i);
}

FPoint PointSpline::getValue(float t) const
{
    const int n = static_cast<int>(keys.size());
    if (n == 0)
        return FPoint();
    if (n == 1 || t <= 0.0f)
        return keys[0].value;
    if (t >= 1.0f)
        return closed ? keys[0].value : keys[n - 1].value;
    int i = 0;
    int j = 0;
    locate(t, i, j);
    return evalSegment(t, i, j);
}

FPoint PointSpline::getGradient(float t) const
{
    const int n = static_cast<int>(keys.size());
    if (n < 2)
        return FPoint();
    if (t <= 0.0f)
        return outTangent(0);
    if (t >= 1.0f)
        return closed ? inTangent(0) : inTangent(n - 1);
    int i = 0;
    int j = 0;
    locate(t, i, j);
    return evalSegmentGradient(t, i, j);
}

} // namespace GUI
