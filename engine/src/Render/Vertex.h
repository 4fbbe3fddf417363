#pragma once
// One vertex of the device's 2D format: position, 32-bit ARGB colour, one
// texture coordinate pair; 24 bytes, the layout vertex buffers store.
#include <cstdint>

namespace Render {

struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint32_t color = 0; // ARGB: alpha in the highest byte, blue in the lowest
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(Vertex) == 24, "the device draws 24-byte vertices");

// The same with two and with three coordinate pairs.
struct Vertex2Uv {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint32_t color = 0;
    float u = 0.0f, v = 0.0f, u2 = 0.0f, v2 = 0.0f;
};
struct Vertex3Uv {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint32_t color = 0;
    float u = 0.0f, v = 0.0f, u2 = 0.0f, v2 = 0.0f, u3 = 0.0f, v3 = 0.0f;
};

} // namespace Render
