#pragma once
// The engine's input state as a test's window would feed it: afresh, from a
// window of the virtual screen's size, its input going to the screen.
#include "Core/InputState.h"
#include "Core/ScreenImpl.h"

// No key or button down, the mouse at the origin, the window's client area
// 1024 x 768, and the screen listening.
inline void HandInputToScreen()
{
    Core::inputState.reset();
    Core::inputState.setClientSize(1024, 768);
    Core::inputState.setListener(&Core::screen);
}
