#pragma once
// The screensaver's wake-up: stands in front of the screen on the way of
// the mouse and the keys, and in screensaver mode, once the start-up load is
// over, ends the screensaver at the user's first key, press, wheel turn or
// real move of the mouse, whatever screen shows. Everything passes on to the
// screen as before.
#include "Core/InputState.h"
#include "math/IPoint.h"

class ScreensaverWake : public Core::InputListener
{
public:
    // A move counts as the user's once the mouse is this many virtual pixels
    // (squared) from where the screensaver first saw it: a nudge of the desk
    // or a pointer put back where it was does not wake it.
    static constexpr int kRealMoveSquared = 16 * 16;

    explicit ScreensaverWake(Core::InputListener& screen) : screen_(screen) {}

    void MouseMove(const IPoint& pos) override;
    void MouseDown(const IPoint& pos) override;
    void MouseUp(const IPoint& pos) override;
    void MouseDoubleClick(const IPoint& pos) override;
    void MouseWheel(int step) override;
    void KeyPress(int code) override;

    // The screensaver has been ended (once per run).
    bool ended() const { return ended_; }

private:
    // In screensaver mode with the load over; the load screen ends the
    // screensaver itself while it loads.
    static bool watching();
    // Ends it as the barn's screensaver does: back to the game for a preview
    // started from it, else the program stops.
    void end(const char* why);

    Core::InputListener& screen_;
    bool seenMouse_ = false;
    IPoint restingAt_;
    bool ended_ = false;
};
