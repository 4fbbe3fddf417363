/*
 * Splits the packed colour into four floats from 0 to 1 and clears the colour buffer only; depth
 * and stencil keep their contents.
 */
#include "Platform/FrameClear.h"

#include <SDL.h>
#include <GL/gl.h>

namespace Platform {

void ClearFrame(std::uint32_t argb)
{
    if (!SDL_GL_GetCurrentContext())
        return;
    const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(argb & 0xFF) / 255.0f;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace Platform
