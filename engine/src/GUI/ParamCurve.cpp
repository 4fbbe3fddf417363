#include "GUI/ParamCurve.h"

namespace GUI {

namespace {

// The terms every segment formula shares.
struct Segment
{
    float v0, s, m0, m1, d;
};

Segment makeSegment(const ParamCurveKey& a, const ParamCurveKey& b, float x)
{
    const float span = b.time - a.time;
    Segment seg;
    seg.v0 = a.value;
    seg.s = (x - a.time) / span;
    seg.m0 = a.outTangent * span;
    seg.m1 = b.inTangent * span;
    seg.d = b.value - a.value;
    return seg;
}

} // namespace

void ParamCurve::CalculateGradient()
{
    const std::size_t n = keys.size();
    if (n < 2)
        return;
    if (!keys[0].fixed)
        keys[0].outTangent = 0.0f;
    if (!keys[n - 1].fixed)
        keys[n - 1].inTangent = 0.0f;
    for (std::size_t j = 1; j + 1 < n; ++j)
    {
        ParamCurveKey& key = keys[j];
        if (key.fixed)
            continue;
        const float span = keys[j + 1].time - keys[j - 1].time;
        // Neighbours at one time have no slope between them: keep the key flat.
        const float slope = span != 0.0f ? (keys[j + 1].value - keys[j - 1].value) / span : 0.0f;
        key.inTangent = slope;
        key.outTangent = slope;
    }
}

unsigned ParamCurve::firstKeyAtOrAfter(float x) const
{
    unsigned k = 0;
    while (k < keys.size() && !(keys[k].time >= x))
        ++k;
    return k;
}

float ParamCurve::getValue(float x) const
{
    if (keys.empty())
        return 0.0f;
    if (keys.size() == 1 || x <= 0.0f)
        return keys.front().value;
    if (x >= 1.0f)
        return keys.back().value;
    const unsigned k = firstKeyAtOrAfter(x);
    // A last key before 1 leaves the rest of the range at its value; a first
    // key after 0 holds its value before it (no key k - 1 to start from).
    if (k == keys.size())
        return keys.back().value;
    if (k == 0 || keys[k].time == x)
        return keys[k].value;
    return segmentValue(k, x);
}

float ParamCurve::segmentValue(unsigned k, float x) const
{
    if (k == 0 || k >= keys.size())
        return 0.0f;
    const Segment seg = makeSegment(keys[k - 1], keys[k], x);
    if (seg.m0 == 0.0f && seg.m1 == 0.0f && seg.d == 0.0f)
        return seg.v0;
    const float s = seg.s;
    return seg.v0 + s * (seg.m0 + s * (3.0f * seg.d - 2.0f * seg.m0 - seg.m1 + s * (seg.m0 + seg.m1 - 2.0f * seg.d)));
}

float ParamCurve::getGradient(float x) const
{
    if (keys.size() < 2)
        return 0.0f;
    if (x <= 0.0f)
        return keys.front().outTangent;
    if (x >= 1.0f)
        return keys.back().inTangent;
    const unsigned k = firstKeyAtOrAfter(x);
    if (k == keys.size())
        return keys.back().inTangent;
    if (keys[k].time == x)
        return (keys[k].inTangent + keys[k].outTangent) / 2.0f;
    if (k == 0)
        return keys.front().outTangent;
    return segmentGradient(k, x);
}

float ParamCurve::segmentGradient(unsigned k, float x) const
{
    if (k == 0 || k >= keys.size())
        return 0.0f;
    const Segment seg = makeSegment(keys[k - 1], keys[k], x);
    const float s = seg.s;
    return seg.m0 + s * (6.0f * seg.d - 4.0f * seg.m0 - 2.0f * seg.m1)
           + s * s * (3.0f * seg.m0 + 3.0f * seg.m1 - 6.0f * seg.d);
}

} // namespace GUI
