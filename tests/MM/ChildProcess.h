#pragma once
// Runs one test of this program in a fresh process: for what must start from
// a clean slate (the device's output backend, the first voice id, the thread).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace ChildProcess {

// The marker a child test looks for before doing its work.
inline bool IsChild() { return std::getenv("MM_TEST_CHILD") != nullptr; }

// Exit code of the child running exactly `testName`, -1 when it could not run.
inline int Run(const std::string& testName, const std::vector<std::string>& extraEnv = {})
{
    std::vector<std::string> env{"MM_TEST_CHILD=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& extra : extraEnv)
            if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0)
                replaced = true;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + testName;
    char* argv[] = {&self[0], &filter[0], nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace ChildProcess
