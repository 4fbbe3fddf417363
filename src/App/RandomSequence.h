#pragma once
// A named stream of random choices that deals every value of a range once
// per cycle, in shuffled order, like cards from a deck; a new cycle never
// opens with the value that closed the last one.
#include <cstdint>
#include <unordered_map>
#include <vector>

struct RandomSequence
{
    // Deals a new cycle of low .. high (a high below low gives low alone);
    // when avoid opens it and another value exists, the first two swap.
    void Refill(int low, int high, int avoid);
    // The next value of the cycle; a value outside [low, high], left from an
    // earlier range, starts a new cycle first.
    int Next(int low, int high);

    // Ranges up to this many values are dealt whole and shuffled at once;
    // a wider one (a script asking for any int) is dealt lazily, one draw at
    // a time, so it never holds more than the values drawn so far.
    static constexpr std::int64_t kWholeDeckLimit = 1 << 16;

    int position = 0;
    std::vector<int> values;

    // The lazily dealt deck: slot i holds first + i unless drawn or moved,
    // in which case `moved` holds it.
    bool lazy = false;
    int first = 0;
    std::int64_t count = 0;
    int avoid = -1;
    std::unordered_map<std::int64_t, int> moved;

private:
    std::int64_t size() const { return lazy ? count : static_cast<std::int64_t>(values.size()); }
    int slot(std::int64_t i) const;
    // Fixes the value of slot `position` by one step of a shuffle.
    int draw();
};
