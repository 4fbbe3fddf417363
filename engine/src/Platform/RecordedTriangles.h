#pragma once
// A recorded draw read back as the device drew it: its triangles, whatever
// the primitive, and each corner taken through the draw's world, view and
// projection, with its colour and first texture coordinates.
#include <cstdint>
#include <cstring>

#include "Platform/GLDevice.h"
#include "Platform/GLMatrices.h"

namespace Platform {

// One corner in normalised device coordinates (-1 to 1, y upward).
struct RecordedCorner {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    uint32_t argb = 0;
};

// Whether the draw is of triangles (a list, a strip or a fan), not of
// lines or points.
inline bool DrawsTriangles(const RecordedDraw& draw)
{
    return draw.primitive == GLPrimitive::Triangles || draw.primitive == GLPrimitive::TriangleStrip ||
           draw.primitive == GLPrimitive::TriangleFan;
}

// The row-vector product world x view x projection, as the device's
// programs take positions through it.
inline void RecordedTransform(const DrawState& s, float out[16])
{
    float viewProj[16];
    MultiplyMatrices(s.view, s.projection, viewProj);
    MultiplyMatrices(s.world, viewProj, out);
}

// The vertex drawn at place i of the draw: its index when the draw is
// indexed.
inline int RecordedIndex(const RecordedDraw& draw, int i)
{
    if (!draw.indices)
        return i;
    if (draw.indices32) {
        uint32_t v;
        std::memcpy(&v, static_cast<const char*>(draw.indices) + 4 * size_t(i), 4);
        return int(v);
    }
    uint16_t v;
    std::memcpy(&v, static_cast<const char*>(draw.indices) + 2 * size_t(i), 2);
    return int(v);
}

// Vertex `index` of the draw's 2D layout (position, colour, then the first
// texture coordinates when it has any) taken through the transform m.
inline RecordedCorner ReadRecordedCorner(const RecordedDraw& draw, int index, const float m[16])
{
    const auto* base = static_cast<const unsigned char*>(draw.vertices) + size_t(index) * size_t(draw.layout.stride());
    float p[3];
    std::memcpy(p, base, sizeof p);
    RecordedCorner corner;
    std::memcpy(&corner.argb, base + 12, 4);
    if (draw.layout.uvSets > 0) {
        std::memcpy(&corner.u, base + 16, sizeof corner.u);
        std::memcpy(&corner.v, base + 20, sizeof corner.v);
    }
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
    const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
    corner.x = clip[0] / w;
    corner.y = clip[1] / w;
    return corner;
}

// Calls triangle(a, b, c) with the vertex indices of each of the draw's
// triangles in drawing order; a triangle with an index past the draw's
// vertices is passed over. Nothing for lines and points.
template <class Triangle>
void ForEachRecordedTriangle(const RecordedDraw& draw, Triangle&& triangle)
{
    const int count = draw.indices ? draw.indexCount : draw.vertexCount;
    auto take = [&](int i, int j, int k) {
        const int a = RecordedIndex(draw, i), b = RecordedIndex(draw, j), c = RecordedIndex(draw, k);
        if (a < 0 || b < 0 || c < 0 || a >= draw.vertexCount || b >= draw.vertexCount || c >= draw.vertexCount)
            return;
        triangle(a, b, c);
    };
    if (draw.primitive == GLPrimitive::Triangles)
        for (int i = 0; i + 2 < count; i += 3)
            take(i, i + 1, i + 2);
    else if (draw.primitive == GLPrimitive::TriangleStrip)
        for (int i = 0; i + 2 < count; ++i)
            take(i, i + 1, i + 2);
    else if (draw.primitive == GLPrimitive::TriangleFan)
        for (int i = 1; i + 1 < count; ++i)
            take(0, i, i + 1);
}

} // namespace Platform
