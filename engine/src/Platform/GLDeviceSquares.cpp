// Upright squares of one picture (particles) drawn as point sprites: the
// software rasteriser shades one vertex a square instead of four and sets up
// one point instead of two triangles, which is most of a particle frame's
// cost on the main thread. A point is dropped whole when its centre leaves
// the viewport, so over a viewport of the whole screen the squares are drawn
// through one twice its size around the same middle (the guard band): a
// square half off the screen keeps the pixels it has on it. The band stays
// up across the squares of one system after another and comes down before
// anything else is drawn or changed (flushQuads). (Not through a scissor:
// the software rasteriser lets points one row past a scissor's lower edge.)
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLMatrices.h"
#include "Platform/GLStatePrograms.h"

#include <cmath>
#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

using SquareVertex = GLDevice::SquareVertex;

// The square as the two triangles of a quad (corners at the smallest x and y
// first), the coordinates spread over it as uv gives them.
void appendQuad(std::vector<SquareVertex>& out, const GLSquare& s, const float uv[4])
{
    const float h = s.side / 2;
    const SquareVertex c[4] = {{s.x - h, s.y - h, 0, s.argb, uv[0], uv[1]},
                               {s.x + h, s.y - h, 0, s.argb, uv[2], uv[1]},
                               {s.x - h, s.y + h, 0, s.argb, uv[0], uv[3]},
                               {s.x + h, s.y + h, 0, s.argb, uv[2], uv[3]}};
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int k : order)
        out.push_back(c[k]);
}

} // namespace

static_assert(sizeof(GLDevice::SquareVertex) == 24, "the 2D layout of one coordinate set");

