#pragma once
// Plays the frames of a movie-player frame animation at a rate that may
// change from update to update (the average of the last two rates is used,
// so a rate along a curve advances smoothly); forward, looped or ping-pong.
#include <boost/shared_ptr.hpp>

#include "SceneGraph/MoviePlayerAnimationResource.h"

class MoviePlayerVariableSpeedAnimation
{
public:
    // Frame 0 of the frames (none when null), playing at rate.
    MoviePlayerVariableSpeedAnimation(boost::shared_ptr<MoviePlayerAnimationResource> frames, float rate);

    // 0 once, 2 ping-pong once, 4 looped, 6 ping-pong looped; the frame
    // returns to the first. Other values change nothing.
    void setMode(int mode);
    // Advances by dt seconds at the rate r frames per second.
    void update(float dt, float rate);
    // The current frame at (0, 0); nothing without frames.
    void draw();

    // Rewinds to the first frame, playing forward.
    void rewind();
    void setPlaying(bool on) { playing_ = on; }

    int frame() const { return frame_; }
    int first() const { return first_; }
    int last() const { return last_; }
    bool isPlaying() const { return playing_; }
    bool isForward() const { return forward_; }
    bool isLooped() const { return loop_; }
    bool isPingPong() const { return pingpong_; }
    int frameCount() const { return frames_ ? frames_->frameCount() : 0; }

private:
    void step();

    int frame_ = 0;
    int first_ = 0;
    int last_ = 0;
    float previousRate_ = 0.0f;
    float accumulator_ = 0.0f;
    bool playing_ = true;
    bool forward_ = true;
    bool loop_ = false;
    bool pingpong_ = false;
    boost::shared_ptr<MoviePlayerAnimationResource> frames_;
};
