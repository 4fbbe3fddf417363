#pragma once
// Turns a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) into a
// "FATAL ERROR" entry of the HTML log and a dump file in "CRASHDUMP", then lets
// the process die of the same signal. The handler runs on an alternate stack
// and uses only async-signal-safe calls: everything it needs is prepared here,
// outside the signal.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// Installs the handler (again, harmlessly). The alternate stack belongs to the
// calling thread, so call it on the main thread; faults elsewhere still reach
// the handler on their own stack. False when the system refuses.
bool InstallCrashHandler();
// Puts back the actions that were there before InstallCrashHandler.
void UninstallCrashHandler();

// The log file that gets the entry; empty (the default) writes no entry.
// False, and the old setting kept, for a path too long for the handler's buffer.
bool SetCrashLogFile(const std::string& path);
// The user data folder: dumps go to folder + "CRASHDUMP". Empty (the default,
// while the folder is not known yet) puts "CRASHDUMP" in the current folder.
// False, and the old setting kept, for a path too long for the handler's buffer.
bool SetCrashDumpFolder(const std::string& userDataFolder);

// What one crash is described by.
struct CrashInfo
{
    int signal = 0;
    int code = 0;                      // the signal's si_code
    std::uintptr_t instruction = 0;    // where it happened
    std::uintptr_t faultAddress = 0;   // the memory it touched, for faults
    bool stackOverflow = false;
    // Local time of the crash.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    long processId = 0;
    long threadId = 0;
};

// The text of the log entry for a crash: "Access violation!" and the like.
const char* CrashKindText(const CrashInfo& info);

// The whole log entry in the log's HTML form, and the dump file's path, as the
// handler writes them. Each writes at most size - 1 bytes and a terminating
// zero, and returns the length (cut short when the buffer is too small).
std::size_t FormatCrashLogEntry(const CrashInfo& info, char* buffer, std::size_t size);
std::size_t FormatCrashDumpPath(const CrashInfo& info, const char* userDataFolder, char* buffer, std::size_t size);

} // namespace Platform
