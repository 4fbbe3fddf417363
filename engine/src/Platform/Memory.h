#pragma once
// Memory figures for the log and the developer overlay: what this process
// uses, and the physical memory of the machine.
#include <cstdint>

namespace Platform {

struct ProcessMemory
{
    std::uint64_t residentBytes = 0; // in physical memory now: the working set
    std::uint64_t virtualBytes = 0;  // the whole address space mapped
};

struct SystemMemory
{
    std::uint64_t totalPhysicalBytes = 0;
    // What programs can still get without swapping (free plus reclaimable cache).
    std::uint64_t availablePhysicalBytes = 0;
    // Share of physical memory in use, 0..100.
    unsigned memoryLoadPercent = 0;
};

// False (and zero figures) when the system does not tell.
bool ReadProcessMemory(ProcessMemory& out);
bool ReadSystemMemory(SystemMemory& out);

// The parsers behind them, for text in the formats of /proc/self/statm and
// /proc/meminfo. pageSize is in bytes; the "MemAvailable:" figure in bytes.
bool ParseStatm(const char* text, std::uint64_t pageSize, ProcessMemory& out);
bool ParseMemAvailable(const char* text, std::uint64_t& bytes);

} // namespace Platform
