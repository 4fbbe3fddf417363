// Making the screensaver launcher that ships with the game the system's
// screensaver, and switching the system's screensaver off again.
#include "App/GameInfo.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Platform/Paths.h"
#include "Platform/Settings.h"

namespace fs = std::filesystem;

namespace {

const char* const kLauncherName = "Harrowmere Screensaver.scr";
const char* const kInstallPathValue = "InstallPath";
const char* const kIniFile = "system.ini";
const char* const kBootSection = "boot";
const char* const kScreenSaverEntry = "SCRNSAVE.EXE";
const char* const kTimeoutValue = "ScreenSaveTimeOut";
const unsigned kDefaultTimeoutSeconds = 60;

// The game runs in its data folder; the launcher is installed one folder
// above it. The folder is cut at its last separator; when the current folder
// cannot be read there is none, and the launcher's name alone is looked for
// where the program runs.
std::string launcherBesideTheGame()
{
    std::error_code ec;
    const std::string current = fs::current_path(ec).string();
    const std::size_t cut = current.find_last_of("\\/");
    if (cut == std::string::npos)
        return kLauncherName;
    return current.substr(0, cut) + "/" + kLauncherName;
}

// An install that recorded its folder under the game's key wins.
std::string launcherPath()
{
    std::string installPath;
    if (Core::application &&
        Platform::Settings().readString(Core::application->registryKey, kInstallPathValue, installPath))
        return installPath + "/" + kLauncherName;
    return launcherBesideTheGame();
}

// The full path of the launcher when `path` names an existing file; else
// false, with the path and the reason logged as two entries. Only a file
// that exists is ever made the system's screensaver.
bool existingLauncher(const std::string& path, std::string& full)
{
    const std::string resolved = Platform::ResolveDataPath(path);
    std::error_code ec;
    const fs::file_status status = fs::status(resolved, ec);
    std::string error;
    if (ec)
        error = ec.message();
    else if (!fs::is_regular_file(status))
        error = fs::exists(status) ? "Not a regular file" : "No such file or directory";
    else {
        const fs::path absolute = fs::absolute(resolved, ec);
        if (ec)
            error = ec.message();
        else
            full = absolute.lexically_normal().string();
    }
    if (error.empty())
        return true;
    Core::globalLog.Write(path);
    Core::globalLog.Write(error);
    return false;
}

} // namespace

void GameInfo::InstallScreenSaver(bool enable)
{
    if (!enable) {
        Platform::WriteIniString(kIniFile, kBootSection, kScreenSaverEntry, "");
        Platform::SetScreenSaverActive(false);
        return;
    }
    std::string launcher;
    if (!existingLauncher(launcherPath(), launcher))
        return;
    Platform::WriteIniString(kIniFile, kBootSection, kScreenSaverEntry, launcher);
    Platform::SetScreenSaverActive(true);
    // A time-out the user chose stays; a default is set only where none exists.
    Platform::Settings desktop;
    std::string timeout;
    if (desktop.createKey(Platform::DesktopKey) && !desktop.readString(Platform::DesktopKey, kTimeoutValue, timeout) &&
        !Platform::SetScreenSaverTimeout(kDefaultTimeoutSeconds))
        Core::globalLog.Write("Can't set ScreenSaveTimeOut to 60");
}
