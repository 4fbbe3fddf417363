#pragma once
// The main loop's frame rule: how far one frame advances the game, the frame
// limit's wait after drawing, and the frames-per-second count.
//
// The time of a frame spans the whole previous frame, sleep included; the
// sleep is measured on its own so that the limit waits only for what is left
// of 1 / maxFps after the work. A frame never advances the game by more than
// 0.1 s times the speed factor. The system sleep counts whole milliseconds
// and may oversleep: what one wait sleeps short or long is made up for in
// the next, or a limit of 60 would give 62 frames a second, or 59.
#include <functional>

#include "Core/Timer.h"

namespace Core {

class FramePacer
{
public:
    using Sleeper = std::function<void(unsigned milliseconds)>;

    static constexpr float kMaxFrameTime = 0.1f;

    // The timer is the application's frame timer; sleep defaults to the
    // system sleep.
    explicit FramePacer(Timer& timer, Sleeper sleep = Sleeper());

    // Start of the loop: restarts the timer and zeroes the counts.
    void begin();
    // Measures the frame and answers its dt: clamped, scaled by the speed
    // factor, never negative. Computes the wait for maxFps (0 or less: none).
    float frameTime(float speedFactor, int maxFps);
    // One frame drawn.
    void countFrame() { ++frameCounter_; }
    // After drawing: sleeps for the rest of the frame when there is one.
    void waitAfterDraw();

    int fps() const { return fps_; }
    float timeCarry() const { return timeCarry_; }
    float frameWait() const { return frameWait_; }

private:
    Timer& timer_;
    Sleeper sleep_;
    float timeCarry_ = 0.0f;
    float frameWait_ = 0.0f;
    // Milliseconds the last sleep owes the next wait (negative: overslept).
    float sleepOwed_ = 0.0f;
    static constexpr float kMostOwed = 1.0f;
    float secondAccumulator_ = 0.0f;
    int frameCounter_ = 0;
    int fps_ = 0;
};

} // namespace Core
