#pragma once
// High-resolution frame timer that can leave spans of work (resource uploads,
// mode switches) out of what it measures.
#include <atomic>
#include <cstdint>

namespace Core {

class Timer
{
public:
    // Source of counter readings; the platform's performance counter by default.
    using Counter = std::uint64_t (*)();

    Timer();
    explicit Timer(Counter counter, std::uint64_t frequency);

    std::uint64_t ReadCounter() const;
    // Measuring starts now; spans left out so far are forgotten.
    void Restart();
    // A span to leave out begins.
    void Start();
    // The open span ends and is left out of Elapsed; without an open span nothing happens.
    void Stop();
    // Seconds since the last Restart without the closed spans. Never zero or
    // negative: a counter that went backwards gives 0.01 and pins the thread.
    float Elapsed();

private:
    Counter counter_;
    std::uint64_t frequency_;
    float secondsPerTick_;
    // A worker thread may bracket an upload with Start/Stop while the main
    // thread reads or restarts the timer, so the counts are atomic.
    std::atomic<std::uint64_t> startCount_{0};
    std::atomic<std::int64_t> excludedCount_{0};
    std::atomic<std::uint64_t> excludeStartCount_{0}; // 0: no span open
};

} // namespace Core
