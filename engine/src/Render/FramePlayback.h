#pragma once
// The playback that frame and streaming animations share: the rules of one
// frame step, and the clock that takes whole frame times off the gathered
// time one at a time while few are due and as whole cycles of the playback
// when many are (a huge frame rate from a file, a long pause), so one update
// never runs long and the timer always shrinks.
#include <cmath>

namespace Render {

// One frame of the playback rules of frame and streaming animations. mode:
// the sum of 1 (backward), 2 (ping-pong) and 4 (loop); turned is set when the
// playback turns or wraps; setFrame(n) shows frame n of the range.
template <class SetFrame>
void StepPlaybackFrame(int mode, int firstFrame, int lastFrame, int currentFrame, int& direction, bool& playing,
                       bool& turned, SetFrame setFrame)
{
    const int n = currentFrame + direction;
    if (n > lastFrame) {
        if (mode == 0 || mode == 3)
            playing = false;
        else if (mode == 2 || mode == 6 || mode == 7) {
            direction = -direction;
            turned = true;
        } else if (mode == 4)
            turned = true;
    } else if (n < firstFrame) {
        if (mode == 1 || mode == 2) {
            setFrame(firstFrame);
            playing = false;
        } else if (mode == 3 || mode == 6 || mode == 7) {
            direction = -direction;
            turned = true;
        } else if (mode == 5)
            turned = true;
    }
    // A stopped animation keeps its frame, but the update still uses up the
    // time, so the timer ends below one frame time.
    if (!playing)
        return;
    int next = currentFrame + direction;
    // Stepping below the range wraps to its last frame: on a range that does
    // not start at 0 a plain modulo would give first + first - 1, and a
    // backward loop would bounce between two frames.
    if (next < firstFrame)
        next = lastFrame;
    setFrame(next);
}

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
