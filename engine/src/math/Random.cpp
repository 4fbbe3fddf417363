/*
 * Scales 15-bit generator values to the wanted range. The free functions share one sequence per
 * thread, and each draw takes exactly one number from it.
 */
#include "math/Random.h"

#include <cstdint>

namespace {

thread_local math::RandomSequence threadSequence;

// A draw / 32768 as a float in [0, 1); the division by a power of two is exact.
float unitOf(int draw)
{
    return static_cast<float>(draw) / 32768.0f;
}

float unitDraw()
{
    return unitOf(math::Rand());
}

int belowOf(int draw, int n)
{
    // Truncation keeps the result below n: draw 32767 with n = 10 gives 9.9997, so 9.
    return static_cast<int>(unitOf(draw) * static_cast<float>(n));
}

} // namespace

namespace math {

int RandomSequence::Rand()
{
    // The unsigned state wraps modulo 2^32. From seed 1 it becomes 2745024, whose bits 16 to 30
    // give 41.
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

int RandomSequence::Below(int n)
{
    return belowOf(Rand(), n);
}

void SeedRandom(unsigned seed)
{
    threadSequence = RandomSequence(seed);
}

int Rand()
{
    return threadSequence.Rand();
}

} // namespace math

int RandomBelow(int n)
{
    return belowOf(math::Rand(), n);
}

int RandomBetween(int low, int high)
{
    return low + RandomBelow(high - low);
}

float RandomFloatBelow(float f)
{
    return unitDraw() * f;
}

float RandomFloatBetween(float low, float high)
{
    return low + unitDraw() * (high - low);
}

float RandomFloat(float low, float high)
{
    return RandomFloatBetween(low, high);
}
