#include "Platform/Process.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

// Starts the program; errorPipe, when not -1, becomes its standard error.
bool spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
           int errorPipe, ProcessId& id)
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
    if ((!workingFolder.empty() && posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) != 0) ||
        (errorPipe >= 0 && posix_spawn_file_actions_adddup2(&actions, errorPipe, STDERR_FILENO) != 0)) {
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

// A reaped process's status as a shell gives it: its exit code, or 128 and
// the signal that ended it.
int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Reads what is there without waiting; false once every writer has closed.
bool drain(int input, std::string& out)
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(input, buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            return false;
        else if (errno != EINTR)
            return true;
    }
}

// Reaps the process, reading its standard error meanwhile (so that a full
// pipe never holds it up). A program it started that keeps the pipe open
// does not hold up the reaping: the process is waited for, not the pipe.
int waitReading(ProcessId id, int input, std::string& out)
{
    ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
    bool open = true;
    for (;;) {
        if (open)
            open = drain(input, out);
        if (!open)
            return WaitForProcess(id);
        int status = 0;
        const pid_t done = ::waitpid(id, &status, WNOHANG);
        if (done == id) {
            drain(input, out);
            return exitCodeOf(status);
        }
        if (done < 0 && errno != EINTR)
            return -1;
        pollfd wait{input, POLLIN, 0};
        ::poll(&wait, 1, 100);
    }
}

// The watches started since the last close: whether they may still call
// back, and the lock a call holds while it runs, which closing waits for.
struct WatchGate
{
    std::mutex calling;
    bool open = true;
};

struct WatchGates
{
    std::mutex lock;
    std::shared_ptr<WatchGate> current = std::make_shared<WatchGate>();
};

// Never destroyed: a watcher may end while the program's statics go.
WatchGates& watchGates()
{
    static WatchGates* gates = new WatchGates;
    return *gates;
}

} // namespace

bool StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, ProcessId& id)
{
    return spawn(program, arguments, workingFolder, -1, id);
}

bool StartProcessWatched(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, std::function<void(const ProcessEnd&)> onEnd)
{
    int ends[2];
    // Close-on-exec on both: the child gets the write end only as its
    // standard error, so the pipe reads to its end once the child is gone.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    ProcessId id = 0;
    const bool started = spawn(program, arguments, workingFolder, ends[1], id);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        return false;
    }
    std::shared_ptr<WatchGate> gate;
    {
        std::lock_guard<std::mutex> guard(watchGates().lock);
        gate = watchGates().current;
    }
    std::thread([id, input = ends[0], onEnd = std::move(onEnd), gate = std::move(gate)] {
        ProcessEnd end;
        end.exitCode = waitReading(id, input, end.errorOutput);
        ::close(input);
        std::lock_guard<std::mutex> calling(gate->calling);
        if (gate->open && onEnd)
            onEnd(end);
    }).detach();
    return true;
}

void CloseProcessWatches()
{
    std::shared_ptr<WatchGate> closing;
    {
        std::lock_guard<std::mutex> guard(watchGates().lock);
        closing = std::move(watchGates().current);
        watchGates().current = std::make_shared<WatchGate>();
    }
    std::lock_guard<std::mutex> calling(closing->calling);
    closing->open = false;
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
    return exitCodeOf(status);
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
