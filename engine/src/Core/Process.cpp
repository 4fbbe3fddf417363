/*
 * Thin process helpers over the platform layer, plus the random choice of one processor from an
 * affinity mask.
 */
#include "Core/Process.h"

#include "Platform/Display.h"
#include "Platform/Time.h"
#include "math/Random.h"

namespace Core {

void SeedRandomFromCounter()
{
    math::SeedRandom(static_cast<unsigned>(Platform::PerformanceCounter() & 0xFFFFFFFFu));
}

std::uint64_t ChooseOneCpu(std::uint64_t processMask)
{
    int count = 0;
    // m &= m - 1 clears the lowest set bit, so the loop runs once per processor.
    for (std::uint64_t m = processMask; m; m &= m - 1)
        ++count;
    // No bits (the mask could not be read) or a single processor: nothing to pin.
    if (count <= 1)
        return 0;
    // k is the rank of the wanted set bit, counted from 1. For mask 1011 in binary and k = 3, bits
    // 0, 1 and 3 are counted and the answer is 8.
    const int k = math::Rand() % count + 1;
    int seen = 0;
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t b = std::uint64_t(1) << bit;
        if ((processMask & b) && ++seen == k)
            return b;
    }
    return 0;
}

void PinThreadToOneCpu(const AffinityAccess& access)
{
    const std::uint64_t chosen = ChooseOneCpu(access.processMask());
    if (chosen)
        access.setThreadMask(chosen);
}

void PinThreadToOneCpu()
{
    PinThreadToOneCpu(AffinityAccess{&Platform::ProcessAffinityMask, &Platform::SetThreadAffinityMask});
}

float GetDpiScale()
{
    return Platform::DesktopDpiX() / 96.0f;
}

void Sleep(unsigned milliseconds)
{
    Platform::SleepMs(milliseconds);
}

} // namespace Core
