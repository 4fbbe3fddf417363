/*
 * Lists names that match a wildcard pattern, from a disk folder and from the packed archives. The
 * disk search splits the pattern into folder and name, filters the folder's entries by name and
 * attributes, and sorts what is left; the combined search puts the archive names after it.
 */
#include "Core/FileSearch.h"

#include "Platform/Paths.h"
#include "Render/PackedTextures.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Core {

namespace {

// Changes only A to Z, so the sort key does not depend on the locale and the bytes of UTF-8
// letters stay whole.
std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// Builds the bits from what the file system offers: a leading dot means hidden, and no write
// access for this process means read-only. A hidden read-only file gives 0x03; the normal bit is
// set only when no other is.
std::uint32_t attributesOf(const fs::directory_entry& entry, const std::string& name)
{
    std::error_code ec;
    std::uint32_t attributes = 0;
    if (entry.is_directory(ec))
        attributes |= kFileAttributeDirectory;
    if (!name.empty() && name[0] == '.')
        attributes |= kFileAttributeHidden;
    if (::access(entry.path().c_str(), W_OK) != 0)
        attributes |= kFileAttributeReadOnly;
    return attributes ? attributes : kFileAttributeNormal;
}

} // namespace

std::vector<std::string> FindFilesOnDisk(const std::string& pattern, const FileAttributeFilter& filter)
{
    std::vector<std::string> result;
    // Either slash ends the folder part: "gui\btn*.png" splits into "gui\" and "btn*.png". A
    // pattern that ends in a slash has no name part and finds nothing.
    const std::size_t cut = pattern.find_last_of("\\/");
    const std::string folderPart = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    std::string namePattern = pattern.substr(folderPart.size());
    if (namePattern.empty())
        return result;
    // "*.*" stands for every name, with or without a dot.
    if (namePattern == "*.*")
        namePattern = "*";

    const std::string folder = folderPart.empty() ? std::string(".") : Platform::ResolveDataPath(folderPart);
    // With an error code the iterator does not throw: a missing folder skips the loop, and a
    // failure midway keeps the names found so far.
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    std::vector<std::pair<std::string, std::string>> names; // (sort key, name)
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "." || name == "..")
            continue;
        if (::fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0)
            continue;
        // With mask 0x10 and value 0 a folder gives 0x10 and is rejected, while a plain file gives
        // 0 and passes.
        if (!filter.passes(attributesOf(*it, name)))
            continue;
        // The real name breaks ties between equal keys, so "A.png" comes before "a.png" on each
        // run.
        names.emplace_back(lowerAscii(name), name);
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names)
        result.push_back(folderPart + n.second);
    return result;
}

std::vector<std::string> FindFilesInPack(const std::string& pattern)
{
    Render::PackedTextures& packed = Render::PackedTextures::Instance();
    if (!packed.IsLoaded())
        return {};
    return packed.ListFiles(pattern);
}

// The filter applies to the disk names only; archive entries are added without it.
std::vector<std::string> FindFiles(const std::string& pattern, const FileAttributeFilter& filter)
{
    std::vector<std::string> result = FindFilesOnDisk(pattern, filter);
    std::vector<std::string> packed = FindFilesInPack(pattern);
    result.insert(result.end(), packed.begin(), packed.end());
    return result;
}

} // namespace Core
