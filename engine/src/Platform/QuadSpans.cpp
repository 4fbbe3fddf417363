/*
 * Raw vertex bytes or squares are reduced to one QuadSpans that tells whether all the quads that
 * cover pixels share one fractional position and one scale. Both summaries feed each quad's x and
 * y edges to foldAxis, where the first quad sets the reference and later ones must agree with it.
 * One quad that breaks the rule ends the scan with plain false, so the other fields mean something
 * only when plain is true.
 */
#include "Platform/QuadSpans.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Platform {

namespace {

struct Corner {
    float x, y, u, v;
};

Corner cornerAt(const unsigned char* base, int stride, int index)
{
    // memcpy is used because the stride need not keep the floats aligned. The coordinates end at
    // byte 24, which is why summariseQuads refuses a smaller stride.
    const unsigned char* p = base + size_t(index) * size_t(stride);
    Corner c;
    std::memcpy(&c.x, p, sizeof(float));
    std::memcpy(&c.y, p + 4, sizeof(float));
    std::memcpy(&c.u, p + 16, sizeof(float));
    std::memcpy(&c.v, p + 20, sizeof(float));
    return c;
}

bool same(const Corner& a, const Corner& b) { return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v; }

float fraction(float v) { return v - std::floor(v); }

// Comparing the difference with a whole number makes fractions wrap: 0.9999 and 0.0 differ by
// almost 1 and count as the same.
bool sameFraction(float a, float b) { return isWhole(a - b); }

// The tolerance is relative: at 256 units it is about 0.026.
bool sameUnits(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fabs(b); }

// Folds one axis of a quad, from edge a0 to a1 with coordinates t0 to t1,
// into the summary's fraction and units; false when it breaks the rule.
bool foldAxis(float a0, float a1, float t0, float t1, bool& first, float& fractionOut, float& unitsOut)
{
    // The absolute values let a coordinate fall while its axis rises. Edges 10 and 74 with
    // coordinates 0 and 0.25 give 64 / 0.25 = 256 units; both fractions are 0, and 0 * 256 and
    // 0.25 * 256 are whole, so the quad passes.
    const float span = std::fabs(a1 - a0), texels = std::fabs(t1 - t0);
    if (texels == 0.0f)
        return false;
    const float units = span / texels;
    if (first) {
        fractionOut = fraction(a0);
        unitsOut = units;
        first = false;
    } else if (!sameFraction(fraction(a0), fractionOut) || !sameUnits(units, unitsOut)) {
        return false;
    }
    // both edges on the same fraction, and on texel edges
    return sameFraction(fraction(a1), fractionOut) && isWhole(t0 * units) && isWhole(t1 * units);
}

} // namespace

bool allOpaqueWhite(const void* vertices, int stride, int count)
{
    // The colour takes bytes 12 to 15, so a shorter stride cannot hold it. No vertices at all
    // answers false.
    if (!vertices || stride < 16 || count <= 0)
        return false;
    const auto* p = static_cast<const unsigned char*>(vertices) + 12;
    for (int i = 0; i < count; ++i, p += stride) {
        uint32_t argb;
        std::memcpy(&argb, p, sizeof argb);
        if (argb != 0xFFFFFFFFu)
            return false;
    }
    return true;
}

bool isWhole(float v) { return std::fabs(v - std::round(v)) < 1.0f / 1024.0f; }

QuadSpans summariseQuads(const void* vertices, int stride, int count, int perQuad)
{
    QuadSpans q;
    if (!vertices || stride < 24 || (perQuad != 4 && perQuad != 6) || count < perQuad || count % perQuad != 0)
        return q;
    const auto* base = static_cast<const unsigned char*>(vertices);
    bool firstX = true, firstY = true;
    for (int i = 0; i < count; i += perQuad) {
        const Corner bl = cornerAt(base, stride, i), br = cornerAt(base, stride, i + 1);
        const Corner tl = cornerAt(base, stride, i + 2);
        const Corner tr = cornerAt(base, stride, i + (perQuad == 4 ? 3 : 5));
        // The six-vertex form repeats top left and bottom right; if the copies differ, the two
        // triangles do not form one rectangle.
        if (perQuad == 6 && (!same(cornerAt(base, stride, i + 3), tl) || !same(cornerAt(base, stride, i + 4), br)))
            return q;
        const bool upright = bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x && bl.u == tl.u &&
                             br.u == tr.u && bl.v == br.v && tl.v == tr.v;
        if (!upright)
            return q;
        // Tested after upright, so a skewed quad without width still fails the whole draw.
        if (bl.x == br.x || bl.y == tl.y)
            continue; // covers no pixel
        if (!foldAxis(bl.x, br.x, bl.u, br.u, firstX, q.fractionX, q.unitsX) ||
            !foldAxis(bl.y, tl.y, bl.v, tl.v, firstY, q.fractionY, q.unitsY))
            return q;
    }
    // Still true when every quad was skipped, and then there is nothing to call plain.
    q.plain = !firstX && !firstY;
    q.vertices = count;
    q.perQuad = perQuad;
    return q;
}

QuadSpans summariseSquares(const GLSquare* squares, int count, const float uv[4])
{
    QuadSpans q;
    bool firstX = true, firstY = true;
    for (int i = 0; squares && i < count; ++i) {
        const GLSquare& s = squares[i];
        if (s.side <= 0)
            continue; // covers no pixel
        const float h = s.side / 2;
        // All squares share one uv, so their sides must agree within the tolerance of sameUnits,
        // or the result is not plain.
        if (!foldAxis(s.x - h, s.x + h, uv[0], uv[2], firstX, q.fractionX, q.unitsX) ||
            !foldAxis(s.y - h, s.y + h, uv[1], uv[3], firstY, q.fractionY, q.unitsY))
            return QuadSpans();
    }
    q.plain = !firstX && !firstY;
    // Skipped squares are counted as well, as skipped quads are in summariseQuads.
    q.vertices = 4 * count;
    q.perQuad = 4;
    return q;
}

} // namespace Platform
