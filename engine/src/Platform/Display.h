#pragma once
// The desktop: its logical DPI, size, work area and the display modes the
// render device chooses a full-screen mode from. Each query works before any
// window exists and falls back to a safe value when there is no display.
#include <vector>

namespace Platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0; // Hz, 0 when unknown
    bool operator==(const DisplayMode& o) const
    {
        return width == o.width && height == o.height && refreshRate == o.refreshRate;
    }
};

struct DisplayRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Horizontal logical DPI of the primary display: 96 at normal scale, 120 at
// 125 %, and so on; 96 when unknown.
float DesktopDpiX();
// Turns a measured DPI into the logical one DesktopDpiX reports: the nearest
// step of 24 (a quarter of 96), never below 96; 96 for a bad measure.
float LogicalDpi(float measured);

// Current mode of the primary display; all zero when there is no display.
DisplayMode DesktopDisplayMode();
// The primary display without panels and docks; the desktop size when the
// system cannot tell; all zero when there is no display.
DisplayRect DesktopWorkArea();
// Every usable mode of the primary display, largest first, no duplicates;
// empty when there is no display.
std::vector<DisplayMode> DisplayModes();

} // namespace Platform
