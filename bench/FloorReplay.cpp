/*
 * Turns the engine's recorded draws into one flat list of window-pixel triangles that the floor
 * can replay. For each draw, recorded() takes the viewport and transform and has addVertex()
 * convert every corner with them. Triangles are then grouped into runs that share picture,
 * sampling and blend.
 */
#include "FloorReplay.h"
#include "Platform/RecordedTriangles.h"

namespace bench {

void FloorReplay::addVertex(const Platform::RecordedDraw& draw, int index, const float transform[16])
{
    const Platform::RecordedCorner c = Platform::ReadRecordedCorner(draw, index, transform);
    // Window pixels with y upward, pixel centres on whole coordinates as the
    // device places them.
    const float x = (c.x + 1.0f) * 0.5f * float(width_) + 0.5f;
    const float y = (c.y + 1.0f) * 0.5f * float(height_) - 0.5f;
    frame_.vertices.push_back({x, y, c.u, c.v, c.argb});
}

void FloorReplay::recorded(const Platform::RecordedDraw& draw)
{
    if (!Platform::DrawsTriangles(draw)) {
        ++skipped_;
        return;
    }
    // Must be set before the triangles are walked, because addVertex() scales by these sizes.
    width_ = draw.viewportWidth;
    height_ = draw.viewportHeight;
    float m[16];
    Platform::RecordedTransform(*draw.state, m);
    const size_t before = frame_.vertices.size();
    Platform::ForEachRecordedTriangle(draw, [&](int a, int b, int c) {
        addVertex(draw, a, m);
        addVertex(draw, b, m);
        addVertex(draw, c, m);
    });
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
    // Runs count in triangles, not vertices: with 12 vertices already stored, the new run starts
    // at triangle 4.
    run.first = int(before / 3);
    run.count = triangles;
    // Only the last run may grow, so triangles keep their draw order, on which blending depends. A
    // run of 2 triangles from 0 followed by an equal one of 4 from 2 becomes one run of 6.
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
