/*
 * Feeds hand-built SDL events to the window's event pump and checks the translated events that
 * come out. The fixture opens a small window without OpenGL, empties the queue and resets the key
 * states; a test then pushes events with the helpers and collects the results with take(), which
 * polls until nothing more is reported. The SDL queue and the virtual key states belong to the
 * process and not to a window, so leftovers of one test could reach the next. Key states are read
 * after take(), once the pushed events have been handled. The last tests open windows of their
 * own.
 */
#include "Platform/Keys.h"
#include "Platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Platform::Event;
using Platform::EventType;

namespace {

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::WindowDesc desc;
        desc.title = "Events";
        desc.width = 320;
        desc.height = 200;
        desc.openGL = false;
        window = std::make_unique<Platform::Window>(desc);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the window
        // without checking it again.
        ASSERT_TRUE(window->isOpen()) << window->error();
        // Opening a window can queue events of its own, which would upset the exact counts the
        // tests expect. The key states are reset afterwards, so that nothing handled while
        // draining stays in them.
        drain();
        Platform::ResetVirtualKeyStates();
    }

    void drain()
    {
        Event e;
        while (window->pollEvent(e)) {
        }
    }

    // Everything the pump makes of the events pushed so far.
    std::vector<Event> take()
    {
        std::vector<Event> out;
        Event e;
        // The number of results need not match the number of pushes: a key press can give two
        // events (KeyDown and Char), and an event for another window gives none.
        while (window->pollEvent(e))
            out.push_back(e);
        return out;
    }

    // The window id is a parameter here, unlike in the other helpers, so that a test can also
    // address a window that is not the fixture's. data1 and data2 carry the width and height of a
    // size change and stay 0 otherwise.
    void pushWindowEvent(Uint8 what, unsigned windowId, int data1 = 0, int data2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        // SDL copies the event into its queue, so the local may go out of scope before the pump
        // runs.
        SDL_PushEvent(&e);
    }

    // The modifiers travel in the event itself; SDL's own modifier state is not touched. Key and
    // scancode are both given by the caller, so no keyboard layout takes part.
    void pushKey(bool down, SDL_Keycode key, SDL_Scancode scan, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scan;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    // clicks is SDL's running count within a series of quick clicks, 1 for the first. The position
    // is taken as given and may be negative.
    void pushButton(bool down, Uint8 button, Uint8 clicks, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->windowId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    void pushText(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window->windowId();
        // The event holds a fixed array, and a longer string would be cut to fit with its
        // terminator. The longest text pushed here has 10 bytes.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        SDL_PushEvent(&e);
    }

    // gtest builds a new fixture object for each test, so the window is closed again before the
    // next test opens its own.
    std::unique_ptr<Platform::Window> window;
};

// Each change must show in its getter at once: no events are pumped between the setter and the
// check.
TEST_F(WindowEvents, CreatedWithTitleAndClientSize)
{
    EXPECT_EQ(window->title(), "Events");
    EXPECT_EQ(window->clientSize().width, 320);
    EXPECT_EQ(window->clientSize().height, 200);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isFullScreen());

    window->setTitle("Renamed");
    EXPECT_EQ(window->title(), "Renamed");
    window->setClientSize(400, 300);
    EXPECT_EQ(window->clientSize().width, 400);
    EXPECT_EQ(window->clientSize().height, 300);
    window->hide();
    EXPECT_FALSE(window->isVisible());
    window->raise(); // brings a hidden window back
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowEvents, QuitCloseActivationAndSizeArriveTranslated)
{
    SDL_Event quit{};
    // A quit belongs to no window and carries no id, so it must get through even though events are
    // sorted by window id.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE, window->windowId());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, window->windowId());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window->windowId());
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, window->windowId(), 640, 480);
    pushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED, window->windowId());
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED, window->windowId());
    // Another window's close (a worker's hidden window) is not ours.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE, window->windowId() + 1000);

    const auto events = take();
    // Eight events were pushed and seven come out, in the order pushed; the indices below rely on
    // that order. The close for the other id is the one dropped.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, EventType::Quit);
    EXPECT_EQ(events[1].type, EventType::Close);
    EXPECT_EQ(events[2].type, EventType::Activate);
    EXPECT_EQ(events[3].type, EventType::Deactivate);
    EXPECT_EQ(events[4].type, EventType::Size);
    EXPECT_EQ(events[4].width, 640);
    EXPECT_EQ(events[4].height, 480);
    EXPECT_FALSE(events[4].maximized);
    // SDL tells of maximizing in an event of its own; it arrives as a second Size with the flag
    // set, while the plain size change before it has the flag clear.
    EXPECT_EQ(events[5].type, EventType::Size);
    EXPECT_TRUE(events[5].maximized);
    EXPECT_EQ(events[6].type, EventType::Paint);
}

