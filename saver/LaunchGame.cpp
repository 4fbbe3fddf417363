#include "LaunchGame.h"

#include <cerrno>
#include <climits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const kGameFileName = "Orchavel.dat";
const char* const kScreensaverSwitch = "/screensaver";

} // namespace

bool GameStartBeside(const std::string& launcherPath, GameStart& start)
{
    const std::size_t slash = launcherPath.rfind('/');
    if (slash == std::string::npos)
        return false;
    start.folder = launcherPath.substr(0, slash);
    start.arguments = {start.folder + "/" + kGameFileName, kScreensaverSwitch};
    // A launcher in the root folder still has a folder to run the game in.
    if (start.folder.empty())
        start.folder = "/";
    return true;
}

std::string OwnProgramPath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        return std::string();
    return std::string(path, static_cast<std::size_t>(length));
}

void LaunchGame()
{
    GameStart start;
    if (!GameStartBeside(OwnProgramPath(), start))
        return;

    std::vector<char*> argv;
    for (std::string& argument : start.arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // An argument vector, not a command line: no shell and no quoting, so
    // blanks or quotes in the folder's name reach the game as they are.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    pid_t game = 0;
    const bool started = posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str()) == 0 &&
                         posix_spawn(&game, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return;

    int status = 0;
    while (::waitpid(game, &status, 0) < 0 && errno == EINTR) {
    }
}
