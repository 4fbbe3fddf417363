#include "GUI/ParamCurve.h"

#include <algorithm>

namespace GUI {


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

ParamCurvePiece ParamCurve::segment(unsigned k) const
{
    const ParamCurveKey& a = keys[k - 1];
    const ParamCurveKey& b = keys[k];
    ParamCurvePiece piece;
    piece.start = a.time;
    piece.span = b.time - a.time;
    piece.v0 = a.value;
    piece.m0 = a.outTangent * piece.span;
    piece.m1 = b.inTangent * piece.span;
    piece.d = b.value - a.value;
    piece.held = piece.m0 == 0.0f && piece.m1 == 0.0f && piece.d == 0.0f;
    return piece;
}

bool ParamCurve::pieceAt(float x, ParamCurvePiece& piece) const
{
    if (!(x > 0.0f && x < 1.0f))
        return false;
    ParamCurvePiece found;
    if (keys.size() < 2)
    {
        found.v0 = keys.empty() ? 0.0f : keys.front().value;
        found.from = 0.0f;
        found.to = 1.0f;
        piece = found;
        return true;
    }
    // The key search as getValue makes it. Every key it passes lies below x,
    // so x may move down to the highest of them (or to 0) and up to key k
    // (or to 1) and the search still stops at key k.
    float from = 0.0f;
    unsigned k = 0;
    for (; k < keys.size() && !(keys[k].time >= x); ++k)
        from = std::max(from, keys[k].time);
    if (k == keys.size())
    {
        found.v0 = keys.back().value;
        found.to = 1.0f;
    }
    else if (keys[k].time == x)
    {
        return false; // a key's own value holds at a single point only
    }
    else
    {
        if (k == 0)
            found.v0 = keys[0].value;
        else
            found = segment(k);
        found.to = std::min(keys[k].time, 1.0f);
    }
    found.from = from;
    piece = found;
    return true;
}

float ParamCurve::segmentValue(unsigned k, float x) const
{
    if (k == 0 || k >= keys.size())
        return 0.0f;
    return segment(k).valueAt(x);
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
    const ParamCurvePiece seg = segment(k);
    const float s = (x - seg.start) / seg.span;
    return seg.m0 + s * (6.0f * seg.d - 4.0f * seg.m0 - 2.0f * seg.m1)
           + s * s * (3.0f * seg.m0 + 3.0f * seg.m1 - 6.0f * seg.d);
}

} // namespace GUI
