#pragma once
// Process-level helpers around the frame timer: seeding the engine's random
// generator, pinning a thread to one processor, the desktop DPI scale, sleeping.
#include <cstdint>

namespace Core {

// Seeds the calling thread's generator with the low 32 bits of the performance counter.
void SeedRandomFromCounter();

// Where PinThreadToOneCpu reads the process mask and sets the thread's mask.
struct AffinityAccess
{
    std::uint64_t (*processMask)();
    bool (*setThreadMask)(std::uint64_t);
};

// The single-processor mask to pin to, chosen at random among the set bits of
// processMask; 0 when there is nothing to do (one processor, or an unreadable mask).
std::uint64_t ChooseOneCpu(std::uint64_t processMask);

// Pins the calling thread to one processor of the process, unless it has only one.
void PinThreadToOneCpu();
void PinThreadToOneCpu(const AffinityAccess& access);

// Horizontal desktop DPI divided by 96.
float GetDpiScale();

void Sleep(unsigned milliseconds);

} // namespace Core
