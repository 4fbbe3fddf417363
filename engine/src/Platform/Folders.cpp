/*
 * Works out the user's folders from environment variables and creates folders under them. Each
 * lookup tries ORCHAVEL_HOME first, then an XDG variable, then a default, and trims trailing
 * separators along the way. Nothing is cached, so a change to the environment shows in the next
 * call. SpecialFolder only maps numeric ids onto these lookups, and the path creator builds on the
 * single-folder one.
 */
#include "Platform/Folders.h"

#include "Platform/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSeparators(std::string path)
{
    // Stopping at one character keeps the root: "/data//" becomes "/data", but "/" stays "/".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string overrideHome()
{
    return withoutTrailingSeparators(environment("ORCHAVEL_HOME"));
}

std::string homeFolder()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        // With no HOME, the account's password entry supplies the folder; if that fails too, the
        // root is used, so the result is never empty.
        if (const passwd* entry = getpwuid(getuid()))
            if (entry->pw_dir)
                home = entry->pw_dir;
    }
    if (home.empty())
        home = "/";
    return withoutTrailingSeparators(home);
}

// An XDG variable counts only when it holds an absolute path.
std::string xdgFolder(const char* variable, const std::string& fallbackUnderHome)
{
    const std::string home = overrideHome();
    if (!home.empty())
        return home;
    const std::string value = environment(variable);
    if (!value.empty() && value.front() == '/')
        return withoutTrailingSeparators(value);
    return JoinPath(homeFolder(), fallbackUnderHome);
}

std::string tempFolder()
{
    const std::string tmp = environment("TMPDIR");
    if (!tmp.empty() && tmp.front() == '/')
        return withoutTrailingSeparators(tmp);
    return "/tmp";
}

} // namespace

std::string CommonAppDataFolder() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserAppDataFolder() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string DocumentsFolder() { return xdgFolder("XDG_DOCUMENTS_DIR", "Documents"); }

std::string ConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string RuntimeFolder()
{
    // The override is taken as it is, without the absolute-path test that XDG_RUNTIME_DIR has to
    // pass below.
    const std::string home = overrideHome();
    if (!home.empty())
        return home;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/')
        return withoutTrailingSeparators(runtime);
    return tempFolder();
}

std::string SpecialFolder(int shellFolderId)
{
    switch (shellFolderId) {
    case 26: // roaming application data
    case 28: // local application data
        return UserAppDataFolder();
    case 35: // application data of all users
        return CommonAppDataFolder();
    case 5:  // documents
    case 46: // documents of all users
        return DocumentsFolder();
    default:
        return std::string();
    }
}

bool CreateFolderForAllUsers(const std::string& path)
{
    const std::string folder = withoutTrailingSeparators(NormalizeSeparators(path));
    if (folder.empty())
        return false;
    // Each user's own data folder serves everyone who plays under that
    // account, so nobody else gets access.
    return ::mkdir(folder.c_str(), 0700) == 0;
}

bool CreateFolderPathForAllUsers(const std::string& path)
{
    const std::string folder = withoutTrailingSeparators(NormalizeSeparators(path));
    if (folder.empty())
        return false;
    // Starts at 1 to skip a leading "/": for "/a/b/c" the loop makes "/a" and "/a/b", and the call
    // after it makes the full path. Results are ignored because an existing folder also reports
    // false; the final IsDirectory check decides.
    for (std::size_t i = 1; i < folder.size(); ++i)
        if (folder[i] == '/')
            CreateFolderForAllUsers(folder.substr(0, i));
    CreateFolderForAllUsers(folder);
    return IsDirectory(folder);
}

} // namespace Platform
