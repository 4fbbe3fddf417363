// Frame stepping of the movie player's variable-speed animation: modes,
// ping-pong turns and the averaged rate.
#include <vector>

#include <gtest/gtest.h>

#include "SceneGraph/MoviePlayerVariableSpeedAnimation.h"

namespace {

// The tests compare frame numbers only, so the textures need no pictures; count alone decides
// where stepping turns, wraps or stops.
boost::shared_ptr<MoviePlayerAnimationResource> frames(int count)
{
    boost::shared_ptr<MoviePlayerAnimationResource> r(new MoviePlayerAnimationResource);
    for (int i = 0; i < count; ++i)
        r->frames.emplace_back(new Render::Texture());
    return r;
}

// The frame after each of steps updates of exactly one frame.
std::vector<int> play(MoviePlayerVariableSpeedAnimation& a, int steps)
{
    // The frame before the first update is recorded too, so steps updates give steps + 1 entries.
    std::vector<int> shown{a.frame()};
    for (int i = 0; i < steps; ++i)
    {
        // One second at a rate of 1, with the constructor's rate also 1, averages to exactly one
        // frame.
        a.update(1.0f, 1.0f);
        shown.push_back(a.frame());
    }
    return shown;
}

} // namespace

TEST(FramePlayback, PingPongGoesForthAndBack)
{
    MoviePlayerVariableSpeedAnimation a(frames(4), 1.0f);
    a.setMode(6);
    // Mode 6 shows the end frames once per turn: 3 is followed by 2, and 0 by 1, with no frame
    // doubled.
    EXPECT_EQ(play(a, 7), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
    EXPECT_TRUE(a.isPlaying());
}

TEST(FramePlayback, PingPongOnceStopsBackAtTheFirstFrame)
{
    MoviePlayerVariableSpeedAnimation a(frames(3), 1.0f);
    a.setMode(2);
    EXPECT_EQ(play(a, 6), (std::vector<int>{0, 1, 2, 1, 0, 0, 0}));
    EXPECT_FALSE(a.isPlaying());
}

TEST(FramePlayback, LoopWrapsAndOnceStopsOnTheLastFrame)
{
    MoviePlayerVariableSpeedAnimation looped(frames(3), 1.0f);
    looped.setMode(4);
    EXPECT_EQ(play(looped, 4), (std::vector<int>{0, 1, 2, 0, 1}));

    MoviePlayerVariableSpeedAnimation once(frames(3), 1.0f);
    once.setMode(0);
    EXPECT_EQ(play(once, 4), (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_FALSE(once.isPlaying());
}

TEST(FramePlayback, TheRateIsTheAverageOfThePreviousAndTheNew)
{
    MoviePlayerVariableSpeedAnimation a(frames(10), 10.0f);
    a.setMode(4);
    // Both rates are 10, so 0.1 seconds is exactly one frame.
    a.update(0.1f, 10.0f);
    EXPECT_EQ(a.frame(), 1);
    // From 10 to 30 frames a second: (10 + 30) / 2 x 0.1 = 2 frames.
    a.update(0.1f, 30.0f);
    EXPECT_EQ(a.frame(), 3);
    a.update(0.05f, 30.0f); // 1.5 frames: one now, the half kept
    EXPECT_EQ(a.frame(), 4);
    // The kept half and another 1.5 frames make 2, from frame 4 to 6.
    a.update(0.05f, 30.0f);
    EXPECT_EQ(a.frame(), 6);
}

TEST(FramePlayback, OneOrNoFramesNeverStepAndOddInputDoesNotHang)
{
    MoviePlayerVariableSpeedAnimation one(frames(1), 10.0f);
    one.setMode(4);
    one.update(5.0f, 10.0f);
    EXPECT_EQ(one.frame(), 0);

    // Without a resource there are no frames to count or draw, and the frame number must stay 0.
    MoviePlayerVariableSpeedAnimation none(boost::shared_ptr<MoviePlayerAnimationResource>(), 10.0f);
    none.setMode(6);
    none.update(5.0f, 10.0f);
    none.draw();
    EXPECT_EQ(none.frame(), 0);

    MoviePlayerVariableSpeedAnimation fast(frames(4), 1e30f);
    fast.setMode(4);
    // The product, 1e40, is beyond the range of float, so the step cannot be counted out frame by
    // frame; the update must still return with a frame from 0 to 3.
    fast.update(1e10f, 1e30f);
    EXPECT_GE(fast.frame(), 0);
    EXPECT_LT(fast.frame(), 4);
}

TEST(FramePlayback, StoppedAnimationsHoldTheirFrameAndOtherModesChangeNothing)
{
    MoviePlayerVariableSpeedAnimation a(frames(4), 1.0f);
    a.setMode(4);
    a.update(1.0f, 1.0f);
    a.setPlaying(false);
    a.update(1.0f, 1.0f);
    EXPECT_EQ(a.frame(), 1);
    // Mode 5 is not taken: the frame and the looping set by mode 4 both stay.
    a.setMode(5);
    EXPECT_EQ(a.frame(), 1);
    EXPECT_TRUE(a.isLooped());
    // Rewinding also undoes the setPlaying(false) above.
    a.rewind();
    EXPECT_EQ(a.frame(), 0);
    EXPECT_TRUE(a.isPlaying());
}
