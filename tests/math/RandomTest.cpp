/*
 * Checks the random generator against the known sequence for seed 1, then the properties built on
 * it. Each thread has its own sequence, and a RandomSequence object has one apart from the
 * thread's. The tests reseed before drawing because the thread's state carries over from one draw
 * to the next. Ranged draws are compared with results worked out from the raw values.
 */
#include "math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

namespace {

// The C library's first five values for seed 1.
const int kSeedOneSequence[] = {41, 18467, 6334, 26500, 19169};

// Takes the values from the calling thread's sequence and moves it on by five, so a test that
// wants them again has to reseed.
std::vector<int> drawFive()
{
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(math::Rand());
    return values;
}

} // namespace

TEST(Random, SeedOneGivesTheCLibrarySequence)
{
    math::SeedRandom(1);
    EXPECT_EQ(drawFive(), std::vector<int>(std::begin(kSeedOneSequence), std::end(kSeedOneSequence)));
}

TEST(Random, UnseededThreadStartsFromSeedOneAndSeedingIsPerThread)
{
    // This thread is given another seed first, so the new thread can start from seed 1 only if it
    // does not share or inherit the state.
    math::SeedRandom(12345);
    std::vector<int> fromFreshThread;
    // The join must come before the vector is read, since the other thread writes it through the
    // captured reference.
    std::thread([&] { fromFreshThread = drawFive(); }).join();
    EXPECT_EQ(fromFreshThread, std::vector<int>(std::begin(kSeedOneSequence), std::end(kSeedOneSequence)));

    // The other thread's draws left this thread's sequence where it was.
    math::SeedRandom(12345);
    const std::vector<int> expected = drawFive();
    math::SeedRandom(12345);
    std::thread([] { drawFive(); }).join();
    EXPECT_EQ(drawFive(), expected);
}

TEST(Random, ASequenceOfItsOwnDrawsAsTheThreadDoesAndLeavesTheThreadsAlone)
{
    math::RandomSequence own(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(own.Rand());
    EXPECT_EQ(values, std::vector<int>(std::begin(kSeedOneSequence), std::end(kSeedOneSequence)));

    math::SeedRandom(77);
    const std::vector<int> expected = drawFive();
    math::SeedRandom(77);
    // From here on only the separate object draws, 101 times in all, between the thread's
    // reseeding and its next five values. Shared state would shift those values.
    math::RandomSequence other(77);
    EXPECT_EQ(other.Below(10), math::RandomSequence(77).Below(10)) << "one seed, one draw";
    for (int i = 0; i < 100; ++i)
        other.Below(1000);
    EXPECT_EQ(drawFive(), expected);

    math::SeedRandom(5);
    const int below = RandomBelow(1000);
    EXPECT_EQ(math::RandomSequence(5).Below(1000), below);
}

TEST(Random, ValuesStayWithinFifteenBitsOverAFullStretch)
{
    math::SeedRandom(7);
    // The extremes start at the opposite ends, so they move only through real draws. With 200000
    // draws there are about six for each of the 32768 values, enough to expect both ends to be
    // reached.
    int low = 32767, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const int v = math::Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 10);
    EXPECT_GT(high, 32757);
}

TEST(Random, RangedDrawsScaleTheRawValueAndTruncate)
{
    // With seed 1 the raw values are 41, 18467, 6334, 26500, 19169.
    struct Case { int low, high, expected; };
    const Case cases[] = {
        {0, 32768, 41},        // the raw value itself
        {100, 200, 156},       // 100 + 18467 / 32768 * 100 = 156.36
        {-10, 10, -7},         // -10 + (6334 / 32768 * 20 = 3.87, truncated)
        {0, 1, 0},             // (0, 1) always gives 0
        {5, 5, 5},             // empty range gives low
    };
    // Seeded once for the whole table, so each case uses up the next raw value and the order of
    // the rows matters. In the third row the offset is truncated before low is added: 3.87 becomes
    // 3 and the result is -7, where truncating the sum of -6.13 would give -6.
    math::SeedRandom(1);
    for (const Case& c : cases)
        EXPECT_EQ(RandomBetween(c.low, c.high), c.expected) << c.low << ".." << c.high;
}

// The largest raw value gives 32767 / 32768 * 10 = 9.9997, which truncates to 9, so the top is out
// of reach while all ten values below it turn up.
TEST(Random, RandomBetweenCoversTheRangeButNeverItsTop)
{
    math::SeedRandom(3);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = RandomBetween(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Random, FloatDrawsStayInTheHalfOpenRange)
{
    math::SeedRandom(1);
    // The first two draws check the formula without truncation: about 2.0025 from the raw 41, then
    // about 0.5636 from 18467.
    EXPECT_FLOAT_EQ(RandomFloatBetween(2.0f, 4.0f), 2.0f + 41.0f / 32768.0f * 2.0f);
    EXPECT_FLOAT_EQ(RandomFloatBelow(1.0f), 18467.0f / 32768.0f);
    for (int i = 0; i < 5000; ++i) {
        const float v = RandomFloat(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
    }
}
