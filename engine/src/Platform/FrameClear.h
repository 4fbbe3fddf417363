#pragma once
// Clears the back buffer of the current OpenGL context to one colour. The
// application frame uses it to begin a frame while no render device draws.
#include <cstdint>

namespace Platform {

// argb: 0xAARRGGBB. Does nothing without a current context.
void ClearFrame(std::uint32_t argb);

} // namespace Platform
