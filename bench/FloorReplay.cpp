#include "FloorReplay.h"
#include "Platform/GLMatrices.h"

#include <cstring>

namespace bench {

namespace {

// The row-vector product world x view x projection, as the device's
// programs take positions through it.
void transform(const Platform::DrawState& s, float out[16])
{
    float viewProj[16];
    Platform::MultiplyMatrices(s.view, s.projection, viewProj);
    Platform::MultiplyMatrices(s.world, viewProj, out);
}

int indexAt(const Platform::RecordedDraw& draw, int i)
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

} // namespace

void FloorReplay::addVertex(const Platform::RecordedDraw& draw, int index)
{
    const auto* base = static_cast<const unsigned char*>(draw.vertices) + size_t(index) * size_t(draw.layout.stride());
    float p[3];
    std::memcpy(p, base, sizeof p);
    uint32_t argb;
    std::memcpy(&argb, base + 12, 4);
    float uv[2] = {0.0f, 0.0f};
    if (draw.layout.uvSets > 0)
        std::memcpy(uv, base + 16, sizeof uv);
    float m[16];
    transform(*draw.state, m);
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
    const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
    // Window pixels with y upward, pixel centres on whole coordinates as the
    // device places them.
    const float x = (clip[0] / w + 1.0f) * 0.5f * float(width_) + 0.5f;
    const float y = (clip[1] / w + 1.0f) * 0.5f * float(height_) - 0.5f;
    frame_.vertices.push_back({x, y, uv[0], uv[1], argb});
}

void FloorReplay::recorded(const Platform::RecordedDraw& draw)
{
    using Platform::GLPrimitive;
    if (draw.primitive != GLPrimitive::Triangles && draw.primitive != GLPrimitive::TriangleStrip &&
        draw.primitive != GLPrimitive::TriangleFan) {
        ++skipped_;
        return;
    }
    width_ = draw.viewportWidth;
    height_ = draw.viewportHeight;
    const int count = draw.indices ? draw.indexCount : draw.vertexCount;
    const size_t before = frame_.vertices.size();
    auto triangle = [&](int i, int j, int k) {
        const int a = indexAt(draw, i), b = indexAt(draw, j), c = indexAt(draw, k);
        if (a < 0 || b < 0 || c < 0 || a >= draw.vertexCount || b >= draw.vertexCount || c >= draw.vertexCount)
            return;
        addVertex(draw, a);
        addVertex(draw, b);
        addVertex(draw, c);
    };
    if (draw.primitive == GLPrimitive::Triangles)
        for (int i = 0; i + 2 < count; i += 3)
            triangle(i, i + 1, i + 2);
    else if (draw.primitive == GLPrimitive::TriangleStrip)
        for (int i = 0; i + 2 < count; ++i)
            triangle(i, i + 1, i + 2);
    else
        for (int i = 1; i + 1 < count; ++i)
            triangle(0, i, i + 1);
    const int triangles = int(frame_.vertices.size() - before) / 3;
    if (triangles == 0)
        return;
    floorbench::FloorRun run;
    run.texture = draw.texture;
    run.linear = draw.linear;
    run.clamp = draw.clamp;
    run.blend = draw.blend;
    run.srcFactor = draw.srcFactor;
    run.dstFactor = draw.dstFactor;
    run.first = int(before / 3);
    run.count = triangles;
    if (!frame_.runs.empty()) {
        floorbench::FloorRun& last = frame_.runs.back();
        if (last.texture == run.texture && last.linear == run.linear && last.clamp == run.clamp &&
            last.blend == run.blend && last.srcFactor == run.srcFactor && last.dstFactor == run.dstFactor &&
            last.first + last.count == run.first) {
            last.count += run.count;
            return;
        }
    }
    frame_.runs.push_back(run);
}

} // namespace bench
