#include "Platform/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace Platform {

namespace {

// The pieces of the log's error entry and plain lines, byte for byte as the
// log writes them, so the crash entry reads like every other entry.
const char kStampOpen[] = "<B><Font Size = 1 Color = DarkGreen Face = Verdana>";
const char kStampClose[] = "</Font></B>";
const char kErrorTitle[] = "<B><Font Size = 1 Color = Red Face = Verdana>FATAL ERROR : </B></Font>";
const char kBlackFont[] = "<Font Size = 1 Color = Black Face = Verdana>";
const char kLineEnd[] = "</Font><BR>";
const char kDumpFolder[] = "CRASHDUMP";
const char kVersion[] = "v1.0";

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const std::size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];
const std::size_t kAltStackSize = 128 * 1024;
// A fault this close to the stack pointer is the stack's guard page.
const std::uintptr_t kStackGuardReach = 64 * 1024;

// Appends text and numbers to a fixed buffer without allocating: usable in a
// signal handler. Always zero-terminated; cuts off what does not fit.
class FixedText
{
public:
    FixedText(char* buffer, std::size_t size) : buffer_(buffer), capacity_(size ? size - 1 : 0)
    {
        if (size)
            buffer_[0] = 0;
    }

    FixedText& text(const char* s)
    {
        while (s && *s)
            put(*s++);
        return *this;
    }
    FixedText& decimal(long long value, int minDigits = 1)
    {
        unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        if (value < 0)
            put('-');
        return digits(magnitude, 10, minDigits, false);
    }
    FixedText& hex(unsigned long long value, int minDigits, bool upper)
    {
        return digits(value, 16, minDigits, upper);
    }
    std::size_t length() const { return length_; }

private:
    void put(char c)
    {
        if (length_ < capacity_) {
            buffer_[length_++] = c;
            buffer_[length_] = 0;
        }
    }
    FixedText& digits(unsigned long long value, unsigned base, int minDigits, bool upper)
    {
        const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        char reversed[32];
        int n = 0;
        do {
            reversed[n++] = set[value % base];
            value /= base;
        } while (value != 0 && n < 32);
        while (n < minDigits && n < 32)
            reversed[n++] = '0';
        while (n > 0)
            put(reversed[--n]);
        return *this;
    }

    char* buffer_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

// A path the handler reads while another thread may set a new one: the
// setter fills the slot not in use and then switches to it.
struct PathSetting
{
    char text[2][PATH_MAX] = {};
    std::atomic<int> current{0};

    bool set(const std::string& value, std::mutex& lock)
    {
        if (value.size() >= PATH_MAX || value.find('\0') != std::string::npos)
            return false;
        std::lock_guard<std::mutex> guard(lock);
        const int next = 1 - current.load();
        std::memcpy(text[next], value.c_str(), value.size() + 1);
        current.store(next);
        return true;
    }
    const char* get() const { return text[current.load()]; }
};

std::mutex settingsLock;
PathSetting logFile;
PathSetting dumpFolder;
// Local time minus UTC in seconds, taken outside the handler: the C library's
// local time is not safe in a signal. A daylight-saving switch during the run
// shifts the crash time by an hour until the next setting call.
std::atomic<long> utcOffsetSeconds{0};

bool installed = false;
struct sigaction previousActions[kSignalCount];
char* altStack = nullptr;

std::atomic<bool> handling{false};
std::atomic<long> handlingThread{0};

// Static so that the handler needs no stack room and no allocation for them.
char entryBuffer[4096];
char pathBuffer[PATH_MAX + 128];
char dumpBuffer[8192];

long currentThreadId()
{
    return static_cast<long>(::syscall(SYS_gettid));
}

void refreshUtcOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local))
        utcOffsetSeconds.store(local.tm_gmtoff);
}

// Calendar date of a day count since 1970-01-01 (proleptic Gregorian).
void civilFromDays(long long days, int& year, int& month, int& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void fillLocalTime(CrashInfo& info)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + utcOffsetSeconds.load();
    long long days = local / 86400;
    long long secondsOfDay = local % 86400;
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    civilFromDays(days, info.year, info.month, info.day);
    info.hour = int(secondsOfDay / 3600);
    info.minute = int(secondsOfDay / 60 % 60);
    info.second = int(secondsOfDay % 60);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= std::size_t(n);
    }
}

