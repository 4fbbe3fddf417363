#pragma once
// The engine's main window: created windowed or full screen and sized from
// the virtual screen and the desktop's work area, switched between the two
// modes, and the place where window events become calls on the application,
// the input state and the key scripts.
#include <memory>
#include <string>

#include "Platform/Window.h"
#include "math/IRect.h"

namespace Render {
class RenderDeviceImpl;
}

namespace Core {

class Application;

// The outer size of the window for the mode: full screen takes the given
// display mode; windowed takes the virtual size times the DPI scale, shrunk
// with its aspect kept to fit the work area.
Platform::WindowSize ComputeWindowSize(bool windowed, int virtualWidth, int virtualHeight, float dpiScale,
                                       const IRect& workArea, const Platform::WindowSize& fullScreenMode);

class Window
{
public:
    // Creates and shows the window, and the drawing context on it.
    Window(Application& application, bool windowed, const std::string& title, const std::string& className);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isOpen() const { return window_.isOpen(); }
    // Switches to windowed (1) or full screen (0); the mode the window
    // already has does nothing.
    void SetFullscreen(int windowed);
    int isWindowed() const { return windowed_; }
    bool IsMouseInClient() const { return window_.isMouseInClient(); }
    IRect GetClientSize() const;
    // Closes the window for good; the application is asked to stop.
    void Destroy();

    // One window event.
    void HandleMessage(const Platform::Event& event);
    // The player closing the window: its close box or Alt+F4.
    static bool IsCloseRequest(const Platform::Event& event);
    // The next character event is dropped when it carries this character
    // and no key goes down before it: the key that typed it answered the
    // game's message box, and what it types is the box's too.
    void DropNextCharacter(unsigned codePoint) { droppedCharacter_ = codePoint; }

    bool waitEvent(Platform::Event& out) { return window_.waitEvent(out); }
    bool pollEvent(Platform::Event& out) { return window_.pollEvent(out); }

    // A mode switch asked for by the user; the main loop applies it.
    bool pendingModeSwitch = false;
    const IRect& workArea() const { return workArea_; }
    const std::string& className() const { return className_; }
    Platform::Window& platformWindow() { return window_; }

private:
    static Platform::WindowDesc describe(const Application& application, bool windowed, const std::string& title);
    Platform::WindowSize sizeFor(bool windowed) const;
    void readWorkArea();
    void onKeyDown(int key);

    Application& application_;
    IRect workArea_;
    std::string className_;
    int windowed_ = 1;
    Platform::Window window_;
    std::unique_ptr<Render::RenderDeviceImpl> device_;
    bool destroyed_ = false;
    unsigned droppedCharacter_ = 0;
};

} // namespace Core
