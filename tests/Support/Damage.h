#pragma once
// Damaged copies of a good file for the bad-data tests: its numbers replaced
// by extreme ones, bytes overwritten, and a clock that tells a reader that
// hangs from one that finishes. Drawn from the engine's seeded generator, so
// every run feeds the same inputs.
#include "math/Random.h"

#include <time.h>
#include <cstddef>
#include <string>
#include <vector>

namespace damage {

// Numbers that overflow whatever adds, multiplies or converts them.
inline const std::vector<std::string>& ExtremeNumbers()
{
    static const std::vector<std::string> numbers = {
        "2147483647", "-2147483648", "4294967295", "-1",  "0",    "65535", "-65536",
        "99999999999", "1e39",       "-1e39",      "nan", "-inf", "",      "1073741824",
    };
    return numbers;
}

// Where the decimal numbers (with sign, fraction and exponent) of a text lie.
inline std::vector<std::pair<std::size_t, std::size_t>> NumberSpans(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        if ((text[i] == '-' || text[i] == '+') && digit(i + 1))
            ++i;
        if (!digit(i)) {
            i = start + 1;
            continue;
        }
        while (digit(i) || text[i] == '.')
            ++i;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && (digit(i + 1) || text[i + 1] == '-'))
            for (i += 2; digit(i);)
                ++i;
        spans.emplace_back(start, i - start);
    }
    return spans;
}

// The text with `changes` of its numbers (picked at random, possibly the
// same one twice) replaced by extreme numbers.
inline std::string MutateNumbers(std::string text, int changes)
{
    const std::vector<std::string>& extremes = ExtremeNumbers();
    for (int n = 0; n < changes; ++n) {
        const auto spans = NumberSpans(text);
        if (spans.empty())
            break;
        const auto& span = spans[std::size_t(math::RandomBelow(int(spans.size())))];
        text.replace(span.first, span.second, extremes[std::size_t(math::RandomBelow(int(extremes.size())))]);
    }
    return text;
}

// The bytes with `changes` of them overwritten by random values.
template <class Bytes>
Bytes MutateBytes(Bytes bytes, int changes)
{
    for (int n = 0; n < changes && !bytes.empty(); ++n)
        bytes[std::size_t(math::RandomBelow(int(bytes.size())))] =
            static_cast<typename Bytes::value_type>(math::Rand() & 0xFF);
    return bytes;
}

// Processor seconds this process spent in one call: the damaged-file tests
// bound each input, so a reader that loops over a size from the file fails
// instead of passing slowly. Processor time, not the clock: other programs
// running beside the tests do not count.
template <class F>
double SecondsFor(F&& f)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const double start = now();
    f();
    return now() - start;
}

// The bound every damaged input is held to; far above what a good file
// takes, even under the sanitizers.
constexpr double kSecondsPerInput = 2.0;

} // namespace damage
