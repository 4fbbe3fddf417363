/*
 * Runs the launcher and an X server as child processes and looks at the server's windows through
 * one Xlib connection. Spawn starts both kinds of child and reports failure as pid 0, which the
 * owning objects test before they signal or wait. A display has to be started before its window
 * methods are called, since they use the connection unchecked. LauncherRun learns of the
 * launcher's end by polling, and both destructors reap their child so that none outlives its test.
 */
#include "SaverProcesses.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace savertest {

namespace {

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment, posix_spawn_file_actions_t* actions)
{
    // The strings are all in place before pointers to them are taken, because a later push_back
    // could move them and leave argv dangling.
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // An inherited entry is dropped when the caller names its variable, so the child never
        // gets two values for one name. With DISPLAY mapped to "", the inherited entry goes here
        // and the loop below adds none, leaving it unset.
        if (!environment.count(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty())
            variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : variables)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    // A program named without "/" is looked for in this process's PATH.
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than setting errno, and 0 means that pid was
    // filled in.
    const int result = posix_spawnp(&pid, program.c_str(), actions, nullptr, argv.data(), envp.data());
    return result == 0 ? pid : 0;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so it is tried at least once even with a limit of
    // zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

VirtualDisplay::VirtualDisplay()
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    // Xvfb picks a free display number itself and writes it to the pipe once
    // it takes connections.
    const std::string fd = std::to_string(ready[1]);
    // The child inherits the write end under the same number, which is why the number can go on
    // its command line. This process then closes its own copy, so that a server that dies early
    // gives end of file below instead of a full wait.
    server_ = Spawn("Xvfb", {"-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp"}, {}, nullptr);
    ::close(ready[1]);
    std::string number;
    pollfd wait = {ready[0], POLLIN, 0};
    // Each byte may take up to 10 seconds. A failed spawn skips the loop and leaves number empty;
    // otherwise "99" and a newline become the name ":99".
    while (server_ > 0 && ::poll(&wait, 1, 10000) > 0) {
        char c;
        if (::read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(ready[0]);
    if (number.empty())
        return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
}

VirtualDisplay::~VirtualDisplay()
{
    // The connection is closed while the server still runs, because Xlib ends the whole process
    // when it finds its connection broken.
    if (display_)
        XCloseDisplay(display_);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        int status = 0;
        ::waitpid(server_, &status, 0);
    }
}

Window VirtualDisplay::MakeWindow(unsigned width, unsigned height)
{
    const int screen = DefaultScreen(display_);
    const Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0,
                                              BlackPixel(display_, screen), WhitePixel(display_, screen));
    XMapWindow(display_, window);
    // The round trip makes sure the server has the window before its id is handed to the launcher,
    // which is a separate client.
    XSync(display_, False);
    return window;
}

void VirtualDisplay::DestroyWindow(Window window)
{
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

Window VirtualDisplay::GoneWindow()
{
    // Xlib hands out a connection's window ids once only, so the id stays
    // free for the rest of the test.
    const Window window = MakeWindow(10, 10);
    DestroyWindow(window);
    return window;
}

std::vector<Window> VirtualDisplay::ChildrenOf(Window parent)
{
    Window root = 0, itsParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> result;
    if (XQueryTree(display_, parent, &root, &itsParent, &children, &count)) {
        result.assign(children, children + count);
        if (children)
            XFree(children);
    }
    return result;
}

std::string VirtualDisplay::TitleOf(Window window)
{
    std::string title;
    XTextProperty property;
    if (XGetWMName(display_, window, &property) && property.value) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    // WM_NAME is asked first, and _NET_WM_NAME only when that gave no text. The length of 1024
    // counts 32-bit units, so up to 4096 bytes are read.
    if (title.empty()) {
        const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &items, &left,
                               &data) == Success &&
            data) {
            title.assign(reinterpret_cast<const char*>(data), items);
            XFree(data);
        }
    }
    return title;
}

LauncherRun::LauncherRun(const std::vector<std::string>& switches,
                         const std::map<std::string, std::string>& environment, const std::string& program)
{
    pid_ = Spawn(program, switches, environment, nullptr);
}

LauncherRun::~LauncherRun()
{
    // Running has just shown that the child is not yet reaped, so its pid cannot have passed to
    // another process when the signal is sent.
    if (Running()) {
        ::kill(pid_, SIGKILL);
        WaitForExit();
    }
}

bool LauncherRun::Running()
{
    // Once the exit code is stored the child has been reaped, and waitpid must not be asked for
    // that pid again.
    if (pid_ <= 0 || exitCode_)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    // Zero means still running; -1 is an error and counts as not running, with no exit code
    // stored.
    if (done != pid_)
        return done == 0;
    // Death by a signal is reported as a shell does it: signal 11 gives 139, which cannot pass for
    // the expected 0.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

std::optional<int> LauncherRun::WaitForExit(std::chrono::milliseconds limit)
{
    // On a timeout the launcher is left running and the result is empty, which compares unequal to
    // any exit code.
    WaitUntil([this] { return !Running(); }, limit);
    return exitCode_;
}

} // namespace savertest
