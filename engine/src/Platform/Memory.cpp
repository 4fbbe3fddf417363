/*
 * Gathers memory figures in bytes from procfs text and from sysinfo. The readers fetch the text
 * and hand it to parsers that touch no files, so these also work on text from elsewhere. Results
 * are zeroed before anything can fail.
 */
#include "Platform/Memory.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace Platform {

namespace {

// Reads to the end of the stream rather than asking for the size first, since files under /proc
// report a size of 0.
bool readWholeFile(const char* path, std::string& text)
{
    std::ifstream in(path);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

bool ParseStatm(const char* text, std::uint64_t pageSize, ProcessMemory& out)
{
    out = ProcessMemory{};
    std::uint64_t sizePages = 0;
    std::uint64_t residentPages = 0;
    // The first two fields are total and resident size in pages: "2500 800" with 4096-byte pages
    // gives 10240000 and 3276800 bytes.
    if (!text || std::sscanf(text, "%" SCNu64 " %" SCNu64, &sizePages, &residentPages) != 2)
        return false;
    out.virtualBytes = sizePages * pageSize;
    out.residentBytes = residentPages * pageSize;
    return true;
}

bool ParseMemAvailable(const char* text, std::uint64_t& bytes)
{
    bytes = 0;
    static const char kKey[] = "MemAvailable:";
    for (const char* line = text; line && *line;) {
        // Compared at line starts only; the loop ends after a last line with or without a line
        // break.
        if (std::strncmp(line, kKey, sizeof kKey - 1) == 0) {
            std::uint64_t kib = 0;
            if (std::sscanf(line + sizeof kKey - 1, "%" SCNu64, &kib) != 1)
                return false;
            bytes = kib * 1024; // the kernel writes "kB" and means KiB
            return true;
        }
        line = std::strchr(line, '\n');
        if (line)
            ++line;
    }
    return false;
}

bool ReadProcessMemory(ProcessMemory& out)
{
    std::string text;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0 || !readWholeFile("/proc/self/statm", text)) {
        out = ProcessMemory{};
        return false;
    }
    return ParseStatm(text.c_str(), std::uint64_t(pageSize), out);
}

bool ReadSystemMemory(SystemMemory& out)
{
    out = SystemMemory{};
    struct sysinfo info;
    if (::sysinfo(&info) != 0)
        return false;
    // sysinfo counts in units of mem_unit bytes; a 0 there is taken as plain bytes. Widening
    // before the multiplication keeps large totals from overflowing a 32-bit long.
    const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    out.totalPhysicalBytes = std::uint64_t(info.totalram) * unit;

    // sysinfo's free figure leaves out the page cache, which programs get back
    // on demand; the kernel's own estimate counts it, where it has one.
    std::string meminfo;
    std::uint64_t available = 0;
    if (!readWholeFile("/proc/meminfo", meminfo) || !ParseMemAvailable(meminfo.c_str(), available))
        available = (std::uint64_t(info.freeram) + std::uint64_t(info.bufferram)) * unit;
    // The two figures can come from different sources; without this cap the unsigned subtraction
    // below could wrap.
    if (available > out.totalPhysicalBytes)
        available = out.totalPhysicalBytes;
    out.availablePhysicalBytes = available;
    // Multiplying before dividing keeps the fraction until the end, which is then cut off: 3 of 8
    // GiB available gives 500 / 8 = 62.
    if (out.totalPhysicalBytes > 0)
        out.memoryLoadPercent =
            unsigned((out.totalPhysicalBytes - available) * 100 / out.totalPhysicalBytes);
    return out.totalPhysicalBytes > 0;
}

} // namespace Platform
