#include "Platform/Process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Platform {

bool StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, ProcessId& id)
{
    if (program.empty())
        return false;

    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    if (!workingFolder.empty() &&
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }

    pid_t pid = 0;
    // glibc reports a failed exec (missing program, bad folder) as the
    // result of the spawn call itself, so no zombie is left to reap then.
    const bool searchPath = program.find('/') == std::string::npos;
    const int result = searchPath
        ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
        : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return false;
    id = pid;
    return true;
}

bool StartProcessDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder)
{
    ProcessId id = 0;
    if (!StartProcess(program, arguments, workingFolder, id))
        return false;
    std::thread([id] { WaitForProcess(id); }).detach();
    return true;
}

int WaitForProcess(ProcessId id)
{
    if (id <= 0)
        return -1;
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(id, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done != id)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int RunProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingFolder)
{
    ProcessId id = 0;
    if (!StartProcess(program, arguments, workingFolder, id))
        return -1;
    return WaitForProcess(id);
}

} // namespace Platform
