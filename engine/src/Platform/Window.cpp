/*
 * Wraps one SDL window and turns SDL's event queue into the engine's Event values. The poll and
 * wait calls repeat the same two steps: takePending hands out the oldest queued Event, and when
 * there is none, one SDL event is fetched and translate pushes what it makes of it onto pending.
 * That may be nothing, or several Events, as a key press can give a key event and a character. Key
 * and button states are updated during translation. A raise request travels apart from this, as an
 * atomic flag with a user event to wake a waiting pump.
 */
#include "Platform/Window.h"

#include "Core/Utf8.h"
#include "Platform/GLContext.h"
#include "Platform/Keys.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace Platform {

namespace {

// Shared by all windows and kept outside them, so a request made before a window exists is not
// lost. Several requests made before the pump looks collapse into one.
std::atomic<bool> raisePending{false};

// The user event that wakes the pump for a raise request; registered once,
// which is safe before the event services are up.
Uint32 raiseEventType()
{
    // SDL hands out a new number at each registration, so the sender and translate must both use
    // this one.
    static Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void wakePumpForRaise()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return; // the window picks the request up when it is created
    SDL_Event e{};
    e.type = raiseEventType();
    // The event carries nothing: the request is the flag. Should the push fail, the next
    // takePending still finds it.
    SDL_PushEvent(&e);
}

SDL_Window* sdl(void* w)
{
    return static_cast<SDL_Window*>(w);
}

// Decodes one UTF-8 sequence at s[i]; advances i. Bad bytes give 0xFFFD.
unsigned nextCodePoint(const char* s, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = 0;
    unsigned cp = 0;
    if (c < 0x80)
        return c;
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return 0xFFFD;
    // Worked example: 0xC3 0xA9 starts with cp = 3 and one extra byte, and (3 << 6) | 0x29 gives
    // 0xE9.
    for (int k = 0; k < extra; ++k) {
        const auto d = static_cast<unsigned char>(s[i]);
        // The byte that breaks the sequence is not consumed, so it is decoded next in its own
        // right. The terminating zero fails this test too, which keeps a cut-off sequence from
        // reading past the end of the string.
        if ((d & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (d & 0x3F);
        ++i;
    }
    return cp;
}


Event charEvent(unsigned cp)
{
    Event e;
    e.type = EventType::Char;
    e.codePoint = cp;
    e.text = Core::Utf8Encode(cp);
    return e;
}

// The characters Windows' key translation makes from keys that type no text:
// the engine reacts to Enter and Escape as characters. Ctrl with a letter
// gives 1..26, but not with Alt too: that is AltGr, whose character comes as
// text.
unsigned controlCharacter(int vk, bool ctrl)
{
    switch (vk) {
    case VK::Back: return 8;
    case VK::Tab: return 9;
    case VK::Return: return 13;
    case VK::Escape: return 27;
    default: break;
    }
    // The third letter with Ctrl gives 2 + 1 = 3. A result of 0 means that the key makes no
    // character here.
    if (ctrl && vk >= VK::KeyA && vk <= VK::KeyA + 25)
        return static_cast<unsigned>(vk - VK::KeyA + 1);
    return 0;
}

// Reads the key states that translate records, because SDL's text events carry no modifiers. Alt
// together with Ctrl is let through as AltGr.
bool altWithoutCtrl()
{
    return IsVirtualKeyDown(VK::Menu) && !IsVirtualKeyDown(VK::Control);
}

} // namespace

WindowDesc HiddenContextWindow(const std::string& title)
{
    WindowDesc desc;
    desc.title = title;
    desc.width = 1;
    desc.height = 1;
    desc.visible = false;
    desc.openGL = true;
    return desc;
}

Window::Window(const WindowDesc& desc)
{
    if (!video.isUp()) {
        errorText = "Cannot start the video system: " + video.error();
        return;
    }
    raiseEventType();
    // SDL reads the GL attributes when it creates the window, so they have to be set before that.
    if (desc.openGL)
        PrepareGLWindowAttributes();

    // Created hidden so that it appears once, already placed.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (desc.openGL)
        flags |= SDL_WINDOW_OPENGL;
    if (desc.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    const int x = desc.centered ? int(SDL_WINDOWPOS_CENTERED) : desc.x;
    const int y = desc.centered ? int(SDL_WINDOWPOS_CENTERED) : desc.y;
    const int w = desc.width > 0 ? desc.width : 1;
    const int h = desc.height > 0 ? desc.height : 1;
    SDL_Window* created = SDL_CreateWindow(desc.title.c_str(), x, y, w, h, flags);
    if (!created) {
        errorText = std::string("Cannot create the window: ") + SDL_GetError();
        return;
    }
    // Set only on success. The other methods test this pointer, so a window that failed to open
    // ignores calls instead of passing null to SDL.
    window = created;
    id = SDL_GetWindowID(created);
    if (desc.visible)
        show();
    // A request made before the event services were up pushed no wake event, so one is pushed now.
    if (raisePending.load())
        wakePumpForRaise();
}

Window::~Window()
{
    if (window)
        SDL_DestroyWindow(sdl(window));
}

void Window::show()
{
    if (window)
        SDL_ShowWindow(sdl(window));
}

void Window::hide()
{
    if (window)
        SDL_HideWindow(sdl(window));
}

bool Window::isVisible() const
{
    return window && (SDL_GetWindowFlags(sdl(window)) & SDL_WINDOW_SHOWN) != 0;
}

void Window::raise()
{
    if (!window)
        return;
    // The flags are read once, before restoring. A minimised window is restored and a hidden one
    // shown first, so that the raise acts on a window that is on screen.
    const Uint32 flags = SDL_GetWindowFlags(sdl(window));
    if (flags & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(sdl(window));
    if (!(flags & SDL_WINDOW_SHOWN))
        SDL_ShowWindow(sdl(window));
    SDL_RaiseWindow(sdl(window));
}

void Window::setTitle(const std::string& title)
{
    if (window)
        SDL_SetWindowTitle(sdl(window), title.c_str());
}

std::string Window::title() const
{
    return window ? SDL_GetWindowTitle(sdl(window)) : std::string();
}

WindowSize Window::clientSize() const
{
    WindowSize size;
    if (window)
        SDL_GetWindowSize(sdl(window), &size.width, &size.height);
    return size;
}

void Window::setClientSize(int width, int height)
{
    if (window && width > 0 && height > 0)
        SDL_SetWindowSize(sdl(window), width, height);
}

void Window::center()
{
    if (window)
        SDL_SetWindowPosition(sdl(window), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::setPosition(int x, int y)
{
    if (window)
        SDL_SetWindowPosition(sdl(window), x, y);
}

bool Window::isFullScreen() const
{
    return window && (SDL_GetWindowFlags(sdl(window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::setFullScreen(bool fullScreen, int width, int height, int refreshRate)
{
    if (!window)
        return false;
    SDL_Window* w = sdl(window);
    // Going back to a window ignores the size and refresh rate given.
    if (!fullScreen)
        return SDL_SetWindowFullscreen(w, 0) == 0;

    // The pixel format stays 0, which lets SDL take the desktop's; a refresh rate of 0 does the
    // same. A width or height of 0 or less means the present client size.
    SDL_DisplayMode wanted{};
    const WindowSize size = clientSize();
    wanted.w = width > 0 ? width : size.width;
    wanted.h = height > 0 ? height : size.height;
    wanted.refresh_rate = refreshRate;
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(w);
    // The mode is set before the switch so that the switch uses it. When no mode fits, the window
    // keeps the display mode it had and still goes full screen.
    if (display >= 0 && SDL_GetClosestDisplayMode(display, &wanted, &closest))
        SDL_SetWindowDisplayMode(w, &closest);
    // A maximised window would come back maximised from full screen.
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED)
        SDL_RestoreWindow(w);
    return SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) == 0;
}

bool Window::takePending(Event& out)
{
    // Reading and clearing in one step means that a request arriving meanwhile is neither lost nor
    // answered twice. The window is raised at once, while its event queues behind those already
    // pending.
    if (raisePending.exchange(false)) {
        raise();
        Event e;
        e.type = EventType::RaiseRequested;
        pending.push_back(e);
    }
    if (pending.empty())
        return false;
    out = std::move(pending.front());
    pending.pop_front();
    return true;
}

bool Window::pollEvent(Event& out)
{
    for (;;) {
        // Pending events go out before SDL is asked again, so those made from one SDL event stay
        // together and in order.
        if (takePending(out))
            return true;
        SDL_Event e;
        if (!SDL_PollEvent(&e))
            return false;
        // This may add nothing, for instance for another window's event; the loop then goes on
        // until SDL's queue is empty.
        translate(&e);
    }
}

bool Window::waitEvent(Event& out)
{
    for (;;) {
        if (takePending(out))
            return true;
        SDL_Event e;
        // False here means that SDL's wait failed, not that time ran out.
        if (!SDL_WaitEvent(&e))
            return false;
        translate(&e);
    }
}

bool Window::waitEvent(Event& out, int timeoutMs)
{
    // Fixed once, so events that translate to nothing do not restart the wait: with 100 ms and
    // such an event after 30 ms, 70 ms remain.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        if (takePending(out))
            return true;
        const Uint64 now = SDL_GetTicks64();
        // A last poll still picks up what has arrived, which makes a timeout of 0 or less a plain
        // poll.
        if (now >= deadline)
            return pollEvent(out);
        SDL_Event e;
        // The remainder is at least 1 and at most timeoutMs here, so it fits an int.
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now)))
            continue; // timed out or woke without an event: the deadline check decides
        translate(&e);
    }
}

void Window::setMouseCapture(bool capture)
{
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool Window::isMouseInClient() const
{
    // SDL gives the mouse position relative to the window that has mouse focus, so the coordinates
    // mean something here only after this test.
    if (!window || SDL_GetMouseFocus() != sdl(window))
        return false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const WindowSize size = clientSize();
    // Right and bottom edges lie outside, as for a rectangle test on Windows.
    return x >= 0 && y >= 0 && x < size.width && y < size.height;
}

void Window::requestRaise()
{
    // The flag has to be set before the wake event goes out; otherwise the pump could wake, find
    // no request and go back to waiting.
    raisePending.store(true);
    wakePumpForRaise();
}

// Answers whether anything was pushed; the pump loops ignore that and look at pending instead.
// Most cases fill out and share the push at the end, while keys and text push for themselves
// because they can make more than one Event.
bool Window::translate(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // Input with no window (keys released when the focus went away) is ours
    // too; events of other windows (a worker's hidden window) are not.
    auto ours = [this](Uint32 windowID) { return windowID == 0 || windowID == id; };
    Event out;

    // The number is only known at run time, so it cannot be a case of the switch.
    if (e.type == raiseEventType())
        return false; // takePending turns the flag into the event

    switch (e.type) {
    case SDL_QUIT:
        out.type = EventType::Quit;
        break;

    case SDL_WINDOWEVENT:
        // Stricter than for input: a window event has to name this window, and an ID of 0 is not
        // accepted.
        if (e.window.windowID != id)
            return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = EventType::Activate;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys held while the focus leaves would otherwise stay down.
            ResetVirtualKeyStates();
            out.type = EventType::Deactivate;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = EventType::Size;
            out.width = e.window.data1;
            out.height = e.window.data2;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            // These events bring no size with them, so it is read from the window. A restore
            // leaves both flags false.
            out.type = EventType::Size;
            const WindowSize size = clientSize();
            out.width = size.width;
            out.height = size.height;
            out.maximized = e.window.event == SDL_WINDOWEVENT_MAXIMIZED;
            out.minimized = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            out.type = EventType::Paint;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out.type = EventType::Close;
            break;
        default:
            return false;
        }
        break;

    case SDL_MOUSEMOTION:
        if (!ours(e.motion.windowID))
            return false;
        out.type = EventType::MouseMove;
        out.x = e.motion.x;
        out.y = e.motion.y;
        break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!ours(e.button.windowID))
            return false;
        // SDL numbers the clicks of a quick series, so presses 1, 2, 3, 4 become down, double
        // click, down, double click. A release stays a plain up whatever its count.
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Windows reports every second click of a quick series as a double
        // click in place of the button-down.
        const bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
        int vk = 0;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            vk = VK::LButton;
            out.type = dbl ? EventType::LeftButtonDoubleClick : down ? EventType::LeftButtonDown : EventType::LeftButtonUp;
            break;
        case SDL_BUTTON_RIGHT:
            vk = VK::RButton;
            out.type = dbl ? EventType::RightButtonDoubleClick : down ? EventType::RightButtonDown : EventType::RightButtonUp;
            break;
        case SDL_BUTTON_MIDDLE:
            vk = VK::MButton;
            out.type = dbl ? EventType::MiddleButtonDoubleClick : down ? EventType::MiddleButtonDown : EventType::MiddleButtonUp;
            break;
        default:
            return false;
        }
        // Other buttons have returned by now, so vk is set. A double click counts as the button
        // being down.
        SetVirtualKeyState(vk, down);
        out.x = e.button.x;
        out.y = e.button.y;
        break;
    }

    case SDL_MOUSEWHEEL: {
        if (!ours(e.wheel.windowID))
            return false;
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        // One notch is 120 units, as in Windows' wheel messages, and parts of a notch are kept:
        // 0.5 gives 60, and a flipped 1 gives -120.
        out.wheelDelta = static_cast<int>(std::lround(notches * 120.0f));
        if (out.wheelDelta == 0)
            return false; // sideways scrolling only
        out.type = EventType::MouseWheel;
        out.x = e.wheel.mouseX;
        out.y = e.wheel.mouseY;
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (!ours(e.key.windowID))
            return false;
        // The state table is told the left or right key, while the Event carries the generic one.
        // Keys without a virtual key end here and change no state.
        const int sided = SidedVirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        if (sided == 0)
            return false;
        const bool down = e.type == SDL_KEYDOWN;
        SetVirtualKeyState(sided, down);
        const int vk = GenericVirtualKey(sided);
        const Uint16 mod = e.key.keysym.mod;
        // When Alt itself is released its modifier bit may already be gone; the test on vk keeps
        // that release a system key like its press.
        const bool alt = (mod & KMOD_ALT) != 0 || vk == VK::Menu;
        const bool ctrl = (mod & KMOD_CTRL) != 0;
        // As on Windows: Alt (without Ctrl, which would make AltGr) or F10
        // makes a system key, which types no character.
        const bool system = (alt && !ctrl) || vk == VK::F1 + 9;
        out.key = vk;
        out.repeat = down && e.key.repeat != 0;
        if (down)
            out.type = system ? EventType::SysKeyDown : EventType::KeyDown;
        else
            out.type = system ? EventType::SysKeyUp : EventType::KeyUp;
        // Pushed here and not at the end, because the character has to follow its key-down.
        push(out);
        if (down && !system) {
            // Ctrl counts only without Alt, so an AltGr letter makes no control character here and
            // its text event supplies the character. Held keys repeat their character with each
            // repeated key-down.
            if (const unsigned c = controlCharacter(vk, ctrl && !alt))
                push(charEvent(c));
        }
        return true;
    }

    case SDL_TEXTINPUT: {
        if (!ours(e.text.windowID) || altWithoutCtrl())
            return false;
        bool any = false;
        const char* text = e.text.text;
        // nextCodePoint moves i on by at least one byte, so the loop ends even on malformed text.
        // Each character becomes an Event of its own: "ab" gives two.
        for (std::size_t i = 0; text[i] != '\0';) {
            const unsigned cp = nextCodePoint(text, i);
            if (cp < 32 || cp == 127)
                continue; // control characters come from the key-down above
            push(charEvent(cp));
            any = true;
        }
        return any;
    }

    default:
        return false;
    }

    push(out);
    return true;
}

} // namespace Platform