// Even click counts are double clicks and odd ones plain presses, so a third quick click starts
// over as LeftButtonDown and a fourth is a double click again.
TEST_F(WindowEvents, EverySecondClickOfASeriesIsADoubleClick)
{
    struct Case {
        Uint8 button;
        Uint8 clicks;
        EventType expected;
    };
    const Case cases[] = {
        {SDL_BUTTON_LEFT, 1, EventType::LeftButtonDown},
        {SDL_BUTTON_LEFT, 2, EventType::LeftButtonDoubleClick},
        {SDL_BUTTON_LEFT, 3, EventType::LeftButtonDown},
        {SDL_BUTTON_LEFT, 4, EventType::LeftButtonDoubleClick},
        {SDL_BUTTON_RIGHT, 1, EventType::RightButtonDown},
        {SDL_BUTTON_RIGHT, 2, EventType::RightButtonDoubleClick},
        {SDL_BUTTON_MIDDLE, 1, EventType::MiddleButtonDown},
        {SDL_BUTTON_MIDDLE, 2, EventType::MiddleButtonDoubleClick},
    };
    for (const Case& c : cases) {
        pushButton(true, c.button, c.clicks, 17, -5);
        const auto events = take();
        // The double click replaces the press event and does not follow it, so each push gives
        // exactly one event.
        ASSERT_EQ(events.size(), 1u) << int(c.button) << "/" << int(c.clicks);
        EXPECT_EQ(events[0].type, c.expected) << int(c.button) << "/" << int(c.clicks);
        EXPECT_EQ(events[0].x, 17);
        EXPECT_EQ(events[0].y, -5); // captured mice report outside the client area
    }
}

TEST_F(WindowEvents, ButtonsAndMotionFollowTheMouse)
{
    using Platform::VK::LButton;
    using Platform::VK::RButton;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window->windowId();
    motion.motion.x = 100;
    motion.motion.y = 50;
    SDL_PushEvent(&motion);
    pushButton(true, SDL_BUTTON_LEFT, 1, 100, 50);
    auto events = take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::MouseMove);
    EXPECT_EQ(events[0].x, 100);
    EXPECT_EQ(events[0].y, 50);
    // Mouse buttons share the virtual key states with the keyboard, and the press set this one
    // while take() ran.
    EXPECT_TRUE(Platform::IsVirtualKeyDown(LButton));
    EXPECT_FALSE(Platform::IsVirtualKeyDown(RButton));

    pushButton(false, SDL_BUTTON_LEFT, 1, 101, 51);
    // The right button was never pressed here; its release is reported all the same.
    pushButton(false, SDL_BUTTON_RIGHT, 1, 101, 51);
    events = take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::LeftButtonUp);
    EXPECT_EQ(events[1].type, EventType::RightButtonUp);
    EXPECT_FALSE(Platform::IsVirtualKeyDown(LButton));
}

// The delta is preciseY times 120, with the sign turned round for a flipped wheel: -2.0 gives
// -240, and 1.0 flipped gives -120.
TEST_F(WindowEvents, WheelDeltaIsInUnitsOf120)
{
    struct Case {
        float preciseY;
        Uint32 direction;
        int delta;
    };
    const Case cases[] = {
        {1.0f, SDL_MOUSEWHEEL_NORMAL, 120},
        {-2.0f, SDL_MOUSEWHEEL_NORMAL, -240},
        {0.5f, SDL_MOUSEWHEEL_NORMAL, 60},
        {1.0f, SDL_MOUSEWHEEL_FLIPPED, -120},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = window->windowId();
        // The cast turns 0.5 into 0, so the 60 expected for that row can come only from preciseY.
        e.wheel.y = static_cast<Sint32>(c.preciseY);
        e.wheel.preciseY = c.preciseY;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 7;
        e.wheel.mouseY = 9;
        SDL_PushEvent(&e);
        const auto events = take();
        ASSERT_EQ(events.size(), 1u) << c.preciseY;
        EXPECT_EQ(events[0].type, EventType::MouseWheel);
        EXPECT_EQ(events[0].wheelDelta, c.delta) << c.preciseY;
        EXPECT_EQ(events[0].x, 7);
        EXPECT_EQ(events[0].y, 9);
    }

    // Sideways scrolling alone is no wheel event.
    SDL_Event sideways{};
    sideways.type = SDL_MOUSEWHEEL;
    sideways.wheel.windowID = window->windowId();
    sideways.wheel.x = 1;
    sideways.wheel.preciseX = 1.0f;
    SDL_PushEvent(&sideways);
    EXPECT_TRUE(take().empty());
}

