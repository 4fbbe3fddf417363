/*
 * Tests the crash report in two halves. The first feeds a fixed CrashInfo to the formatting
 * functions and compares the text, so no process has to crash. The second forks a child that
 * installs the handler and crashes for real, while the parent waits and then reads the log and
 * dump left on disk. The handler is installed only in the child, and the parent also checks that
 * the child still dies of the original signal.
 */
#include "Platform/CrashHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixed values make the expected text exact. One-digit date and time parts show the zero padding,
// and process and thread numbers differ so that a mix-up would be seen.
Platform::CrashInfo fixedCrash(int signal, int code)
{
    Platform::CrashInfo info;
    info.signal = signal;
    info.code = code;
    info.instruction = 0x401A2B;
    info.year = 2024;
    info.month = 3;
    info.day = 5;
    info.hour = 7;
    info.minute = 8;
    info.second = 9;
    info.processId = 1234;
    info.threadId = 1235;
    return info;
}

// The string is built from the returned length, so a wrong count fails the comparison just as
// wrong text does.
std::string entryOf(const Platform::CrashInfo& info)
{
    char buffer[4096];
    const std::size_t n = Platform::FormatCrashLogEntry(info, buffer, sizeof buffer);
    return std::string(buffer, n);
}

std::string errorEntryPrefix(const char* stamp, const char* kind)
{
    return std::string("<B><Font Size = 1 Color = DarkGreen Face = Verdana>") + stamp + "</Font></B>" +
           "<B><Font Size = 1 Color = Red Face = Verdana>FATAL ERROR : </B></Font>" +
           "<Font Size = 1 Color = Black Face = Verdana>" + kind + "</Font><BR>";
}

TEST(CrashReport, LogEntryIsAnErrorEntryWithFourPlainLines)
{
    // The address is padded to eight hex digits, so 0x401A2B becomes 00401A2B. The flags line
    // holds the signal's code, 1 for SEGV_MAPERR, and the code line holds the signal number, 11
    // for SIGSEGV.
    const std::string expected =
        errorEntryPrefix("<05.03.2024 - 07:08:09> ", "Access violation!") +
        "<Font Size = 1 Color = Black Face = Verdana>Exception information</Font><BR>"
        "<Font Size = 1 Color = Black Face = Verdana>Exception adress : 00401A2B</Font><BR>"
        "<Font Size = 1 Color = Black Face = Verdana>Exception flags : 1</Font><BR>"
        "<Font Size = 1 Color = Black Face = Verdana>Exception code : 11</Font><BR>";
    EXPECT_EQ(entryOf(fixedCrash(SIGSEGV, SEGV_MAPERR)), expected);

    // Wide addresses keep all their digits; sent signals have negative codes.
    Platform::CrashInfo sent = fixedCrash(SIGABRT, SI_TKILL);
    sent.instruction = 0x7F12345678ABull;
    const std::string entry = entryOf(sent);
    EXPECT_NE(entry.find("Exception adress : 7F12345678AB</Font>"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exception flags : -6</Font>"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exception code : 6</Font>"), std::string::npos) << entry;
}

TEST(CrashReport, KindFollowsSignalAndCode)
{
    struct Case { int signal; int code; bool stackOverflow; const char* kind; };
    // The signal alone does not decide: among the SIGFPE codes here only the integer division is
    // named as such, and a misaligned SIGBUS falls to the general text. The stackOverflow flag
    // turns the same signal and code from an access violation into a stack overflow.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, "Access violation!"},
        {SIGSEGV, SEGV_ACCERR, false, "Access violation!"},
        {SIGSEGV, SEGV_MAPERR, true, "Stack overflow!"},
        {SIGBUS, BUS_ADRERR, false, "In page error!"},
        {SIGBUS, BUS_OBJERR, false, "In page error!"},
        {SIGBUS, BUS_ADRALN, false, "Unhandled exception!"},
        {SIGFPE, FPE_INTDIV, false, "Divide by zero!"},
        {SIGFPE, FPE_INTOVF, false, "Unhandled exception!"},
        {SIGFPE, FPE_FLTDIV, false, "Unhandled exception!"},
        {SIGILL, ILL_ILLOPC, false, "Unhandled exception!"},
        {SIGABRT, SI_TKILL, false, "Unhandled exception!"},
    };
    for (const Case& c : cases) {
        Platform::CrashInfo info = fixedCrash(c.signal, c.code);
        info.stackOverflow = c.stackOverflow;
        SCOPED_TRACE(std::to_string(c.signal) + "/" + std::to_string(c.code));
        EXPECT_STREQ(Platform::CrashKindText(info), c.kind);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(entryOf(info).rfind(errorEntryPrefix("<05.03.2024 - 07:08:09> ", c.kind), 0), 0u);
    }
}

