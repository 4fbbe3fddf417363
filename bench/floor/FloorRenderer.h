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

// Quads [first, first + count) of the frame drawn with one picture (its GL
// name; 0 for none, which samples opaque white), nearest or linear sampling
// and one blend (GL factors; blend false writes the colour as it is).
struct FloorRun {
    unsigned texture = 0;
    bool linear = false;
    bool clamp = true;
    bool blend = true;
    unsigned srcFactor = 0x0302; // GL_SRC_ALPHA
    unsigned dstFactor = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    int first = 0, count = 0;
};

class FloorRenderer {
public:
    // In the GL context current on this thread; false with the reason when
    // the functions, programs or buffers cannot be had.
    bool init(std::string& error);
    void release();

    // The frame's quads, four corners each (bottom left, bottom right, top
    // left, top right), and their runs; drawn to a width x height viewport.
    void draw(const std::vector<FloorVertex>& corners, const std::vector<FloorRun>& runs, int width, int height);

    // A picture for the floor's own scenes, from ARGB words row by row.
    unsigned makeTexture(int width, int height, const uint32_t* argbPixels);
    void deleteTexture(unsigned texture);

private:
    void ensureIndices(int quads);

    unsigned textured_ = 0, modulated_ = 0; // the two programs
    int texturedPixel_ = -1, modulatedPixel_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int indexedQuads_ = 0;
    std::vector<char> whiteRuns_;
};

} // namespace floorbench
