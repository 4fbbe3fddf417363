// The frame rule on a fake clock: the frame limit's wait, the clamp, the game
// speed and the frames-per-second count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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
              Advance(ms / 1000.0 + oversleep + nextSleepOff);
              nextSleepOff = 0.0;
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

    // Every sleep takes this much longer than asked, as a busy system's does.
    double oversleep = 0.0;
    // The next sleep alone is off by this much (negative: it wakes early).
    double nextSleepOff = 0.0;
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

// Over simulated seconds of short and of long frames at a limit of 60: every
// second holds 59 to 61 frames (the long ones as many as fit), and the game
// advances by exactly the time that passed. The sleeps count whole
// milliseconds, so a 2 ms frame waits 14.67 ms: cutting off the fraction
// every time gave 62.5 frames, and sleeps 0.3 ms long each 58.9.
TEST_F(FramePacerTest, LimitOfSixtyHoldsEverySecondAndLosesNoTime)
{
    struct Case {
        double work; // before the frame is measured
        double draw; // after it, before the wait
        double oversleep;
        int lowest; // frames a second at the least
    };
    constexpr int kSeconds = 5;
    auto now = [] { return static_cast<double>(fakeTicks) / kFrequency; };
    for (const Case& c : {Case{0.001, 0.001, 0.0, 59}, Case{0.001, 0.001, 0.0003, 59}, Case{0.015, 0.015, 0.0, 33}}) {
        oversleep = c.oversleep;
        const double start = now();
        std::vector<int> perSecond(kSeconds + 1, 0);
        double advanced = 0.0;
        double firstMeasured = -1.0;
        double lastMeasured = start;
        while (now() - start < kSeconds) {
            Advance(c.work);
            const float dt = pacer.frameTime(1.0f, 60);
            // Each frame's time runs from the measurement before it to its own.
            if (firstMeasured < 0.0)
                firstMeasured = now();
            else
                advanced += dt;
            lastMeasured = now();
            Advance(c.draw);
            pacer.countFrame();
            pacer.waitAfterDraw();
            ++perSecond[static_cast<std::size_t>(std::min<double>(now() - start, kSeconds))];
        }
        const std::string frames = std::to_string(c.work + c.draw) + " s, oversleeping " + std::to_string(c.oversleep);
        EXPECT_NEAR(advanced, lastMeasured - firstMeasured, 1e-4) << frames;
        for (int second = 0; second < kSeconds; ++second) {
            EXPECT_LE(perSecond[second], 61) << frames << ", second " << second;
            EXPECT_GE(perSecond[second], c.lowest) << frames << ", second " << second;
        }
        EXPECT_LE(pacer.fps(), 61) << frames;
        EXPECT_GE(pacer.fps(), c.lowest) << frames;
    }
}

// One sleep far off what it asked, a stall of 30 ms or a wake 5 ms early: the
// waits after it make up for a millisecond of it at most, so a stall is not
// followed by a run of short frames, nor an early wake by a long one. At a
// limit of 60, 2 ms of work leave waits of 14.67 ms: 14 or 15 ms of sleep.
TEST_F(FramePacerTest, TheNextWaitMakesUpForAtMostAMillisecondOfASleepFarOff)
{
    for (const double off : {0.030, -0.005}) {
        for (int i = 0; i < 5; ++i)
            frame(0.001, 0.001, 1.0f, 60);
        nextSleepOff = off;
        frame(0.001, 0.001, 1.0f, 60);
        const std::size_t after = sleeps.size();
        for (int i = 0; i < 5; ++i)
            frame(0.001, 0.001, 1.0f, 60);
        for (std::size_t k = after; k < sleeps.size(); ++k) {
            EXPECT_GE(sleeps[k], 13u) << "sleep " << k - after << " after one off by " << off;
            EXPECT_LE(sleeps[k], 15u) << "sleep " << k - after << " after one off by " << off;
        }
    }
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
