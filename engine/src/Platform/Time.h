#pragma once
// Clocks and scheduling of the calling thread: the monotonic performance
// counter, processor affinity, sleeping, and local and system time.
#include <cstdint>
#include <ctime>

namespace Platform {

// Monotonic counter in ticks (nanoseconds) and its tick rate.
std::uint64_t PerformanceCounter();
std::uint64_t PerformanceFrequency();

// Processors this process may run on, one bit per processor (bit 0 = cpu 0),
// limited to the first 64; 0 when the mask cannot be read.
std::uint64_t ProcessAffinityMask();
// Pins the calling thread to the processors in mask; false on failure.
bool SetThreadAffinityMask(std::uint64_t mask);

void SleepMs(unsigned milliseconds);

// Broken-down local time and UTC ("system time") of the current moment.
std::tm LocalTime();
std::tm SystemTime();

} // namespace Platform
