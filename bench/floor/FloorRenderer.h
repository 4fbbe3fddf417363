#pragma once
// The floor the engine's drawing is measured against: textured quads drawn
// by bare OpenGL 3.3 with nothing of the engine, every quad of a frame in one
// vertex buffer, one draw call per run of quads that share a picture, a
// filter and a blend, and per run the least program that shows the same
// pixels (the picture alone when every corner is opaque white, else the
// picture times the corner colours). What the engine spends beyond this on
// the same quads is its own overhead.
#include <cstdint>
#include <string>
#include <vector>

namespace floorbench {

// One corner, in window pixels with y upward, the texture coordinates and
// an ARGB colour.
struct FloorVertex {
    float x, y;
    float u, v;
    uint32_t argb;
};

// Primitives [first, first + count) of the frame drawn with one picture
// (its GL name; 0 for none, which samples opaque white), nearest or linear
// sampling and one blend (GL factors; blend false writes the colour as it is).
struct FloorRun {
    unsigned texture = 0;
    bool linear = false;
    bool clamp = true;
    bool blend = true;
    unsigned srcFactor = 0x0302; // GL_SRC_ALPHA
    unsigned dstFactor = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    int first = 0, count = 0;
};

// A frame's pictures: quads of four corners each (bottom left, bottom
// right, top left, top right), drawn through one index pattern, or a list
// of triangles of three corners each; the runs count in those primitives.
struct FloorFrame {
    bool quads = true;
    std::vector<FloorVertex> vertices;
    std::vector<FloorRun> runs;
};

class FloorRenderer {
public:
    using ProcAddress = void* (*)(const char* name);

    // In the GL context current on this thread, its functions found by
    // getProc; false with the reason when they, the programs or the buffers
    // cannot be had.
    bool init(ProcAddress getProc, std::string& error);
    void release();

    // The frame to a width x height viewport: one upload of its vertices, a
    // draw call a run.
    void draw(const FloorFrame& frame, int width, int height);

    // A picture for the floor's own scenes, from ARGB words row by row.
    unsigned makeTexture(int width, int height, const uint32_t* argbPixels);
    void deleteTexture(unsigned texture);

private:
    void ensureIndices(int quads);

    unsigned textured_ = 0, modulated_ = 0; // the two programs
    int texturedScale_ = -1, modulatedScale_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int indexedQuads_ = 0;
};

} // namespace floorbench
