#include "Core/FramePacer.h"

#include <algorithm>

#include "Platform/Time.h"

namespace Core {

FramePacer::FramePacer(Timer& timer, Sleeper sleep) : timer_(timer), sleep_(std::move(sleep))
{
    if (!sleep_)
        sleep_ = [](unsigned ms) { Platform::SleepMs(ms); };
}

void FramePacer::begin()
{
    timer_.Restart();
    sleepOwed_ = 0.0f;
    secondAccumulator_ = 0.0f;
    fps_ = 0;
    frameCounter_ = 0;
}

float FramePacer::frameTime(float speedFactor, int maxFps)
{
    const float t = timer_.Elapsed() + timeCarry_;
    timeCarry_ = t;

    const float work = t - frameWait_;
    if (maxFps > 0 && work < 1.0f / static_cast<float>(maxFps))
        frameWait_ = 1.0f / static_cast<float>(maxFps) - work;
    else
        frameWait_ = 0.0f;

    if (t > kMaxFrameTime)
        timeCarry_ = kMaxFrameTime;

    // Frames per second count unscaled time.
    secondAccumulator_ += timeCarry_;
    if (secondAccumulator_ >= 1.0f) {
        fps_ = frameCounter_;
        frameCounter_ = 0;
        secondAccumulator_ -= 1.0f;
    }

    float dt = speedFactor * timeCarry_;
    if (dt < 0.0f)
        dt = 0.0f;
    timeCarry_ = 0.0f;
    timer_.Restart();
    return dt;
}

void FramePacer::waitAfterDraw()
{
    if (frameWait_ > 0.0f) {
        timeCarry_ += timer_.Elapsed();
        timer_.Restart();
        const float milliseconds = frameWait_ * 1000.0f + sleepOwed_;
        sleep_(milliseconds > 0.0f ? static_cast<unsigned>(milliseconds) : 0u);
        // The measured sleep; the timer keeps running so the next frame's
        // time includes it.
        frameWait_ = timer_.Elapsed();
        // The next wait makes up for the fraction the whole milliseconds cut
        // off and for what the system overslept, up to a millisecond: a long
        // stall is not made up for with a run of short frames.
        sleepOwed_ = std::clamp(milliseconds - frameWait_ * 1000.0f, -kMostOwed, kMostOwed);
    } else {
        // A frame that needed no wait was long enough: nothing is owed.
        frameWait_ = 0.0f;
        sleepOwed_ = 0.0f;
    }
}

} // namespace Core
