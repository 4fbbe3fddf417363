/*
 * Owns the platform window and the render device drawing on it, and turns window events into calls
 * on the application and the global input state. The constructor and SetFullscreen take their size
 * from the same calculation, then hand the resulting client size to the device and to the input
 * state, which must agree. Events enter through HandleMessage; mode switches asked for there are
 * just flagged, to be carried out later through SetFullscreen.
 */
#include "Core/Window.h"

#include "Core/Application.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/Log.h"
#include "Platform/Display.h"
#include "Platform/Keys.h"
#include "Render/RenderDeviceImpl.h"

namespace Core {

namespace {

// Keeps the size of the work area and drops its origin, since just the width and height are used
// for fitting.
IRect WorkAreaNow()
{
    const Platform::DisplayRect area = Platform::DesktopWorkArea();
    return IRect(0, 0, area.width, area.height);
}

} // namespace

Platform::WindowSize ComputeWindowSize(bool windowed, int virtualWidth, int virtualHeight, float dpiScale,
                                       const IRect& workArea, const Platform::WindowSize& fullScreenMode)
{
    if (!windowed)
        return fullScreenMode;
    // The system decorates the window around the client area itself, so the
    // outer size asked for is the client size.
    const int w = static_cast<int>(static_cast<float>(virtualWidth) * dpiScale);
    const int h = static_cast<int>(static_cast<float>(virtualHeight) * dpiScale);
    Platform::WindowSize size{w, h};
    // No work area known (no display): keep the asked size.
    if (workArea.width <= 0 || workArea.height <= 0 || w <= 0 || h <= 0)
        return size;
    if (w <= workArea.width && h <= workArea.height)
        return size;
    const float rw = static_cast<float>(workArea.width) / static_cast<float>(w);
    const float rh = static_cast<float>(workArea.height) / static_cast<float>(h);
    // The limiting side takes the work area's value exactly rather than a product, so rounding
    // cannot push it off by a pixel; the other side is truncated.
    if (rh <= rw)
        return Platform::WindowSize{static_cast<int>(static_cast<float>(w) * rh), workArea.height};
    return Platform::WindowSize{workArea.width, static_cast<int>(static_cast<float>(h) * rw)};
}

// Static because the constructor calls it in its initialiser list, before window_ exists. A
// desktop mode reported without a usable width or height falls back to the virtual size.
Platform::WindowDesc Window::describe(const Application& application, bool windowed, const std::string& title)
{
    Platform::WindowDesc desc;
    desc.title = title;
    const IRect work = WorkAreaNow();
    const Platform::DisplayMode desktop = Platform::DesktopDisplayMode();
    const Platform::WindowSize size =
        ComputeWindowSize(windowed, application.virtualWidth, application.virtualHeight, Platform::DesktopDpiX() / 96.0f,
                          work, Platform::WindowSize{desktop.width > 0 ? desktop.width : application.virtualWidth,
                                                     desktop.height > 0 ? desktop.height : application.virtualHeight});
    desc.width = size.width;
    desc.height = size.height;
    desc.fullScreen = !windowed;
    desc.resizable = false;
    desc.centered = true;
    desc.openGL = true;
    return desc;
}

Window::Window(Application& application, bool windowed, const std::string& title, const std::string& className)
    : application_(application), workArea_(WorkAreaNow()), className_(className), windowed_(windowed ? 1 : 0),
      window_(describe(application, windowed, title))
{
    // Leaves device_ null and the input state untouched; callers learn of the failure from
    // isOpen(), and later uses of device_ test it first.
    if (!window_.isOpen()) {
        LogError("Can't create the main window", window_.error());
        return;
    }
    // The client size is read back from the window instead of reusing the size asked for, as the
    // two may differ.
    const Platform::WindowSize client = window_.clientSize();
    inputState.setClientSize(client.width, client.height);
    device_ = std::make_unique<Render::RenderDeviceImpl>();
    device_->SetVirtualScreenSize(application.virtualWidth, application.virtualHeight);
    device_->Init(&window_, client.width, client.height);
    Render::RenderDeviceImpl* device = device_.get();
    // The input state asks the device for the placement when needed, so it sees the values current
    // after a mode switch. The lambda holds a raw pointer, which ties it to the lifetime of
    // device_.
    inputState.setPlacementSource([device] {
        ScreenPlacement p;
        p.pixelRect = device->GetScreenPixelRect();
        p.virtualWidth = device->GetWidth();
        p.virtualHeight = device->GetHeight();
        return p;
    });
}

Window::~Window()
{
    // Removed before the device goes, or the input state would keep a lambda pointing at a
    // destroyed device.
    inputState.setPlacementSource(nullptr);
    if (device_)
        device_->Release();
    device_.reset();
}

// Uses the stored work area, so SetFullscreen calls readWorkArea first.
Platform::WindowSize Window::sizeFor(bool windowed) const
{
    const Platform::DisplayMode desktop = Platform::DesktopDisplayMode();
    return ComputeWindowSize(windowed, application_.virtualWidth, application_.virtualHeight,
                             Platform::DesktopDpiX() / 96.0f, workArea_,
                             Platform::WindowSize{desktop.width > 0 ? desktop.width : application_.virtualWidth,
                                                  desktop.height > 0 ? desktop.height : application_.virtualHeight});
}

void Window::readWorkArea() { workArea_ = WorkAreaNow(); }

IRect Window::GetClientSize() const
{
    const Platform::WindowSize size = window_.clientSize();
    return IRect(0, 0, size.width, size.height);
}

void Window::SetFullscreen(int windowed)
{
    // Any non-zero value becomes 1, so that the comparison with windowed_ holds for callers
    // passing, say, 2.
    windowed = windowed ? 1 : 0;
    if (windowed == windowed_)
        return;
    windowed_ = windowed;
    readWorkArea(); // the desktop may have changed since the window was made
    application_.fullScreen = windowed == 0;
    const Platform::WindowSize size = sizeFor(windowed != 0);
    if (windowed == 0) {
        if (!window_.setFullScreen(true, size.width, size.height))
            LogError("Can't switch to full screen", window_.error());
        window_.raise();
        if (device_) {
            // Read after the switch, so the device is reset to the size the window really has.
            const Platform::WindowSize client = window_.clientSize();
            device_->Reset(0, client.width, client.height);
        }
        application_.texturedCursor = true;
    } else {
        if (!window_.setFullScreen(false))
            LogError("Can't switch to windowed mode", window_.error());
        // Sized before it is centred, because the centred position depends on the size.
        window_.setClientSize(size.width, size.height);
        window_.center();
        window_.raise();
        if (device_) {
            const Platform::WindowSize client = window_.clientSize();
            device_->Reset(1, client.width, client.height);
        }
    }
    // The input state gets the new size before the application is told, so code run by
    // OnWindowModeSwitched already sees matching mouse coordinates.
    const Platform::WindowSize client = window_.clientSize();
    inputState.setClientSize(client.width, client.height);
    application_.OnWindowModeSwitched();
}

// Hides the window and asks for the stop once; the platform window itself lives until this object
// is destroyed.
void Window::Destroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    window_.hide();
    application_.RequestStop();
}

