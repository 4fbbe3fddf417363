#include "math/Random.h"

#include <cstdint>

namespace {

thread_local std::uint32_t randomState = 1u;

// Rand() / 32768 as a float in [0, 1); the division by a power of two is exact.
float unitDraw()
{
    return static_cast<float>(math::Rand()) / 32768.0f;
}

} // namespace

namespace math {

void SeedRandom(unsigned seed)
{
    randomState = static_cast<std::uint32_t>(seed);
}

int Rand()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

} // namespace math

int RandomBelow(int n)
{
    return static_cast<int>(unitDraw() * static_cast<float>(n));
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