// Each row: one key going down; what the pump must report.
TEST_F(WindowEvents, KeyDownGivesTheKeyAndTheCharactersWindowsWouldType)
{
    // SDL sends no text event for keys such as Escape, Enter or Tab, so the pump has to make their
    // Char itself. Ctrl+C gives 3, the letter's code 67 less 64. PlainA has 0 because its
    // character would come with a text event, which is not pushed here.
    struct Case {
        const char* name;
        SDL_Keycode key;
        SDL_Scancode scan;
        Uint16 mod;
        EventType type;
        int vk;
        unsigned character; // 0: no Char event follows
    };
    // Alt makes a key a system key without a Char, as do F10 and Alt alone. Right Alt together
    // with left Ctrl is AltGr, which types characters on many layouts, so that row stays an
    // ordinary KeyDown.
    const Case cases[] = {
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, EventType::KeyDown, 27, 27},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, EventType::KeyDown, 13, 13},
        {"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, EventType::KeyDown, 13, 13},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, EventType::KeyDown, 8, 8},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, EventType::KeyDown, 9, 9},
        {"CtrlC", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, EventType::KeyDown, 67, 3},
        {"PlainA", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, EventType::KeyDown, 65, 0},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, EventType::KeyDown, 37, 0},
        {"AltF4", SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, EventType::SysKeyDown, 115, 0},
        {"AltEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, EventType::SysKeyDown, 13, 0},
        {"AltAlone", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, EventType::SysKeyDown, 18, 0},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, EventType::SysKeyDown, 121, 0},
        {"AltGrIsNoSystemKey", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL, EventType::KeyDown, 81, 0},
        {"ShiftIsGeneric", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_NONE, EventType::KeyDown, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pushKey(true, c.key, c.scan, c.mod);
        // Releasing the key in the same round also keeps the AltAlone row from leaving Alt down
        // for the rows after it.
        pushKey(false, c.key, c.scan, c.mod);
        const auto events = take();
        // The Char comes between the press and the release, so the release is last whether there
        // are two events or three.
        ASSERT_EQ(events.size(), c.character ? 3u : 2u);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_EQ(events[0].key, c.vk);
        EXPECT_FALSE(events[0].repeat);
        if (c.character) {
            EXPECT_EQ(events[1].type, EventType::Char);
            EXPECT_EQ(events[1].codePoint, c.character);
            // Every character in the table is below 128, so its UTF-8 form is that single byte.
            EXPECT_EQ(events[1].text, std::string(1, char(c.character)));
        }
        const Event& up = events.back();
        EXPECT_EQ(up.type, c.type == EventType::SysKeyDown ? EventType::SysKeyUp : EventType::KeyUp);
        EXPECT_EQ(up.key, c.vk);
    }
}

TEST_F(WindowEvents, KeyStateFollowsDownUpAndFocusLoss)
{
    using namespace Platform;
    pushKey(true, SDLK_a, SDL_SCANCODE_A);
    // A repeat is still reported as an event of its own, told apart only by its flag.
    pushKey(true, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, true);
    pushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    auto events = take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[1].repeat);
    EXPECT_TRUE(IsVirtualKeyDown(65));
    // One press of the left Shift sets two states, the generic key and the sided one.
    EXPECT_TRUE(IsVirtualKeyDown(VK::Shift));
    EXPECT_TRUE(IsVirtualKeyDown(VK::LShift));

    pushKey(false, SDLK_a, SDL_SCANCODE_A);
    // The events are of no interest here; the call is needed because the key states change only
    // when the pump handles the release.
    take();
    EXPECT_FALSE(IsVirtualKeyDown(65));
    EXPECT_TRUE(IsVirtualKeyDown(VK::Shift));

    // Keys let go in another window would otherwise stay down for good.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window->windowId());
    take();
    EXPECT_FALSE(IsVirtualKeyDown(VK::Shift));
}

