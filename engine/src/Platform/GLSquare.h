#pragma once
// An upright square of a picture (a particle), as the drawing device takes
// squares to draw as point sprites: centre and side in units, ARGB colour.
#include <cstdint>

namespace Platform {

struct GLSquare {
    float x = 0, y = 0, side = 0;
    uint32_t argb = 0xFFFFFFFFu;
};

} // namespace Platform
