#pragma once
// Lists the file names that match a wildcard pattern, on disk and in the
// packed archives, so callers can enumerate a folder of pictures wherever the
// files lie.
#include <cstdint>
#include <string>
#include <vector>

namespace Core {

// Attribute bits of a listed entry, with the values game data knows them by.
constexpr std::uint32_t kFileAttributeReadOnly = 0x01;
constexpr std::uint32_t kFileAttributeHidden = 0x02;
constexpr std::uint32_t kFileAttributeDirectory = 0x10;
constexpr std::uint32_t kFileAttributeNormal = 0x80;

// An entry passes when (attributes & mask) == value; the default lets all pass.
struct FileAttributeFilter
{
    std::uint32_t mask = 0;
    std::uint32_t value = 0;

    FileAttributeFilter() = default;
    FileAttributeFilter(std::uint32_t m, std::uint32_t v) : mask(m), value(v) {}

    bool passes(std::uint32_t attributes) const { return (attributes & mask) == value; }
    // The same filter with the folder bit added to the mask: rejects folders
    // unless the value asks for them.
    FileAttributeFilter withoutFolders() const { return FileAttributeFilter(mask | kFileAttributeDirectory, value); }
};

// Names on disk matching the pattern's last component ('*' any run, '?' any
// one character, letters without regard to case), each prefixed with the
// pattern's folder part as written. Sorted without regard to case so the
// result does not depend on the file system's order; "." and ".." are never
// listed. A missing folder gives an empty list.
std::vector<std::string> FindFilesOnDisk(const std::string& pattern,
                                         const FileAttributeFilter& filter = FileAttributeFilter());
// The packed archives' entries matching the pattern; empty without archives.
std::vector<std::string> FindFilesInPack(const std::string& pattern);
// The disk's names, then the archives'; a name in both is listed twice.
std::vector<std::string> FindFiles(const std::string& pattern,
                                   const FileAttributeFilter& filter = FileAttributeFilter());

} // namespace Core
