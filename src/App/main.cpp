// Orchavel's entry: the log and the crash handler in the user data folder,
// then the application frame from start to shut-down.
#include <cstring>
#include <string>

#include "Core/Log.h"
#include "Platform/CrashHandler.h"
#include "Platform/Folders.h"
#include "App/StartScriptApplication.h"

namespace {

// The game's own folder naming comes with its start-up; until then the
// program keeps its files in "Orchavel" under the user's data folder.
std::string UserDataFolder()
{
    const std::string folder = Platform::UserAppDataFolder() + "/Orchavel/";
    Platform::CreateFolderPathForAllUsers(folder);
    return folder;
}

} // namespace

int main(int argc, char** argv)
{
    bool fullScreen = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--fullscreen") == 0)
            fullScreen = true;

    const std::string folder = UserDataFolder();
    const std::string logFile = folder + "log.htm";
    Core::globalLog.WriteHeader(logFile, true);
    Platform::SetCrashLogFile(logFile);
    Platform::SetCrashDumpFolder(folder);
    Platform::InstallCrashHandler();

    auto* app = new StartScriptApplication(fullScreen);
    app->Start(false);
    app->maxFps = 1000;
    app->Run();
    app->Shutdown();
    delete app;
    return 0;
}
