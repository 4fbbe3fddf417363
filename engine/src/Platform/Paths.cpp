/*
 * Data paths are reduced to "/" separators and then walked component by component against the
 * folders on disk, so that a name in another letter case becomes the entry that really exists.
 * ResolveDataPath drives this: NormalizeSeparators unifies the text, SplitPathComponents cuts it,
 * and findEntry looks each piece up in the folder built so far. No state is kept between calls, so
 * each lookup sees the disk as it is then.
 */
#include "Platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Platform {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Only A to Z change: unlike tolower this ignores the locale and leaves the bytes of multi-byte
// UTF-8 characters alone.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The entry of folder whose name equals name: exactly when there is one, else
// the first (by byte order, so the answer does not depend on the order the
// file system lists them) that equals it without regard to case; "" if none.
std::string findEntry(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    // ResolveDataPath starts a relative path with an empty folder, which has to mean the current
    // one.
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // entry here, while PathExists denies it.
    if (fs::exists(fs::symlink_status(dir / name, ec)))
        return name;
    std::string best;
    fs::directory_iterator it(dir, ec), end;
    // A folder that cannot be opened sets ec, and the loop never runs. For "splash.png", the
    // entries "Splash.png" and "SPLASH.PNG" give "SPLASH.PNG", as 'P' sorts before 'p'.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name) && (best.empty() || entry < best))
            best = entry;
    }
    return best;
}

} // namespace

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

std::string NormalizeSeparators(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (isSeparator(c)) {
            // Looking at out, not at the previous input character, collapses mixed runs such as
            // "\/" too.
            if (out.empty() || out.back() != '/')
                out += '/';
        } else {
            out += c;
        }
    }
    return out;
}

std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    // aEnd may reach 0: "/" and "b" become "" + "/" + "b", which is still absolute.
    std::size_t aEnd = a.size();
    while (aEnd > 0 && isSeparator(a[aEnd - 1]))
        --aEnd;
    std::size_t bStart = 0;
    while (bStart < b.size() && isSeparator(b[bStart]))
        ++bStart;
    return a.substr(0, aEnd) + "/" + b.substr(bStart);
}

std::string ResolveDataPath(const std::string& dataPath)
{
    const std::string normalized = NormalizeSeparators(dataPath);
    if (normalized.empty())
        return normalized;

    const bool absolute = normalized.front() == '/';
    // Splitting drops a final separator, so it is remembered here and put back at the end.
    const bool trailing = normalized.size() > 1 && normalized.back() == '/';
    std::string result = absolute ? "/" : "";
    // Once false it stays false: nothing can be found below a folder that does not exist.
    bool matching = true;

    for (const std::string& part : SplitPathComponents(normalized)) {
        std::string name = part;
        // "." and ".." name no entry to look for; what follows them is still
        // looked up in the folder they lead to.
        if (matching && part != "." && part != "..") {
            const std::string found = findEntry(result, part);
            if (found.empty())
                matching = false;
            else
                name = found;
        }
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += name;
    }
    if (trailing && result.back() != '/')
        result += '/';
    return result;
}

bool PathExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(fs::status(path, ec));
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::status(path, ec));
}

bool IsDirectory(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::status(path, ec));
}

std::vector<std::string> SplitPathComponents(const std::string& path, char separator)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == separator) {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last piece has no separator after it, so the loop leaves it in current.
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

} // namespace Platform