TEST_F(WindowEvents, TextArrivesOneCharacterPerEventAsUtf8)
{
    pushText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x8E"); // a, e acute, euro, an apple
    const auto events = take();
    ASSERT_EQ(events.size(), 4u);
    // The euro's bytes E2 82 AC carry the bits 2, 02 and 2C: 0x2000 + 0x80 + 0x2C = 0x20AC. The
    // last code is above 0xFFFF and must still come as one event, not as two surrogates.
    const unsigned codes[] = {0x61, 0xE9, 0x20AC, 0x1F34E};
    const char* texts[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8D\x8E"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].type, EventType::Char);
        EXPECT_EQ(events[i].codePoint, codes[i]);
        EXPECT_EQ(events[i].text, texts[i]);
    }

    // A broken sequence is one replacement character, not a crash or a
    // run of garbage.
    pushText("\xE2\x82");
    // These are the euro's first two bytes without the third: two bytes, but one event.
    const auto broken = take();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].codePoint, 0xFFFDu);
}

// A text event carries no modifiers, so the pump must know from the key press before it that Alt
// is down. Only that press is reported.
TEST_F(WindowEvents, AltHeldTypesNoText)
{
    pushKey(true, SDLK_LALT, SDL_SCANCODE_LALT);
    pushText("x");
    const auto events = take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::SysKeyDown);
}

TEST_F(WindowEvents, RaiseRequestFromAnotherThreadWakesABlockingWait)
{
    // Hidden first, so that being visible at the end shows the request itself brought the window
    // back.
    window->hide();
    std::thread other([] {
        // The delay gives the main thread time to enter waitEvent, so that the request has a wait
        // to interrupt.
        SDL_Delay(30);
        Platform::Window::requestRaise();
    });
    Event e;
    const bool got = window->waitEvent(e, 5000);
    // Joined before the assertion: a failed ASSERT returns from the test, and destroying a thread
    // that is still joinable ends the program.
    other.join();
    ASSERT_TRUE(got);
    EXPECT_EQ(e.type, EventType::RaiseRequested);
    EXPECT_TRUE(window->isVisible());
    // One request, one event.
    for (const Event& later : take())
        EXPECT_NE(later.type, EventType::RaiseRequested);
}

TEST_F(WindowEvents, WaitWithTimeoutReturnsFalseWhenNothingCame)
{
    Event e;
    const Uint64 start = SDL_GetTicks64();
    EXPECT_FALSE(window->waitEvent(e, 40));
    // The bound lies 5 ms under the timeout, so a wait that ends slightly early by this clock
    // still passes.
    EXPECT_GE(SDL_GetTicks64() - start, 35u);
}

// A plain TEST, because the fixture would already have a window open and its drain() would swallow
// the request.
TEST(WindowRaise, RequestBeforeTheWindowExistsIsKept)
{
    Platform::Window::requestRaise();
    Platform::WindowDesc desc;
    desc.title = "Late";
    desc.width = 64;
    desc.height = 64;
    desc.openGL = false;
    Platform::Window window(desc);
    ASSERT_TRUE(window.isOpen()) << window.error();
    bool raised = false;
    Event e;
    // The window's own opening events may come before or after the request, so the queue is read
    // to its end and the flag stays set once found.
    while (window.pollEvent(e))
        raised = raised || e.type == EventType::RaiseRequested;
    EXPECT_TRUE(raised);
}

} // namespace

namespace {

TEST(WindowMode, FullScreenAndBackKeepsTheClientSize)
{
    Platform::WindowDesc desc;
    desc.title = "Mode";
    desc.width = 200;
    desc.height = 150;
    desc.openGL = false;
    Platform::Window window(desc);
    ASSERT_TRUE(window.isOpen()) << window.error();
    // A driver that refuses full screen skips the test instead of failing it.
    if (!window.setFullScreen(true))
        GTEST_SKIP() << "this video driver has no full-screen mode";
    EXPECT_TRUE(window.isFullScreen());
    ASSERT_TRUE(window.setFullScreen(false));
    EXPECT_FALSE(window.isFullScreen());
    // The size must be the 200 x 150 from before the switch, not what the window had while it
    // filled the screen.
    EXPECT_EQ(window.clientSize().width, 200);
    EXPECT_EQ(window.clientSize().height, 150);
}

} // namespace
