/*
 * Each object takes one count on SDL's video subsystem and gives it back only if it got it.
 */
#include "Platform/VideoSubsystem.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace Platform {

VideoSubsystem::VideoSubsystem()
{
    up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!up)
        errorText = SDL_GetError();
}

VideoSubsystem::~VideoSubsystem()
{
    if (up)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool VideoSubsystem::isHeadless()
{
    // A running driver outranks the environment, which only says what was asked for.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver)
        driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    if (driver && *driver)
        return false;
    // With no driver named, an unset or empty display variable counts as no display.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

} // namespace Platform
