/*
 * Steps through a shared list of frames at a varying rate. update turns time and rate into a sum
 * of frames due and calls step for each whole one, step moves the frame by the mode and may stop
 * playback, and draw shows where it stands. The list is held by shared pointer, so it outlives its
 * removal from a resource manager.
 */
#include "SceneGraph/MoviePlayerVariableSpeedAnimation.h"

#include <cmath>

namespace {
// Also small enough that taking 1 from a float still changes it; at a billion it would not, and
// the loop would never end.
const float kMaxStepsPerUpdate = 100000.0f;
}

MoviePlayerVariableSpeedAnimation::MoviePlayerVariableSpeedAnimation(
    boost::shared_ptr<MoviePlayerAnimationResource> frames, float rate)
    : previousRate_(rate), frames_(std::move(frames))
{
    // Without frames this gives -1, which update takes as nothing to play.
    last_ = frameCount() - 1;
}

void MoviePlayerVariableSpeedAnimation::setMode(int mode)
{
    switch (mode)
    {
    case 0:
        pingpong_ = false;
        loop_ = false;
        break;
    case 2:
        pingpong_ = true;
        loop_ = false;
        forward_ = true;
        break;
    case 4:
        pingpong_ = false;
        loop_ = true;
        break;
    case 6:
        pingpong_ = true;
        loop_ = true;
        forward_ = true;
        break;
    default:
        return;
    }
    // Neither playing_ nor the accumulator is touched: a stopped animation stays stopped until
    // rewind or setPlaying.
    frame_ = first_;
}

void MoviePlayerVariableSpeedAnimation::rewind()
{
    accumulator_ = 0.0f;
    playing_ = true;
    forward_ = true;
    frame_ = first_;
}

void MoviePlayerVariableSpeedAnimation::update(float dt, float rate)
{
    // Without frames last is below first: nothing to step through either.
    if (!playing_ || last_ <= first_)
        return;
    // Rates 10 and then 20 over 0.1 seconds add 1.5: one step now, with 0.5 kept for the next
    // update.
    accumulator_ += (previousRate_ + rate) * dt * 0.5f;
    previousRate_ = rate;
    // A rate that is not a number, or absurdly large, would keep the loop
    // below from ending in any sensible time.
    if (!std::isfinite(accumulator_))
        accumulator_ = 0.0f;
    accumulator_ = std::fmin(accumulator_, kMaxStepsPerUpdate);
    while (accumulator_ >= 1.0f && playing_)
    {
        accumulator_ -= 1.0f;
        step();
    }
}

void MoviePlayerVariableSpeedAnimation::step()
{
    // The end frames are not repeated: four frames run 0 1 2 3 2 1 0, and without looping playback
    // stops on that last 0.
    if (pingpong_)
    {
        if (forward_)
        {
            ++frame_;
            if (frame_ >= last_)
                forward_ = false;
        }
        else
        {
            --frame_;
            if (frame_ <= first_)
            {
                forward_ = true;
                if (!loop_)
                    playing_ = false;
            }
        }
        return;
    }
    // Looping shows the last frame for a full step before it wraps. A single run stops on arriving
    // there, so it gets here only when set playing again, and starts over.
    if (frame_ >= last_)
    {
        frame_ = first_;
        return;
    }
    ++frame_;
    if (frame_ >= last_ && !loop_)
        playing_ = false;
}

void MoviePlayerVariableSpeedAnimation::draw()
{
    if (!frames_ || frame_ < 0 || frame_ >= frames_->frameCount())
        return;
    if (Render::Texture* texture = frames_->frames[static_cast<std::size_t>(frame_)].get())
        texture->Draw(0, 0);
}
