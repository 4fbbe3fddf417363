#pragma once
// The engine's one random source: a 15-bit linear congruential generator
// (0..32767) with per-thread state, so that seeded runs give the same numbers
// on every platform, plus the ranged draws built on it.
#include <cstdint>

namespace math {

// A sequence of the same generator with a state of its own, for draws that
// must neither take numbers from this thread's sequence nor depend on it, so
// that the same seed gives the same draws in every run.
class RandomSequence
{
public:
    constexpr explicit RandomSequence(unsigned seed = 1u) : state_(seed) {}
    // The next value, in 0..32767.
    int Rand();
    // An int in [0, n), as RandomBelow draws it.
    int Below(int n);

private:
    std::uint32_t state_;
};

// Restarts this thread's sequence; a thread that never seeds starts from 1.
void SeedRandom(unsigned seed);
// The next value of this thread's sequence, in 0..32767.
int Rand();

} // namespace math

// An int in [0, n): Rand() / 32768 times n, truncated; 0 for n = 0.
int RandomBelow(int n);
// low + RandomBelow(high - low): an int in [low, high), low when high == low.
int RandomBetween(int low, int high);
// Rand() / 32768 times f: a float in [0, f).
float RandomFloatBelow(float f);
// low + Rand() / 32768 times (high - low): a float in [low, high).
float RandomFloatBetween(float low, float high);
// The same draw as RandomFloatBetween, under the shorter name some callers use.
float RandomFloat(float low, float high);

namespace math {
using ::RandomBelow;
using ::RandomBetween;
using ::RandomFloatBelow;
using ::RandomFloatBetween;
using ::RandomFloat;
} // namespace math
