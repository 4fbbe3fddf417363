// The power-of-two helper that sizes textures, the video picture's among
// them, reached through the player's header.
#include <gtest/gtest.h>

#include "GUI/VideoPlayer.h"

TEST(NextPowerOfTwo, SmallestPowerOfTwoNotBelowTheNumber)
{
    struct Case
    {
        int n;
        int expected;
    };
    const Case cases[] = {
        {-7, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {240, 256}, {256, 256}, {257, 512}, {1025, 2048},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPowerOfTwo(c.n), c.expected) << c.n;
}
