#pragma once
// The answer to a request to configure the screensaver: its settings are
// the game's, so a box says where to find them.
#include <cstdint>

// Shows the box until it is closed (its OK button, Enter or the close box;
// Escape does nothing), owned by the X window `owner` unless that is 0.
// Without a display, or with an owner that names no window, nothing shows.
void ShowConfigureBox(std::uint32_t owner);
