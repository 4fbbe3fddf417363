#include "Core/Timer.h"

#include "Core/Process.h"
#include "Platform/Time.h"

namespace Core {

Timer::Timer() : Timer(&Platform::PerformanceCounter, Platform::PerformanceFrequency()) {}

Timer::Timer(Counter counter, std::uint64_t frequency)
    : counter_(counter), frequency_(frequency ? frequency : 1),
      secondsPerTick_(1.0f / static_cast<float>(frequency_))
{
}

std::uint64_t Timer::ReadCounter() const
{
    return counter_();
}

void Timer::Restart()
{
    startCount_.store(ReadCounter());
    excludedCount_.store(0);
}

void Timer::Start()
{
    const std::uint64_t now = ReadCounter();
    // 0 marks "no open span"; a real reading of 0 is nudged so it still counts as open.
    excludeStartCount_.store(now ? now : 1);
}

void Timer::Stop()
{
    const std::uint64_t begin = excludeStartCount_.exchange(0);
    if (begin == 0)
        return; // a Stop without its Start would otherwise leave out the whole uptime
    const std::uint64_t now = ReadCounter();
    // Only the part of the span after the last Restart was ever measured.
    const std::uint64_t start = startCount_.load();
    const std::uint64_t from = begin > start ? begin : start;
    if (now > from)
        excludedCount_.fetch_add(static_cast<std::int64_t>(now - from));
}

float Timer::Elapsed()
{
    const std::int64_t ticks = static_cast<std::int64_t>(ReadCounter() - startCount_.load()) - excludedCount_.load();
    const float t = static_cast<float>(ticks) * secondsPerTick_;
    if (t > 0.0f)
        return t;
    // The counter went backwards (or did not move): later readings should come from one processor.
    PinThreadToOneCpu();
    return 0.01f;
}

} // namespace Core
