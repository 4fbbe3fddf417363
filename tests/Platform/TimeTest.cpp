/*
 * Checks the clock, sleep and affinity calls of the platform layer on the running machine, with no
 * fixture and no shared state.
 */
#include "Platform/Time.h"

#include <gtest/gtest.h>

TEST(PlatformTime, CounterIsMonotonicAndSleepAdvancesIt)
{
    const auto f = Platform::PerformanceFrequency();
    const auto a = Platform::PerformanceCounter();
    Platform::SleepMs(20);
    const auto b = Platform::PerformanceCounter();
    ASSERT_GT(b, a);
    const double seconds = double(b - a) / double(f);
    EXPECT_GE(seconds, 0.019);
    EXPECT_LT(seconds, 1.0);
}

TEST(PlatformTime, AffinityMaskRoundTripsOnOneProcessor)
{
    const auto mask = Platform::ProcessAffinityMask();
    ASSERT_NE(mask, 0u);
    // Keeps the lowest set bit alone: a mask of 12 (1100) gives 4 (0100).
    const auto lowest = mask & (~mask + 1);
    EXPECT_TRUE(Platform::SetThreadAffinityMask(lowest));
    EXPECT_FALSE(Platform::SetThreadAffinityMask(0));
}
