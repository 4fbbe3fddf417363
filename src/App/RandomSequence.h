#pragma once
// A named stream of random choices that deals every value of a range once
// per cycle, in shuffled order, like cards from a deck; a new cycle never
// opens with the value that closed the last one.
#include <vector>

struct RandomSequence
{
    // Deals a new cycle of low .. high (a high below low gives low alone);
    // when avoid opens it and another value exists, the first two swap.
    void Refill(int low, int high, int avoid);
    // The next value of the cycle; a value outside [low, high], left from an
    // earlier range, starts a new cycle first.
    int Next(int low, int high);

    int position = 0;
    std::vector<int> values;
};
