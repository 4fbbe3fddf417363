#pragma once
// Starting other programs with an argument vector (never through a shell)
// and waiting for them to end.
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Platform {

using ProcessId = pid_t;

// Starts program with the given arguments (the program itself is passed as
// argv[0]) in workingFolder ("" keeps ours). A program name without "/" is
// searched in PATH. False, and id untouched, when it cannot be started,
// a missing program included.
bool StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, ProcessId& id);

// Starts as StartProcess does and reaps the process on a thread of its own
// whenever it ends: the caller neither waits for it nor leaves a zombie.
bool StartProcessDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder);

// How a watched process ended: its exit code as WaitForProcess gives it, and
// what it wrote to its standard error.
struct ProcessEnd
{
    int exitCode = -1;
    std::string errorOutput;
};

// Starts as StartProcess does, with the program's standard error read into
// a pipe; a thread of its own reads it to the end, reaps the process and
// then calls onEnd there. False, and onEnd never called, when the program
// cannot be started.
bool StartProcessWatched(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, std::function<void(const ProcessEnd&)> onEnd);

// Watches started so far never call their onEnd after this returns; one
// calling it now is waited for. Their processes are still reaped. A program
// calls it at shutdown, before what the calls use goes; watches started
// later call theirs as before. Never from within an onEnd.
void CloseProcessWatches();

// Waits for a started process to end and reaps it. Its exit code; 128 + the
// signal number when a signal ended it; -1 when there is no such child.
int WaitForProcess(ProcessId id);

// Starts and waits: the exit code as above, -1 when it could not be started.
int RunProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingFolder = std::string());

} // namespace Platform
