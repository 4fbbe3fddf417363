#pragma once
// The small preview of the screensaver: a child window over the whole of a
// given parent window that shows the preview picture at its own size in its
// top-left corner, until the window is destroyed.
#include <cstdint>

// Runs the preview inside the X window `parent` on the display of $DISPLAY
// and returns when the preview ends: at once without a display or when
// `parent` names no window.
void RunPreview(std::uint32_t parent);
