// The frame rule on a fake clock: the frame limit's wait, the clamp, the game
// speed and the frames-per-second count.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Core/FramePacer.h"
#include "Core/Timer.h"

namespace {

// 2^20 ticks per second, so the frame lengths used here are exact floats.
constexpr std::uint64_t kFrequency = 1u << 20;
std::uint64_t fakeTicks = 1;

std::uint64_t FakeCounter() { return fakeTicks; }

void Advance(double seconds) { fakeTicks += static_cast<std::uint64_t>(seconds * kFrequency); }

class FramePacerTest : public ::testing::Test
{
protected:
    FramePacerTest()
        : timer(&FakeCounter, kFrequency), pacer(timer, [this](unsigned ms) {
              sleeps.push_back(ms);
              Advance(ms / 1000.0);
          })
    {
        pacer.begin();
    }

    // One turn: work before the measurement, drawing after it, then the wait.
    float frame(double workSeconds, double drawSeconds, float speed, int maxFps)
    {
        Advance(workSeconds);
        const float dt = pacer.frameTime(speed, maxFps);
        Advance(drawSeconds);
        pacer.countFrame();
        pacer.waitAfterDraw();
        return dt;
    }

    Core::Timer timer;
    Core::FramePacer pacer;
    std::vector<unsigned> sleeps;
};

TEST_F(FramePacerTest, FrameLimitWaitsForWhatIsLeftAfterTheWork)
{
    frame(0.002, 0.001, 1.0f, 100);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], 8u) << "10 ms frame minus 2 ms of work";

    // From now on a frame spans work, drawing and sleep: 10 ms.
    for (int i = 0; i < 5; ++i) {
        const float dt = frame(0.001, 0.001, 1.0f, 100);
        EXPECT_NEAR(dt, 0.010f, 0.0002f);
        EXPECT_NEAR(pacer.frameWait(), 0.008f, 0.0002f) << "the measured sleep";
    }
    EXPECT_EQ(sleeps.back(), 8u);
}

TEST_F(FramePacerTest, GameLimitOfAThousandTruncatesShortWaitsToZeroMilliseconds)
{
    frame(0.0002, 0.0, 1.0f, 1000);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], 0u);
}

TEST_F(FramePacerTest, NoLimitNeverWaits)
{
    for (int maxFps : {0, -5}) {
        frame(0.001, 0.001, 1.0f, maxFps);
        EXPECT_FLOAT_EQ(pacer.frameWait(), 0.0f);
    }
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FramePacerTest, LongFrameAdvancesATenthOfASecondTimesTheSpeed)
{
    struct Case {
        float speed;
        float dt;
    };
    for (const Case& c : {Case{1.0f, 0.1f}, Case{3.0f, 0.3f}, Case{0.1f, 0.01f}, Case{-1.0f, 0.0f}}) {
        EXPECT_NEAR(frame(0.25, 0.0, c.speed, 0), c.dt, 1e-6f) << c.speed;
        EXPECT_FLOAT_EQ(pacer.timeCarry(), 0.0f);
    }
}

TEST_F(FramePacerTest, FramesPerSecondCountUnscaledTime)
{
    // Sixteen frames of 1/16 s at a tenth of the speed: the second is full
    // when the sixteenth is measured, after fifteen were drawn.
    for (int i = 1; i <= 15; ++i) {
        EXPECT_NEAR(frame(0.0625, 0.0, 0.1f, 0), 0.00625f, 1e-6f);
        EXPECT_EQ(pacer.fps(), 0) << "frame " << i;
    }
    frame(0.0625, 0.0, 0.1f, 0);
    EXPECT_EQ(pacer.fps(), 15);
}

TEST_F(FramePacerTest, TimeLeftOutByTheTimerDoesNotCount)
{
    Advance(0.010);
    timer.Start();
    Advance(0.300); // an upload
    timer.Stop();
    EXPECT_NEAR(pacer.frameTime(1.0f, 0), 0.010f, 1e-5f);
}

} // namespace
