/*
 * Checks the memory figures in two ways: the parsers are fed fixed texts in the format of Linux's
 * /proc files, and the readers are run on the live process and system. Live values differ between
 * machines, so those tests only compare figures with each other or with wide bounds.
 */
#include "Platform/Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(PlatformMemory, ParsesStatmInPages)
{
    struct Case { const char* text; bool ok; std::uint64_t virtualBytes; std::uint64_t residentBytes; };
    // Only the first two fields count, and both are required. They are in pages, so 2048 pages of
    // 4096 bytes make 8 MiB virtual and 512 make 2 MiB resident.
    const Case cases[] = {
        {"2048 512 100 10 0 300 0\n", true, 2048 * 4096ull, 512 * 4096ull},
        {"1 0", true, 4096, 0},
        {"2048", false, 0, 0},
        {"", false, 0, 0},
        {"x y", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with values no case expects, so a failed parse must set both fields to 0 rather
        // than leave them as they were.
        Platform::ProcessMemory memory{123, 456};
        EXPECT_EQ(Platform::ParseStatm(c.text, 4096, memory), c.ok);
        EXPECT_EQ(memory.virtualBytes, c.virtualBytes);
        EXPECT_EQ(memory.residentBytes, c.residentBytes);
    }
    Platform::ProcessMemory memory;
    EXPECT_FALSE(Platform::ParseStatm(nullptr, 4096, memory));
}

TEST(PlatformMemory, FindsMemAvailableInKibibytes)
{
    struct Case { const char* text; bool ok; std::uint64_t bytes; };
    // The figure is in units of 1024 bytes, so "3 kB" gives 3072. The last line needs no newline
    // at its end.
    const Case cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    8000000 kB\n", true, 8000000ull * 1024},
        {"MemAvailable: 3 kB", true, 3072},
        {"MemTotal: 5 kB\nMemFree: 1 kB\n", false, 0},   // older kernels have no such line
        {"XMemAvailable: 5 kB\n", false, 0},             // only at a line start
        {"MemAvailable: lots\n", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // As above, a failure has to overwrite this with 0.
        std::uint64_t bytes = 99;
        EXPECT_EQ(Platform::ParseMemAvailable(c.text, bytes), c.ok);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(PlatformMemory, ResidentSizeFollowsTouchedMemory)
{
    Platform::ProcessMemory before;
    ASSERT_TRUE(Platform::ReadProcessMemory(before));
    EXPECT_GT(before.residentBytes, 0u);
    EXPECT_LE(before.residentBytes, before.virtualBytes);

    const std::size_t size = 64u << 20;
    std::vector<char> block(size);
    std::memset(block.data(), 1, size); // touch every page
    Platform::ProcessMemory after;
    ASSERT_TRUE(Platform::ReadProcessMemory(after));
    // Asks for only half of the 64 MiB, since other memory of the process may be given back
    // between the two readings.
    EXPECT_GE(after.residentBytes, before.residentBytes + size / 2);
    EXPECT_GE(after.virtualBytes, before.virtualBytes + size / 2);
    // Using the block after the second reading keeps it alive until then and keeps the fill from
    // being dropped as unused.
    EXPECT_EQ(block[size - 1], 1);
}

TEST(PlatformMemory, SystemFiguresAreConsistent)
{
    Platform::SystemMemory memory;
    ASSERT_TRUE(Platform::ReadSystemMemory(memory));
    // The 16 MiB floor also catches a forgotten unit: 8 GiB counted in KiB would be 8388608, which
    // is below it.
    EXPECT_GT(memory.totalPhysicalBytes, 16ull << 20);
    EXPECT_GT(memory.availablePhysicalBytes, 0u);
    EXPECT_LE(memory.availablePhysicalBytes, memory.totalPhysicalBytes);
    EXPECT_LE(memory.memoryLoadPercent, 100u);
}

} // namespace
