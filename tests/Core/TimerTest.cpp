/*
 * Checks Core::Timer, the choice of a single processor for a thread, and the seeding of the random
 * generator. Elapsed gives the time since Restart minus the closed spans between Start and Stop,
 * so those two calls bracket time to leave out, not time to measure. The fixture's timer runs on a
 * counter moved by hand, which makes its results predictable; one further test uses real sleeps.
 * The processor tests reseed the generator to predict the chosen bit and replace the mask
 * functions with stubs.
 */
#include "Core/Process.h"
#include "Core/Timer.h"
#include "Platform/Time.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace {

// A hand-driven counter at 1000 ticks per second: one tick is one millisecond.
std::atomic<std::uint64_t> fakeNow{0};
std::uint64_t FakeCounter() { return fakeNow.load(); }

class TimerOnFakeCounter : public ::testing::Test
{
protected:
    // Runs after timer has been constructed, so a reading taken at construction may stem from the
    // test before; the tests call Restart first.
    void SetUp() override { fakeNow = 10000; }
    void advance(std::uint64_t ms) { fakeNow += ms; }
    Core::Timer timer{&FakeCounter, 1000};
};

TEST_F(TimerOnFakeCounter, ClosedSpansAreLeftOutOpenOnesAreNot)
{
    timer.Restart();
    timer.Start();
    advance(300);
    timer.Stop();
    advance(200);
    // 500 ms have passed and 300 of them lie in the closed span.
    EXPECT_NEAR(timer.Elapsed(), 0.2f, 1e-5f);

    timer.Start(); // still open: counts
    advance(500);
    // 1000 ms minus the closed 300. The open 500 come off only when Stop closes the span, which
    // brings the result back to 0.2.
    EXPECT_NEAR(timer.Elapsed(), 0.7f, 1e-5f);
    timer.Stop();
    EXPECT_NEAR(timer.Elapsed(), 0.2f, 1e-5f);
}

TEST_F(TimerOnFakeCounter, RestartForgetsLeftOutSpans)
{
    timer.Restart();
    timer.Start();
    advance(300);
    timer.Stop();
    timer.Restart();
    advance(100);
    EXPECT_NEAR(timer.Elapsed(), 0.1f, 1e-5f);
}

TEST_F(TimerOnFakeCounter, SpanOpenedBeforeRestartLeavesOutOnlyWhatFollowsIt)
{
    timer.Restart();
    timer.Start();
    advance(400);
    timer.Restart();
    advance(100);
    timer.Stop();
    advance(250);
    // 350 ms since the second Restart, minus the 100 ms of the span that follow it. Taking off the
    // whole span of 500 would go below zero.
    EXPECT_NEAR(timer.Elapsed(), 0.25f, 1e-5f);
}

TEST_F(TimerOnFakeCounter, StopWithoutStartLeavesNothingOut)
{
    timer.Restart();
    advance(100);
    // Neither call has an open span to close, so all 100 ms still count.
    timer.Stop();
    timer.Stop();
    EXPECT_NEAR(timer.Elapsed(), 0.1f, 1e-5f);
}

TEST_F(TimerOnFakeCounter, NoTimePassedGivesOneHundredth)
{
    timer.Restart();
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.01f);
    // A span longer than everything measured would make the time negative.
    timer.Start();
    // The span covers all 50 ms, which leaves 0, and the result is again 0.01.
    advance(50);
    timer.Stop();
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.01f);
}

TEST(Timer, MeasuresRealTimeWithoutTheLeftOutSpan)
{
    Core::Timer timer;
    timer.Restart();
    timer.Start();
    Core::Sleep(300);
    timer.Stop();
    Core::Sleep(200);
    const float t = timer.Elapsed();
    EXPECT_GT(t, 0.19f);
    EXPECT_LT(t, 0.35f);
}

TEST(PinThreadToOneCpu, ChoosesOneProcessorOnlyWhenThereAreSeveral)
{
    struct Case { std::uint64_t mask; bool pins; };
    // One bit stands for one processor. With a single bit set there is no choice, and the result 0
    // means that nothing is pinned.
    const Case cases[] = {
        {0x0, false}, // unreadable mask: nothing to choose from
        {0x1, false},
        {0x8, false},
        {std::uint64_t(1) << 40, false},
        {0x3, true},
        {0xA0, true},
        {0xFFFFFFFFFFFFFFFFull, true},
    };
    math::SeedRandom(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 20; ++i) {
            const std::uint64_t chosen = Core::ChooseOneCpu(c.mask);
            if (!c.pins) {
                EXPECT_EQ(chosen, 0u) << std::hex << c.mask;
                continue;
            }
            EXPECT_NE(chosen, 0u) << std::hex << c.mask;
            // A single bit shares nothing with the value below it: 0x20 & 0x1F is 0, but 0xA0 &
            // 0x9F is 0x80.
            EXPECT_EQ(chosen & (chosen - 1), 0u) << "more than one bit";
            EXPECT_EQ(chosen & c.mask, chosen) << "outside the process mask";
        }
    }
}

TEST(PinThreadToOneCpu, TheKthSetBitFollowsTheGenerator)
{
    // The k-th set bit from bit 0 upward, k = Rand() % n + 1.
    const std::uint64_t mask = 0b1011010; // bits 1, 3, 4, 6
    const int bits[] = {1, 3, 4, 6};
    // The same seed is set twice: the first run of numbers predicts the bits, the second feeds
    // ChooseOneCpu. This works only while each call draws exactly one number. A remainder of 2,
    // for example, picks the third set bit, bit 4, so 0x10.
    math::SeedRandom(1234);
    int expected[50];
    for (int& e : expected)
        e = bits[math::Rand() % 4];
    math::SeedRandom(1234);
    std::set<int> seen;
    for (int e : expected) {
        const std::uint64_t chosen = Core::ChooseOneCpu(mask);
        EXPECT_EQ(chosen, std::uint64_t(1) << e);
        seen.insert(e);
    }
    EXPECT_EQ(seen.size(), 4u);
}

std::uint64_t maskValue;
std::uint64_t pinnedTo;
int pinCalls;
std::uint64_t TestMask() { return maskValue; }
bool RecordPin(std::uint64_t m)
{
    ++pinCalls;
    pinnedTo = m;
    return true;
}

TEST(PinThreadToOneCpu, OneProcessorProcessIsNeverRepinned)
{
    const Core::AffinityAccess access{&TestMask, &RecordPin};
    pinCalls = 0;
    maskValue = 0x4;
    Core::PinThreadToOneCpu(access);
    EXPECT_EQ(pinCalls, 0);

    // Bits 1 and 2 give a choice. pinCalls is not reset, so a count of 1 belongs to this call
    // alone.
    maskValue = 0x6;
    Core::PinThreadToOneCpu(access);
    EXPECT_EQ(pinCalls, 1);
    EXPECT_TRUE(pinnedTo == 0x2 || pinnedTo == 0x4);
}

TEST(SeedRandomFromCounter, SeedsTheEngineGenerator)
{
    // Two seeds from different counter readings start different sequences.
    Core::SeedRandomFromCounter();
    const int a[3] = {math::Rand(), math::Rand(), math::Rand()};
    // Lets the counter move on, so that the second seed differs.
    Core::Sleep(2);
    Core::SeedRandomFromCounter();
    const int b[3] = {math::Rand(), math::Rand(), math::Rand()};
    EXPECT_FALSE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]);
}

} // namespace

