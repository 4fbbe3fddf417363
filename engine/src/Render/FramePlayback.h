#pragma once
// The clock of frame and streaming animations: whole frame times are taken
// off the gathered time one at a time while few are due, and as whole cycles
// of the playback when many are (a huge frame rate from a file, a long
// pause), so one update never runs long and the timer always shrinks.
#include <cmath>

namespace Render {

// timer: the time gathered toward the next frame; frameTime: above 0;
// states: how many (frame, direction) pairs the played range has; step: one
// frame of the playback rules; position: the (frame, direction) pair as one
// number; playing: whether the animation still runs.
template <class Step, class Position, class Playing>
void AdvancePlayback(float& timer, float frameTime, int states, Step step, Position position, Playing playing)
{
    if (!std::isfinite(timer)) {
        timer = 0.0f;
        return;
    }
    double due = std::floor(double(timer) / double(frameTime));
    if (due <= states + 1.0) {
        // One frame time at a time, as few are due (bounded all the same, in
        // case the float timer stops shrinking).
        for (double left = due + 2.0; timer >= frameTime && left > 0.0; left -= 1.0) {
            timer -= frameTime;
            step();
        }
        if (timer >= frameTime)
            timer = float(std::fmod(double(timer), double(frameTime)));
        return;
    }
    timer = float(std::fmod(double(timer), double(frameTime)));
    // After `states` steps the playback is inside the cycle it repeats: one
    // lap of it gives the cycle's length, and of the frames still due only
    // the remainder after whole laps needs stepping.
    for (int i = 0; i < states && playing(); ++i, due -= 1.0)
        step();
    const auto start = position();
    double length = 0.0;
    while (playing() && due > 0.0) {
        step();
        due -= 1.0;
        length += 1.0;
        if (position() == start)
            break;
        if (length > states)
            return; // cannot be: no lap passes more pairs than there are
    }
    for (due = std::fmod(due, length > 0.0 ? length : 1.0); playing() && due > 0.0; due -= 1.0)
        step();
}

} // namespace Render
