/*
 * Decides whether a link goes on to the desktop. OpenDataLink accepts web addresses by their
 * prefix and sends the rest through IsInsideGameFolders, which resolves both the path and the
 * folders before it compares them.
 */
#include "Extras/DataLink.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "App/DesktopOpen.h"
#include "App/UserDataPath.h"
#include "Core/Log.h"
#include "Platform/Paths.h"

namespace fs = std::filesystem;

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool isWebLink(const std::string& link) { return startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://"); }

// The path with every link and ".." resolved; empty when it does not exist.
fs::path realPath(const std::string& path)
{
    std::error_code ec;
    fs::path real = fs::canonical(fs::path(path), ec);
    return ec ? fs::path() : real;
}

// Compares whole path components, so /data2/a does not count as inside /data, while the folder
// itself does. An empty path, which realPath returns on failure, is inside nothing.
bool within(const fs::path& path, const fs::path& folder)
{
    if (path.empty() || folder.empty())
        return false;
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f)
            return false;
    return true;
}

} // namespace

bool IsInsideGameFolders(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    const fs::path real = realPath(Platform::ResolveDataPath(path));
    std::error_code ec;
    const fs::path data = realPath(fs::current_path(ec).string());
    return within(real, data) || (!UserDataPath.empty() && within(real, realPath(UserDataPath)));
}

bool OpenDataLink(const std::string& title, const std::string& link)
{
    if (!isWebLink(link) && !IsInsideGameFolders(link)) {
        Core::LogError(title, "the link \"" + link +
                                  "\" is refused: only web addresses and files of the game's or the player's "
                                  "data folder are opened");
        return false;
    }
    return OpenWithDesktop(title, link);
}
