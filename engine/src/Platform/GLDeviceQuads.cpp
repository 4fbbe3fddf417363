// The device's gathering of quads drawn from memory: a run of quads that
// differ only in their world matrix (leaves, sparks, letters each placed by a
// matrix of its own) becomes one draw call, since a software rasteriser pays
// far more for each call than for a few more triangles in one.
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Quads kept back at most before they are drawn.
constexpr int kMaxGatheredQuads = 2048;

// A world matrix that leaves w alone (moves, turns, scales, shears): the
// positions it moves stay points at w 1.
bool affine(const float* w) { return w[3] == 0 && w[7] == 0 && w[11] == 0 && w[15] == 1; }

// Writes the strip's two triangles (0 1 2, then 2 1 3, the strip's own
// turn) at the given place of out, with every position moved by the world
// matrix; out grows when it has no room there.
void writeMoved(std::vector<unsigned char>& out, size_t at, const unsigned char* strip, int stride, const float* w)
{
    static const int order[6] = {0, 1, 2, 2, 1, 3};
    const size_t bytes = 6 * size_t(stride);
    if (out.size() < at + bytes)
        out.resize(std::max(2 * out.size(), at + bytes)); // kept from run to run
    float moved[4][3];
    for (int k = 0; k < 4; ++k) {
        float p[3];
        std::memcpy(p, strip + size_t(k) * stride, sizeof p);
        for (int c = 0; c < 3; ++c)
            moved[k][c] = p[0] * w[c] + p[1] * w[4 + c] + p[2] * w[8 + c] + w[12 + c];
    }
    unsigned char* v = out.data() + at;
    for (int k = 0; k < 6; ++k, v += stride) {
        const unsigned char* corner = strip + size_t(order[k]) * stride;
        // The usual vertex (position, colour, one pair of coordinates) by a
        // copy of known size, which needs no call.
        if (stride == 24)
            std::memcpy(v, corner, 24);
        else
            std::memcpy(v, corner, size_t(stride));
        std::memcpy(v, moved[order[k]], sizeof moved[0]);
    }
}

} // namespace

bool GLDevice::gatherQuad(const DrawState& state, GLStateProgram& program, bool white, unsigned exactStages,
                          bool sameState, GLPrimitive primitive, const VertexLayout& layout, const void* vertices,
                          int vertexCount, const void* indices)
{
    // Only a lone quad whose program takes its matrix whole (no clip planes,
    // no eye-space coordinates that would need the world matrix apart).
    if (indices || primitive != GLPrimitive::TriangleStrip || vertexCount != 4 || program.world >= 0 ||
        program.worldViewProj < 0 || !affine(state.world) || std::this_thread::get_id() != owner_)
        return false;
    const int stride = layout.stride();
    const auto* strip = static_cast<const unsigned char*>(vertices);
    PendingQuads& q = pending_;
    if (q.quads > 0 && (!sameProgram(program, white) || q.exactStages != exactStages ||
                        q.layout.uvSets != layout.uvSets || !sameState ||
                        q.quads >= kMaxGatheredQuads))
        flushQuads();
    if (q.quads == 0) {
        q.state = state;
        q.white = white ? &program : nullptr;
        q.coloured = white ? nullptr : &program;
        q.allWhite = white;
        q.exactStages = exactStages;
        q.layout = layout;
    }
    writeMoved(q.triangles, size_t(q.quads) * 6 * stride, strip, stride, state.world);
    ++q.quads;
    q.allWhite = q.allWhite && white;
    return true;
}

bool GLDevice::sameProgram(GLStateProgram& program, bool white)
{
    // Opaque white quads and coloured ones of one state (leaves fading in
    // among landed ones) differ only in whether the program takes the vertex
    // colour, which white leaves unchanged: one run, drawn with the colour.
    PendingQuads& q = pending_;
    GLStateProgram*& same = white ? q.white : q.coloured;
    if (!same)
        same = programs_.get(q.state, nullptr, error_, white);
    return same == &program;
}

void GLDevice::flushQuads()
{
    leaveGuardBand();
    if (pending_.quads == 0 || std::this_thread::get_id() != owner_)
        return;
    drawGatheredQuads();
    pending_.quads = 0;
}

void GLDevice::drawGatheredQuads()
{
    PendingQuads& q = pending_;
    // Even a lone quad goes moved, under no world matrix: the matrix the
    // program takes then stays the same from quad to quad, and a software
    // rasteriser pays for every change of a program's constants.
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(q.state.world, kIdentity, sizeof kIdentity);
    const GLPrimitive primitive = GLPrimitive::Triangles;
    const int count = 6 * q.quads;
    const DrawState& drawn = drawnState(q.state, q.exactStages, q.allWhite);
    GLStateProgram* program = programToDraw(q.allWhite ? *q.white : *q.coloured, q.state, drawn, q.allWhite);
    if (!program)
        return;
    applyState(drawn, *program, q.exactStages);
    if (recorder_ && !target_)
        record(q.state, primitive, q.layout, q.triangles.data(), count, nullptr, 0, false, q.exactStages);
    streamDraw(primitive, q.layout, q.triangles.data(), count, nullptr, 0, false);
}

} // namespace Platform
