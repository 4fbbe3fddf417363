#include "App/RandomSequence.h"

#include <algorithm>
#include <utility>

#include "math/Random.h"

void RandomSequence::Refill(int low, int high, int avoid)
{
    values.clear();
    const int last = std::max(low, high);
    // Counted wide, so a range ending at the largest int still ends.
    for (long long v = low; v <= last; ++v)
        values.push_back(static_cast<int>(v));
    const int n = static_cast<int>(values.size());
    for (int k = 0; k < 2 * n; ++k) {
        const int i = RandomBetween(0, n);
        const int j = RandomBetween(0, n);
        std::swap(values[i], values[j]);
    }
    if (values[0] == avoid && n > 1)
        std::swap(values[0], values[1]);
    position = 0;
}

int RandomSequence::Next(int low, int high)
{
    const int n = static_cast<int>(values.size());
    if (position >= n)
        Refill(low, high, -1);
    int v = values[position];
    if (v < low || v > high) {
        Refill(low, high, -1);
        v = values[position];
    }
    ++position;
    if (position >= n)
        Refill(low, high, v);
    return v;
}
