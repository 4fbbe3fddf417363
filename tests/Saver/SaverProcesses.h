#pragma once
// Test helpers for the launcher: a virtual X server of the test's own, the
// launcher run as a program with the environment a test gives it, and
// waiting for something to come true.
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace savertest {

// Waits until `condition` holds, looking again every 20 ms; false when it
// still does not after `limit`.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10));

// An Xvfb server on a free display number, with one connection to it; the
// server ends with the object.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }
    Display* display() const { return display_; }

    // A mapped top-level window of the given size, white.
    Window MakeWindow(unsigned width, unsigned height);
    // Destroys a window and waits until the server has.
    void DestroyWindow(Window window);
    // The id of a window that existed and is gone.
    Window GoneWindow();
    // The children of `parent`, bottom first.
    std::vector<Window> ChildrenOf(Window parent);
    // The title of a window ("" when it has none).
    std::string TitleOf(Window window);

private:
    pid_t server_ = 0;
    std::string name_;
    Display* display_ = nullptr;
};

// One way to start the launcher, for tables of cases.
struct LauncherCase
{
    const char* what;
    std::vector<std::string> switches;
    std::map<std::string, std::string> environment;
};

// The launcher (or a copy of it) started as a program; killed with the
// object when it is still running.
class LauncherRun
{
public:
    // Variables in `environment` are set for the launcher (an empty value
    // clears one); the rest of the test's environment goes with it. A
    // `program` without "/" is looked for in the test's own PATH.
    LauncherRun(const std::vector<std::string>& switches, const std::map<std::string, std::string>& environment,
                const std::string& program = SAVER_PROGRAM);
    ~LauncherRun();
    LauncherRun(const LauncherRun&) = delete;
    LauncherRun& operator=(const LauncherRun&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit code, or nothing when it still runs after `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    bool Running();

private:
    pid_t pid_ = 0;
    std::optional<int> exitCode_;
};

} // namespace savertest