std::uintptr_t stackPointer(const ucontext_t* context)
{
#if defined(__x86_64__)
    return std::uintptr_t(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return std::uintptr_t(context->uc_mcontext.sp);
#else
    (void)context;
    return 0;
#endif
}

std::uintptr_t instructionPointer(const ucontext_t* context)
{
#if defined(__x86_64__)
    return std::uintptr_t(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uintptr_t(context->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

void appendRegisters(FixedText& out, const ucontext_t* context)
{
    out.text("Registers:\n");
    if (!context) {
        out.text("  not available\n");
        return;
    }
#if defined(__x86_64__)
    struct Named { const char* name; int index; };
    const Named registers[] = {
        {"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI},
        {"rdi", REG_RDI}, {"rbp", REG_RBP}, {"rsp", REG_RSP}, {"r8", REG_R8},   {"r9", REG_R9},
        {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14},
        {"r15", REG_R15}, {"rip", REG_RIP}, {"eflags", REG_EFL},
    };
    for (const Named& r : registers)
        out.text("  ").text(r.name).text(" 0x").hex(static_cast<unsigned long long>(context->uc_mcontext.gregs[r.index]), 16, false).text("\n");
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i)
        out.text("  x").decimal(i).text(" 0x").hex(context->uc_mcontext.regs[i], 16, false).text("\n");
    out.text("  sp 0x").hex(context->uc_mcontext.sp, 16, false).text("\n");
    out.text("  pc 0x").hex(context->uc_mcontext.pc, 16, false).text("\n");
#else
    out.text("  not available on this processor\n");
#endif
}

void writeLogEntry(const CrashInfo& info)
{
    const char* path = logFile.get();
    if (!path[0])
        return;
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    writeAll(fd, entryBuffer, FormatCrashLogEntry(info, entryBuffer, sizeof entryBuffer));
    ::close(fd);
}

void writeDump(const CrashInfo& info, const ucontext_t* context)
{
    // The folder first: an existing one is fine, other failures show when
    // the file cannot be made, and a crash report gives up quietly.
    FixedText folder(pathBuffer, sizeof pathBuffer);
    const char* base = dumpFolder.get();
    folder.text(base);
    if (base[0] && base[std::strlen(base) - 1] != '/')
        folder.text("/");
    folder.text(kDumpFolder);
    ::mkdir(pathBuffer, 0700);

    FormatCrashDumpPath(info, base, pathBuffer, sizeof pathBuffer);
    const int fd = ::open(pathBuffer, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;

    FixedText out(dumpBuffer, sizeof dumpBuffer);
    out.text("Crash dump ").text(kVersion).text("\n");
    out.text("Signal: ").decimal(info.signal).text(" (").text(signalName(info.signal)).text(")\n");
    out.text("Signal code: ").decimal(info.code).text("\n");
    out.text("Kind: ").text(CrashKindText(info)).text("\n");
    out.text("Fault address: 0x").hex(info.faultAddress, 16, false).text("\n");
    out.text("Instruction address: 0x").hex(info.instruction, 16, false).text("\n");
    out.text("Process: ").decimal(info.processId).text("\n");
    out.text("Thread: ").decimal(info.threadId).text("\n");
    out.text("Local time: ").decimal(info.year, 4).text("-").decimal(info.month, 2).text("-").decimal(info.day, 2)
        .text(" ").decimal(info.hour, 2).text(":").decimal(info.minute, 2).text(":").decimal(info.second, 2)
        .text("\n\n");
    appendRegisters(out, context);
    out.text("\nBacktrace:\n");
    writeAll(fd, dumpBuffer, out.length());

    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void restoreDefaultActions()
{
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &fallback, nullptr);
}

void onFatalSignal(int signal, siginfo_t* signalInfo, void* rawContext)
{
    const long thread = currentThreadId();
    bool expected = false;
    if (!handling.compare_exchange_strong(expected, true)) {
        // Another thread is writing its report and will end the process;
        // give it time. A fault inside our own report just ends it.
        if (handlingThread.load() != thread) {
            for (int i = 0; i < 100; ++i) {
                const timespec pause{0, 50 * 1000 * 1000};
                ::nanosleep(&pause, nullptr);
            }
        }
        restoreDefaultActions();
        ::raise(signal);
        return;
    }
    handlingThread.store(thread);

    const ucontext_t* context = static_cast<const ucontext_t*>(rawContext);
    CrashInfo info;
    info.signal = signal;
    info.code = signalInfo ? signalInfo->si_code : 0;
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
    if (fault && signalInfo && info.code > 0) // si_code <= 0: sent by a process, no address
        info.faultAddress = std::uintptr_t(signalInfo->si_addr);
    if (context) {
        info.instruction = instructionPointer(context);
        const std::uintptr_t sp = stackPointer(context);
        const std::uintptr_t distance = info.faultAddress > sp ? info.faultAddress - sp : sp - info.faultAddress;
        info.stackOverflow = signal == SIGSEGV && info.faultAddress != 0 && sp != 0 && distance < kStackGuardReach;
    }
    info.processId = long(::getpid());
    info.threadId = thread;
    fillLocalTime(info);

    writeLogEntry(info);
    writeDump(info, context);

    // Die of the same signal: with the default action back, the signal raised
    // here is delivered as soon as the handler returns.
    restoreDefaultActions();
    ::raise(signal);
}

} // namespace

const char* CrashKindText(const CrashInfo& info)
{
    switch (info.signal) {
    case SIGSEGV:
        return info.stackOverflow ? "Stack overflow!" : "Access violation!";
    case SIGBUS:
        // A misaligned access is no paging failure.
        return info.code == BUS_ADRALN ? "Unhandled exception!" : "In page error!";
    case SIGFPE:
        return info.code == FPE_INTDIV ? "Divide by zero!" : "Unhandled exception!";
    default:
        return "Unhandled exception!";
    }
}

std::size_t FormatCrashLogEntry(const CrashInfo& info, char* buffer, std::size_t size)
{
    FixedText out(buffer, size);
    out.text(kStampOpen)
        .text("<").decimal(info.day, 2).text(".").decimal(info.month, 2).text(".").decimal(info.year, 4)
        .text(" - ").decimal(info.hour, 2).text(":").decimal(info.minute, 2).text(":").decimal(info.second, 2)
        .text("> ")
        .text(kStampClose);
    out.text(kErrorTitle).text(kBlackFont).text(CrashKindText(info)).text(kLineEnd);
    out.text(kBlackFont).text("Exception information").text(kLineEnd);
    // The address of the instruction, as a pointer: upper-case hex, at least
    // eight digits.
    out.text(kBlackFont).text("Exception adress : ").hex(info.instruction, 8, true).text(kLineEnd);
    // Signals have no flags word; the signal's code (how it came about)
    // takes that place, and the signal number that of the exception code.
    out.text(kBlackFont).text("Exception flags : ").decimal(info.code).text(kLineEnd);
    out.text(kBlackFont).text("Exception code : ").decimal(info.signal).text(kLineEnd);
    return out.length();
}

std::size_t FormatCrashDumpPath(const CrashInfo& info, const char* userDataFolder, char* buffer, std::size_t size)
{
    FixedText out(buffer, size);
    const char* base = userDataFolder ? userDataFolder : "";
    out.text(base);
    if (base[0] && base[std::strlen(base) - 1] != '/')
        out.text("/");
    out.text(kDumpFolder).text("/").text(kVersion).text("-");
    out.decimal(info.year, 4).decimal(info.month, 2).decimal(info.day, 2).text("-");
    out.decimal(info.hour, 2).decimal(info.minute, 2).decimal(info.second, 2).text("-");
    out.decimal(info.processId).text("-").decimal(info.threadId).text(".dmp");
    return out.length();
}

bool SetCrashLogFile(const std::string& path)
{
    refreshUtcOffset();
    return logFile.set(path, settingsLock);
}

bool SetCrashDumpFolder(const std::string& userDataFolder)
{
    refreshUtcOffset();
    return dumpFolder.set(userDataFolder, settingsLock);
}

bool InstallCrashHandler()
{
    std::lock_guard<std::mutex> guard(settingsLock);
    refreshUtcOffset();
    // The first backtrace loads the unwinder, which allocates: do it now,
    // not in the signal.
    void* frame[1];
    ::backtrace(frame, 1);

    // Room to run even when the fault is a stack overflow.
    if (!altStack)
        altStack = new char[kAltStackSize];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = kAltStackSize;
    if (::sigaltstack(&stack, nullptr) != 0)
        return false;

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kSignals[i], &action, installed ? nullptr : &previousActions[i]) != 0)
            return false;
    }
    installed = true;
    handling.store(false);
    return true;
}

void UninstallCrashHandler()
{
    std::lock_guard<std::mutex> guard(settingsLock);
    if (!installed)
        return;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &previousActions[i], nullptr);
    installed = false;
}

} // namespace Platform
