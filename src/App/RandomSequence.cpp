#include "App/RandomSequence.h"

#include <algorithm>
#include <utility>

#include "math/Random.h"

namespace {

// A draw in [0, n) for n past the generator's 15 bits: three draws give 45.
std::int64_t WideRandomBelow(std::int64_t n)
{
    const std::int64_t r = (std::int64_t(math::Rand()) << 30) | (std::int64_t(math::Rand()) << 15) | math::Rand();
    return r % n;
}

} // namespace

void RandomSequence::Refill(int low, int high, int avoid_)
{
    const int last = std::max(low, high);
    const std::int64_t n = std::int64_t(last) - low + 1;
    values.clear();
    moved.clear();
    position = 0;
    lazy = n > kWholeDeckLimit;
    if (lazy) {
        first = low;
        count = n;
        avoid = avoid_;
        return;
    }
    // Counted wide, so a range ending at the largest int still ends.
    for (std::int64_t v = low; v <= last; ++v)
        values.push_back(static_cast<int>(v));
    const int whole = static_cast<int>(n);
    for (int k = 0; k < 2 * whole; ++k) {
        const int i = RandomBetween(0, whole);
        const int j = RandomBetween(0, whole);
        std::swap(values[i], values[j]);
    }
    if (values[0] == avoid_ && whole > 1)
        std::swap(values[0], values[1]);
}

int RandomSequence::slot(std::int64_t i) const
{
    const auto it = moved.find(i);
    return it == moved.end() ? static_cast<int>(first + i) : it->second;
}

int RandomSequence::draw()
{
    if (!lazy)
        return values[position];
    // One step of a shuffle that fixes the slots in order: the slot takes a
    // value from the slots not yet fixed, and gives its own in exchange.
    const std::int64_t at = position;
    std::int64_t from = at + WideRandomBelow(count - at);
    if (at == 0 && count > 1 && slot(from) == avoid)
        from = from == 0 ? 1 + WideRandomBelow(count - 1) : 0; // any other value may open the cycle
    const int value = slot(from);
    if (from != at)
        moved[from] = slot(at);
    moved.erase(at);
    // A drawn slot is never read again, so only the exchanged one is kept.
    return value;
}

int RandomSequence::Next(int low, int high)
{
    const std::int64_t n = size();
    if (position >= n)
        Refill(low, high, -1);
    int v = draw();
    if (v < low || v > high) {
        Refill(low, high, -1);
        v = draw();
    }
    ++position;
    if (position >= n)
        Refill(low, high, v);
    return v;
}