// Marks the key as held, runs its script, then reports the press. The code is negated to tell keys
// from characters, which arrive through the same OnKeyPress as positive values: key 13 is sent as
// -13, the character 'A' as 65.
void Window::onKeyDown(int key)
{
    if (key < InputState::kKeyCount)
        inputState.SetKeyDown(key, true);
    if (key >= 0 && key < kKeyScriptCount && !application_.keyScripts[key].empty())
        DoString(application_.keyScripts[key]);
    inputState.OnKeyPress(-key);
}

bool Window::IsCloseRequest(const Platform::Event& event)
{
    // Function key codes are consecutive, so F1 + 3 is F4; a SysKeyDown is a key pressed with Alt.
    return event.type == Platform::EventType::Close ||
           (event.type == Platform::EventType::SysKeyDown && event.key == Platform::VK::F1 + 3);
}

void Window::HandleMessage(const Platform::Event& event)
{
    using Platform::EventType;
    if (event.type == EventType::Char || event.type == EventType::KeyDown || event.type == EventType::SysKeyDown) {
        const bool dropped = event.type == EventType::Char && event.codePoint == droppedCharacter_;
        // Cleared by the first character or key press, matching or not, so a request affects one
        // event at most. After DropNextCharacter(13), a Char 13 is swallowed, but a KeyDown
        // followed by Char 13 lets both through.
        droppedCharacter_ = 0;
        if (dropped)
            return;
    }
    if (IsCloseRequest(event)) {
        application_.RequestStop();
        return;
    }
    switch (event.type) {
    case EventType::Size:
        // Maximising is treated as a wish for the other mode. The flag defers the switch, so the
        // window is not changed in the middle of handling its own event.
        if (event.maximized)
            pendingModeSwitch = true;
        // An empty size is ignored and the last usable client size stays in force.
        if (event.width > 0 && event.height > 0)
            inputState.setClientSize(event.width, event.height);
        break;
    case EventType::Activate:
        application_.SetInactive(false);
        break;
    case EventType::Deactivate:
        application_.SetInactive(true);
        break;
    case EventType::Paint:
        if (application_.isInactive())
            application_.Draw();
        break;
    case EventType::KeyDown:
        onKeyDown(event.key);
        break;
    case EventType::KeyUp:
        if (event.key < InputState::kKeyCount)
            inputState.SetKeyDown(event.key, false);
        break;
    case EventType::Char:
        inputState.OnKeyPress(static_cast<int>(event.codePoint));
        break;
    case EventType::SysKeyDown:
        // Alt+Enter (Alt+F4 closes above); every other system key does
        // nothing, so no menu opens from the keyboard. A held Alt+Enter
        // switches once.
        if (event.key == Platform::VK::Return && !event.repeat)
            pendingModeSwitch = true;
        break;
    case EventType::MouseMove:
        inputState.OnMouse(event.x, event.y);
        break;
    case EventType::LeftButtonDown:
        // The position goes in before the button, so the click is handled where it happened and
        // not at the last reported move.
        inputState.OnMouse(event.x, event.y);
        inputState.OnLeftButtonDown();
        // Capture keeps mouse events coming while the button is held outside the window, so the
        // release is not missed.
        window_.setMouseCapture(true);
        break;
    case EventType::LeftButtonUp:
        inputState.OnMouse(event.x, event.y);
        inputState.OnLeftButtonUp();
        window_.setMouseCapture(false);
        break;
    case EventType::LeftButtonDoubleClick:
        inputState.OnMouse(event.x, event.y);
        inputState.OnDoubleClick();
        break;
    case EventType::RightButtonDown:
        inputState.OnMouse(event.x, event.y);
        inputState.OnRightButtonDown();
        window_.setMouseCapture(true);
        break;
    case EventType::RightButtonUp:
        inputState.OnMouse(event.x, event.y);
        inputState.OnRightButtonUp();
        window_.setMouseCapture(false);
        break;
    case EventType::MouseWheel:
        inputState.OnWheel(event.wheelDelta);
        break;
    default:
        break;
    }
}

} // namespace Core
