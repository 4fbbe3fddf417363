#pragma once
// The main window and its event pump: creates the native window and turns the
// system's events into the small window-message vocabulary the engine's
// window procedure works with (activate, size, close, quit, mouse, keys in
// Windows virtual-key codes, characters). One thread, the one that created
// the window, runs the pump; only requestRaise may be called from any thread.
#include "Platform/VideoSubsystem.h"

#include <deque>
#include <string>

namespace Platform {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct WindowDesc {
    std::string title;
    int width = 1024;        // client size in pixels
    int height = 768;
    bool fullScreen = false; // a real mode switch to the display mode nearest width x height
    bool resizable = false;
    bool visible = true;     // false: created hidden, show() later
    bool centered = true;    // false: placed at (x, y)
    int x = 0;
    int y = 0;
    bool openGL = true;      // set up for an OpenGL 3.3 core context (GLContext)
};

// A hidden 1 x 1 window for an OpenGL context of its own: one surface cannot
// be current in two threads, so a worker's context, or a probe, needs one.
WindowDesc HiddenContextWindow(const std::string& title);

enum class EventType {
    None,
    Activate,        // the window got the keyboard focus
    Deactivate,      // the window lost it
    Size,            // client size changed, or maximised / minimised / restored
    Paint,           // part of the window must be drawn again
    Close,           // the user asked to close the window
    Quit,            // the program is asked to end (last window closed, SIGTERM...)
    MouseMove,
    LeftButtonDown, LeftButtonUp, LeftButtonDoubleClick,
    RightButtonDown, RightButtonUp, RightButtonDoubleClick,
    MiddleButtonDown, MiddleButtonUp, MiddleButtonDoubleClick,
    MouseWheel,
    KeyDown,         // a key went down (also on auto-repeat, see `repeat`)
    KeyUp,
    SysKeyDown,      // a key went down with Alt held, or F10, or Alt itself
    SysKeyUp,
    Char,            // text typed, as UTF-8 (one character per event)
    RaiseRequested,  // another thread or process asked us to come to the front; already raised
};

struct Event {
    EventType type = EventType::None;
    int x = 0, y = 0;          // mouse events: client coordinates in pixels (also on wheel)
    int width = 0, height = 0; // Size: the new client size
    bool maximized = false;    // Size: the window was maximised
    bool minimized = false;    // Size: the window was minimised
    int wheelDelta = 0;        // MouseWheel: 120 per notch, positive away from the user
    int key = 0;               // Key*: virtual-key code (sided keys give the generic code)
    bool repeat = false;       // KeyDown / SysKeyDown: auto-repeat
    std::string text;          // Char: the character as UTF-8
    unsigned codePoint = 0;    // Char: the same character as a code point
};

class Window {
public:
    explicit Window(const WindowDesc& desc);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when the window could not be created; error() says why.
    bool isOpen() const { return window != nullptr; }
    const std::string& error() const { return errorText; }

    void show();
    void hide();
    bool isVisible() const;
    void raise();
    void setTitle(const std::string& title);
    std::string title() const;

    WindowSize clientSize() const;
    void setClientSize(int width, int height);
    void center();
    void setPosition(int x, int y);

    bool isFullScreen() const;
    // Switches between full screen (display mode nearest the client size) and
    // windowed; false when the system refused.
    // width/height/refreshRate pick the full-screen mode; 0 means the client
    // size and any rate.
    bool setFullScreen(bool fullScreen, int width = 0, int height = 0, int refreshRate = 0);

    // Blocks until an event arrives; false only when waiting failed.
    bool waitEvent(Event& out);
    // Like waitEvent but gives up after timeoutMs; false when nothing came.
    bool waitEvent(Event& out, int timeoutMs);
    // Takes one event when there is one; false when the queue is empty.
    bool pollEvent(Event& out);

    // Mouse capture: while set, mouse events keep arriving when the pointer
    // leaves the window (with coordinates outside the client area).
    void setMouseCapture(bool capture);
    // True when the system pointer lies inside the client rectangle.
    bool isMouseInClient() const;

    // Thread-safe, callable before any window exists: the pump of the window
    // raises it and reports RaiseRequested.
    static void requestRaise();

    // For the other Platform classes (GL context, message box): the SDL_Window.
    void* nativeHandle() const { return window; }
    unsigned windowId() const { return id; }

private:
    bool translate(const void* sdlEvent);
    bool takePending(Event& out);
    void push(const Event& e) { pending.push_back(e); }

    VideoSubsystem video;
    void* window = nullptr;
    unsigned id = 0;
    std::string errorText;
    std::deque<Event> pending;
};

} // namespace Platform