bool GLDevice::drawSquares(const DrawState& state, const GLSquare* squares, int count, const float uv[4])
{
    if (count <= 0)
        return true;
    if (!ready_ || !squares || target_ || std::this_thread::get_id() != owner_ || maxPointSize_ < 1.0f)
        return false;
    // The points' programs take their matrix whole and give every textured
    // stage the point's own coordinates; points are never culled.
    const int stages = activeStages(state);
    for (int i = 0; i < stages; ++i) {
        const StageState& st = state.stages[i];
        const bool textured = st.texture != 0 || st.kind != GLTextureKind::Flat;
        if (textured && (st.kind != GLTextureKind::Flat || st.coordSet != 0 || st.projected || !IsIdentityMatrix(st.texMatrix)))
            return false;
    }
    if (state.clipPlaneCount > 0 || (state.fog && state.fogPerVertex) || state.cullClockwise)
        return false;
    // The viewport the squares are placed in (the one given, also while the
    // guard band of earlier squares is up).
    const int* given = guardBand_ ? guardSaved_ : viewport_;
    float viewProj[16], m[16];
    MultiplyMatrices(state.view, state.projection, viewProj);
    MultiplyMatrices(state.world, viewProj, m);
    // Upright and flat, one scale for x and y: a square stays a square on
    // the screen.
    if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1)
        return false;
    // The band doubles the viewport around its middle, which scales every
    // position by exactly a half and places it on the same pixels to the
    // bit; the screen's own edges then clip what lies beyond them, so the
    // viewport must be the whole surface (and no scissor set).
    const int half = int(std::ceil(maxPointSize_ / 2));
    if (given[0] != 0 || given[1] != 0 || given[2] != surfaceW_ || given[3] != surfaceH_ || scissorOn_ ||
        given[2] % 2 != 0 || given[3] % 2 != 0 || given[2] / 2 < half || given[3] / 2 < half ||
        2 * given[2] > maxViewport_[0] || 2 * given[3] > maxViewport_[1])
        return false;
    const float w = float(given[2]), h = float(given[3]);
    const float sx = m[0] * w / 2, sy = m[5] * h / 2; // window pixels a unit, y upward
    const float scale = std::fabs(sx);
    if (scale == 0 || std::fabs(std::fabs(sy) - scale) > 1e-6f * scale)
        return false;

    bool white = true;
    for (int i = 0; i < count && white; ++i)
        white = squares[i].argb == 0xFFFFFFFFu;
    // Sampled without filtering where their quads would be.
    const unsigned exact = texelsOnPixels(state, summariseSquares(squares, count, uv));
    const DrawState& drawn = drawnState(state, exact, white);
    GLStateProgram* quadProgram = programs_.get(drawn, nullptr, error_, white);
    GLStateProgram* pointProgram = programs_.get(drawn, nullptr, error_, white, true);
    if (!quadProgram || !pointProgram)
        return false;
    DrawState wide = drawn; // a copy: flushing the quads kept back below makes drawnState's own again

    if (!guardBand_)
        flushQuads(); // (while the band is up nothing else has been drawn)
    enterGuardBand();
    // The same pixels through the doubled viewport: x and y halved.
    for (int r = 0; r < 4; ++r) {
        wide.projection[r * 4] *= 0.5f;
        wide.projection[r * 4 + 1] *= 0.5f;
    }
    // gl_PointCoord runs left to right and top to bottom of the window.
    const float pointUv[4] = {sx > 0 ? uv[0] : uv[2], sy < 0 ? uv[1] : uv[3], sx > 0 ? uv[2] - uv[0] : uv[0] - uv[2],
                              sy < 0 ? uv[3] - uv[1] : uv[1] - uv[3]};
    const VertexLayout layout;
    std::vector<SquareVertex>& run = squareRun_;
    std::vector<SquareVertex>& asQuads = squareQuads_;
    run.clear();
    asQuads.clear();
    bool runOfPoints = false;
    auto drawRun = [&] {
        if (run.empty())
            return;
        if (runOfPoints) {
            GLStateProgram& points = programInUseOr(*pointProgram, wide, white, true);
            applyState(wide, points, exact);
            if (points.pointUv >= 0 && points.sentPointUv.update(pointUv, 4))
                gl.Uniform4fv(points.pointUv, 1, pointUv);
            if (recorder_)
                record(state, GLPrimitive::Triangles, layout, asQuads.data(), int(asQuads.size()), nullptr, 0, false,
                       exact);
            pointSizeFromProgram(true);
            streamDraw(GLPrimitive::Points, layout, run.data(), int(run.size()), nullptr, 0, false);
        } else {
            applyState(wide, programInUseOr(*quadProgram, wide, white), exact);
            if (recorder_)
                record(state, GLPrimitive::Triangles, layout, run.data(), int(run.size()), nullptr, 0, false, exact);
            streamDraw(GLPrimitive::Triangles, layout, run.data(), int(run.size()), nullptr, 0, false);
        }
        run.clear();
        asQuads.clear();
    };
    for (int i = 0; i < count; ++i) {
        const GLSquare& s = squares[i];
        // Points of a size the driver takes; a point of less than a pixel
        // would be drawn as one.
        const float size = s.side * scale;
        const bool point = size >= 1.0f && size <= maxPointSize_;
        if (point != runOfPoints) {
            drawRun();
            runOfPoints = point;
        }
        if (point) {
            run.push_back({s.x, s.y, 0, s.argb, size, 0});
            if (recorder_)
                appendQuad(asQuads, s, uv);
        } else {
            appendQuad(run, s, uv);
        }
    }
    drawRun();
    return true;
}

void GLDevice::pointSizeFromProgram(bool on)
{
    if (on == programPointSize_)
        return;
    if (on)
        gl.Enable(GL_PROGRAM_POINT_SIZE);
    else
        gl.Disable(GL_PROGRAM_POINT_SIZE);
    programPointSize_ = on;
}

void GLDevice::enterGuardBand()
{
    if (guardBand_)
        return;
    std::memcpy(guardSaved_, viewport_, sizeof viewport_);
    const int w = viewport_[2], h = viewport_[3];
    viewport_[0] -= w / 2;
    viewport_[1] -= h / 2;
    viewport_[2] = 2 * w;
    viewport_[3] = 2 * h;
    gl.Viewport(viewport_[0], surfaceH_ - viewport_[1] - viewport_[3], viewport_[2], viewport_[3]);
    guardBand_ = true;
}

void GLDevice::leaveGuardBand()
{
    if (!guardBand_ || std::this_thread::get_id() != owner_)
        return;
    guardBand_ = false;
    std::memcpy(viewport_, guardSaved_, sizeof viewport_);
    gl.Viewport(viewport_[0], surfaceH_ - viewport_[1] - viewport_[3], viewport_[2], viewport_[3]);
}

} // namespace Platform
