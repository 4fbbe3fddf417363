/*
 * Thin wrappers over the Linux clock and scheduler calls. They share no state, so there is no
 * order of calls to keep.
 */
#include "Platform/Time.h"

#include <sched.h>
#include <pthread.h>
#include <time.h>

namespace Platform {

std::uint64_t PerformanceCounter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds are widened to 64 bits before scaling, so 2 s and 5 ns give 2000000005.
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::uint64_t PerformanceFrequency()
{
    return 1000000000ull;
}

std::uint64_t ProcessAffinityMask()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 0;
    std::uint64_t mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= std::uint64_t(1) << cpu;
    return mask;
}

bool SetThreadAffinityMask(std::uint64_t mask)
{
    if (mask == 0)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < 64; ++cpu)
        if (mask & (std::uint64_t(1) << cpu))
            CPU_SET(cpu, &set);
    // The kernel refuses a set that holds no processor this thread may use, and that comes back as
    // false.
    return pthread_setaffinity_np(pthread_self(), sizeof(set), &set) == 0;
}

void SleepMs(unsigned milliseconds)
{
    // nanosleep rejects a nanosecond part of a full second or more, hence the split: 1500 ms
    // become 1 s and 500000000 ns.
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
        // interrupted by a signal: sleep the rest
    }
}

std::tm LocalTime()
{
    std::time_t now = std::time(nullptr);
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

std::tm SystemTime()
{
    std::time_t now = std::time(nullptr);
    std::tm out{};
    gmtime_r(&now, &out);
    return out;
}

} // namespace Platform
