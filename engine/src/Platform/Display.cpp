#include "Platform/Display.h"

#include "Platform/VideoSubsystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

float LogicalDpi(float measured)
{
    if (!(measured > 0.0f) || !std::isfinite(measured))
        return 96.0f;
    // Screens report their physical density (93.98, 157.3...); the window
    // size rule wants the desktop's scale setting, which comes in quarters.
    const float step = 24.0f;
    const float rounded = std::round(measured / step) * step;
    return std::max(96.0f, rounded);
}

float DesktopDpiX()
{
    VideoSubsystem video;
    if (!video.isUp())
        return 96.0f;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) != 0)
        return 96.0f;
    return LogicalDpi(hdpi);
}

DisplayMode DesktopDisplayMode()
{
    VideoSubsystem video;
    DisplayMode out;
    SDL_DisplayMode mode{};
    if (video.isUp() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        out.width = mode.w;
        out.height = mode.h;
        out.refreshRate = mode.refresh_rate;
    }
    return out;
}

DisplayRect DesktopWorkArea()
{
    VideoSubsystem video;
    DisplayRect out;
    if (!video.isUp())
        return out;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 || SDL_GetDisplayBounds(0, &r) == 0) {
        out.x = r.x;
        out.y = r.y;
        out.width = r.w;
        out.height = r.h;
    }
    return out;
}

std::vector<DisplayMode> DisplayModes()
{
    VideoSubsystem video;
    std::vector<DisplayMode> modes;
    if (!video.isUp())
        return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        // Headless drivers list a 0 x 0 mode nobody can switch to.
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
            continue;
        // Modes differing only in pixel format show up as duplicates here.
        const DisplayMode m{mode.w, mode.h, mode.refresh_rate};
        if (std::find(modes.begin(), modes.end(), m) == modes.end())
            modes.push_back(m);
    }
    return modes;
}

} // namespace Platform