TEST(CrashReport, DumpPathCarriesTimeProcessAndThread)
{
    struct Case { const char* folder; const char* path; };
    // An empty folder gives a relative path, and a slash is added only where the folder lacks one.
    const Case cases[] = {
        {"", "CRASHDUMP/v1.0-20240305-070809-1234-1235.dmp"},
        {"/home/u/data/", "/home/u/data/CRASHDUMP/v1.0-20240305-070809-1234-1235.dmp"},
        {"/home/u/data", "/home/u/data/CRASHDUMP/v1.0-20240305-070809-1234-1235.dmp"},
    };
    for (const Case& c : cases) {
        char buffer[256];
        const std::size_t n = Platform::FormatCrashDumpPath(fixedCrash(SIGSEGV, 1), c.folder, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, n), c.path);
    }
    // Too small a buffer cuts the path but stays terminated.
    char small[8];
    // The result is the number of characters stored, 7 beside the terminator in a buffer of 8, and
    // not the length the full path would need.
    EXPECT_EQ(Platform::FormatCrashDumpPath(fixedCrash(SIGSEGV, 1), "", small, sizeof small), 7u);
    EXPECT_STREQ(small, "CRASHDU");
}

TEST(CrashReport, OverlongPathsAreRefused)
{
    EXPECT_FALSE(Platform::SetCrashLogFile(std::string(5000, 'a')));
    EXPECT_FALSE(Platform::SetCrashDumpFolder(std::string(5000, 'a')));
    // Empty paths are valid, and setting them last leaves neither path set in the test process.
    EXPECT_TRUE(Platform::SetCrashLogFile(""));
    EXPECT_TRUE(Platform::SetCrashDumpFolder(""));
}

// --- real crashes in a forked child -------------------------------------

void writeToNull()
{
    // Both the pointer and its target are volatile, so the compiler can neither assume the null
    // value nor drop the store.
    volatile int* volatile pointer = nullptr;
    *pointer = 1;
}

void divideByZero()
{
    // Volatile operands keep the division from being worked out or removed at compile time, so it
    // traps when run.
    volatile int one = 1;
    volatile int zero = 0;
    volatile int result = one / zero;
    (void)result;
}

int recurse(int depth)
{
    // Each call takes at least 512 bytes of stack, and volatile keeps the array from being
    // optimized away.
    volatile char pad[512];
    pad[0] = char(depth);
    if (depth == -1) // never: keeps the compiler from seeing endless recursion
        return pad[0];
    // Adding to the result after the call keeps it from being a tail call, which could become a
    // loop that uses no stack.
    return recurse(depth + 1) + pad[0];
}

void overflowStack()
{
    recurse(0);
}

void abortProcess()
{
    std::abort();
}

