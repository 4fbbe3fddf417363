/*
 * Turns a file path into quoted text for display, relative to the player's folder or the working
 * directory when it lies below one of them. SetPlayerFolder and ShownPath share the folder under
 * one mutex; while it is empty, only the working directory is tried.
 */
#include "Core/ShownPath.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "Platform/Paths.h"

namespace Core {

namespace fs = std::filesystem;

namespace {

std::mutex& folderLock()
{
    static std::mutex lock;
    return lock;
}

std::string& playerFolder()
{
    static std::string folder;
    return folder;
}

// Removes "." and ".." parts, since below compares paths purely as text; on an error the path
// stays as given.
fs::path absoluteOf(const std::string& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    return ec ? fs::path(path) : absolute.lexically_normal();
}

// The path below the folder with "/" between its parts; "" when it is not
// below it.
std::string below(const fs::path& path, const fs::path& folder)
{
    if (folder.empty())
        return std::string();
    const fs::path relative = path.lexically_relative(folder);
    // With folder /g, /g/a/b.txt gives a/b.txt, while /h/b.txt gives ../h/b.txt and is refused.
    if (relative.empty() || *relative.begin() == "..")
        return std::string();
    return relative.generic_string();
}

} // namespace

void SetPlayerFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(folderLock());
    playerFolder() = folder;
}

std::string ShownPath(const std::string& path)
{
    const fs::path file = absoluteOf(Platform::ResolveDataPath(path));
    std::string user;
    {
        // Copied so that the path work runs without the lock.
        std::lock_guard<std::mutex> guard(folderLock());
        user = playerFolder();
    }
    // The player's folder first: it may lie inside the game's.
    if (!user.empty()) {
        const std::string inUser = below(file, absoluteOf(user));
        if (!inUser.empty())
            return "\"" + inUser + "\" in your data folder";
    }
    std::error_code ec;
    const std::string inData = below(file, absoluteOf(fs::current_path(ec).string()));
    if (!inData.empty())
        return "\"" + inData + "\" in the game's data folder";
    // Starts from the caller's text, not the resolved path: a\b.txt shows as "a/b.txt".
    std::string shown = path;
    for (char& c : shown)
        if (c == '\\')
            c = '/';
    return "\"" + shown + "\"";
}

} // namespace Core