void writeToNullOnWorker()
{
    std::thread worker(writeToNull);
    worker.join();
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CrashChildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/crashXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The error code overload does not throw on a failed removal, which would hide the test's
        // own result.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Forks a child that sets the handler up as given and then runs crash;
    // returns the child's wait status.
    int crashChild(void (*crash)(), const std::string& logFile, const std::string& dumpFolder, pid_t& child)
    {
        child = ::fork();
        if (child == 0) {
            // Without this limit the deliberate crashes could leave core files behind.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // A relative dump folder then lands in the test's own directory. The exit codes 97, 98
            // and 99 tell a failed chdir, a failed setup and a crash that returned apart, and
            // _exit skips the exit handlers inherited from the test program.
            if (::chdir(dir_.c_str()) != 0)
                ::_exit(97);
            if (!Platform::SetCrashLogFile(logFile) || !Platform::SetCrashDumpFolder(dumpFolder) ||
                !Platform::InstallCrashHandler())
                ::_exit(98);
            crash();
            ::_exit(99);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    std::vector<fs::path> dumps(const fs::path& folder) const
    {
        // With an error code given, a missing folder yields an empty list instead of an exception,
        // and the caller's count check fails.
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            found.push_back(entry.path());
        return found;
    }

    fs::path dir_;
};

TEST_F(CrashChildTest, FatalSignalsAreLoggedAndDumpedAndStillKill)
{
    struct Case { const char* name; void (*crash)(); int signal; const char* kind; bool mainThread; };
    const Case cases[] = {
        {"null write", writeToNull, SIGSEGV, "Access violation!", true},
        {"abort", abortProcess, SIGABRT, "Unhandled exception!", true},
        {"divide by zero", divideByZero, SIGFPE, "Divide by zero!", true},
        {"stack overflow", overflowStack, SIGSEGV, "Stack overflow!", true},
        {"worker thread", writeToNullOnWorker, SIGSEGV, "Access violation!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir_ / c.name;
        fs::create_directory(data);
        const fs::path log = data / "log.htm";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the child appends to it.
        std::ofstream(log) << "<earlier entries>";

        pid_t child = 0;
        const int status = crashChild(c.crash, log.string(), data.string() + "/", child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const std::string text = readFile(log);
        ASSERT_EQ(text.rfind("<earlier entries><B><Font Size = 1 Color = DarkGreen Face = Verdana><", 0), 0u) << text;
        EXPECT_NE(text.find(std::string("FATAL ERROR : </B></Font><Font Size = 1 Color = Black Face = Verdana>") +
                            c.kind + "</Font><BR>"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Exception code : " + std::to_string(c.signal) + "</Font><BR>"), std::string::npos);

        const auto files = dumps(data / "CRASHDUMP");
        ASSERT_EQ(files.size(), 1u);
        const std::string name = files[0].filename().string();
        const std::string processPart = "-" + std::to_string(child) + "-";
        EXPECT_EQ(name.rfind("v1.0-", 0), 0u) << name;
        EXPECT_EQ(name.size() > 4 ? name.substr(name.size() - 4) : "", ".dmp");
        ASSERT_NE(name.find(processPart), std::string::npos) << name;
        // On Linux the main thread's id equals the process id. For child 4321 the rest after
        // "-4321-" is "4321.dmp" if the main thread crashed, and another number if the worker did.
        const std::string thread = name.substr(name.find(processPart) + processPart.size());
        EXPECT_EQ(thread == std::to_string(child) + ".dmp", c.mainThread) << name;

        const std::string dump = readFile(files[0]);
        EXPECT_NE(dump.find("Signal: " + std::to_string(c.signal) + " ("), std::string::npos) << dump;
        EXPECT_NE(dump.find(std::string("Kind: ") + c.kind), std::string::npos) << dump;
        EXPECT_NE(dump.find("Process: " + std::to_string(child) + "\n"), std::string::npos);
        // The instruction pointer's name on x86-64, so this check ties the test to that processor.
        EXPECT_NE(dump.find("rip 0x"), std::string::npos);
        const auto backtrace = dump.find("\nBacktrace:\n");
        ASSERT_NE(backtrace, std::string::npos);
        // The heading with its line breaks takes 12 characters, so more than 8 must follow it.
        EXPECT_GT(dump.size(), backtrace + 20) << "no frames";
        if (c.crash == writeToNull) {
            EXPECT_NE(dump.find("Fault address: 0x0000000000000000\n"), std::string::npos) << dump;
        }
    }
}

// The child has changed into dir_, so the relative CRASHDUMP folder is looked for there. The empty
// log path must not keep the dump from being written.
TEST_F(CrashChildTest, WithoutDataFolderDumpLandsInCurrentFolder)
{
    pid_t child = 0;
    const int status = crashChild(writeToNull, "", "", child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(dumps(dir_ / "CRASHDUMP").size(), 1u);
}

// Neither the log nor the dump can be written because the parent folder is missing. The handler
// must not create that folder, and the process must still end by SIGABRT.
TEST_F(CrashChildTest, UnwritablePlacesDoNotStopTheProcessDying)
{
    pid_t child = 0;
    const std::string missing = (dir_ / "no" / "such").string();
    const int status = crashChild(abortProcess, missing + "/log.htm", missing, child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

} // namespace
