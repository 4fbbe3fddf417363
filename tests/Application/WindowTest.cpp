// The main window's event handling and size rule, and the application's
// start-up and script functions, on the headless video driver.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/TempFolder.h"
#include "Core/Window.h"
#include "GUI/Widget.h"
#include "Platform/Keys.h"
#include "Platform/Process.h"
#include "Platform/Time.h"
#include "RecordingListener.h"
#include "Support/PlatformEvents.h"
#include "ScriptSetup.h"

namespace {

using Platform::Event;
using Platform::EventType;
using Strings = std::vector<std::string>;

// Records the hooks the frame calls; scripts are registered once per program.
class ProbeApplication : public Core::Application
{
public:
    // No picture or particle lists are left in the test folder at exit.
    ProbeApplication() : Core::Application(nullptr, 1, false, nullptr) { saveFileInfo = false; }

    // Goes through the guarded helper because the test program builds many applications, while
    // LuaInit and the bindings must run once.
    void RegisterScriptInterface() override { EnsureScriptInterface(); }
    // Can stop the application from inside its own start, which lets a test check that no later
    // step of the start runs.
    void LoadingLoop() override
    {
        calls.push_back("LoadingLoop");
        if (stopWhileStarting) {
            EndLoading(); // as the game's loading screen does before it stops
            RequestStop();
        }
    }
    void PushLoadScreen() override { calls.push_back("PushLoadScreen"); }
    void LoadScripts() override { calls.push_back("LoadScripts"); }
    void Draw() override { calls.push_back("Draw"); }
    // Unlike the other recording hooks, this one goes on to the base class, so the application's
    // real state still follows the window.
    void SetInactive(bool inactive_) override
    {
        calls.push_back(inactive_ ? "SetInactive true" : "SetInactive false");
        Core::Application::SetInactive(inactive_);
    }
    void OnWindowModeSwitched() override { calls.push_back("OnWindowModeSwitched"); }
    // Clearing pendingModeSwitch is how the program tells the engine that it has dealt with the
    // switch itself; the window then keeps its mode. The application must own a window before
    // answersModeSwitch is set, since the pointer is used unchecked.
    void SetFullScreen(bool toFullScreen) override
    {
        calls.push_back(toFullScreen ? "SetFullScreen true" : "SetFullScreen false");
        if (answersModeSwitch)
            window->pendingModeSwitch = false;
    }
    // Sets the flag directly, so that a test of stopping can begin with a running application
    // without going through Start or Run.
    void markRunning() { running = true; }
    void adoptWindow(std::unique_ptr<Core::Window> w) { window = std::move(w); }
    using Core::Application::applyPendingModeSwitch;

    // Answers a mode switch itself, as a screensaver does by ending.
    bool answersModeSwitch = false;

    bool stopWhileStarting = false;
    Strings calls;
};

// Hands events to a real window one at a time and reads their effects from the listener's log, the
// application's recorded calls, the input state and the message queue. The window is built on app,
// so app is declared first and destroyed last.
class WindowEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureScriptInterface();
        app.EndLoading();
        app.markRunning();
        window = std::make_unique<Core::Window>(app, true, "test", "TestWindowClass");
        ASSERT_TRUE(window->isOpen());
        // The input state and the message queue are global, so they are emptied before the test's
        // events arrive; otherwise leftovers of an earlier test could show up in the checks.
        Core::inputState.reset();
        Core::inputState.setListener(&screen);
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        // The listener is a member of this fixture and dies with it, so the global input state
        // must let go of it here.
        Core::inputState.setListener(nullptr);
        Core::inputState.reset();
        Core::messageManager.ClearAll();
    }

    ProbeApplication app;
    std::unique_ptr<Core::Window> window;
    RecordingListener screen;
};

TEST_F(WindowEventsTest, KeyDownRunsItsScriptThenGivesTheNegatedCode)
{
    // The counter starts as nil and is read after a key down, a character and a key up, so a value
    // of 1 shows that the three events together ran the script once.
    app.keyScripts['A'] = "keyHits = (keyHits or 0) + 1 keySeenBeforeWidgets = true";
    window->HandleMessage(KeyEvent(EventType::KeyDown, 'A'));
    window->HandleMessage(CharEvent('a'));
    window->HandleMessage(KeyEvent(EventType::KeyUp, 'A'));
    EXPECT_EQ(LuaNumber("keyHits"), 1.0);
    // The sign tells the two kinds apart: the key 'A' going down arrives as -65, the typed 'a' as
    // 97. The key up adds no entry.
    EXPECT_EQ(screen.log, (Strings{"key -65", "key 97"}));
    EXPECT_FALSE(Core::inputState.IsKeyDown('A'));
}

TEST_F(WindowEventsTest, KeysFrom91OnHaveNoScriptButStillReachWidgets)
{
    // F1 has code 112, beyond the script table's last slot of 90, so the window must pass it on
    // without looking up a script.
    window->HandleMessage(KeyEvent(EventType::KeyDown, Platform::VK::F1));
    EXPECT_TRUE(Core::inputState.IsKeyDown(Platform::VK::F1));
    EXPECT_EQ(screen.log, (Strings{"key -112"}));
}

TEST_F(WindowEventsTest, EscapeGivesKeyDownThenCharacterAndOneMessage)
{
    window->HandleMessage(KeyEvent(EventType::KeyDown, 27));
    window->HandleMessage(CharEvent(27));
    EXPECT_EQ(screen.log, (Strings{"key -27", "key 27"}));
    // An ASSERT, so that popMessage below is not reached with an empty queue.
    ASSERT_EQ(Core::messageManager.mainQueueSize(), 1u);
    EXPECT_EQ(Core::messageManager.popMessage().getPublisher(), "Escape");
}

// The character of the key that answered the game's message box comes
// after the box has gone: it is dropped, once, unless a key went down
// before it or another character came first.
TEST_F(WindowEventsTest, TheCharacterOfTheKeyThatAnsweredTheBoxIsDroppedOnce)
{
    window->DropNextCharacter(13);
    window->HandleMessage(CharEvent(13));
    EXPECT_TRUE(screen.log.empty());
    EXPECT_EQ(Core::messageManager.mainQueueSize(), 0u) << "no Enter for the game";
    window->HandleMessage(CharEvent(13));
    EXPECT_EQ(screen.log, (Strings{"key 13"}));

    screen.log.clear();
    window->DropNextCharacter(27);
    window->HandleMessage(KeyEvent(EventType::KeyDown, 27));
    window->HandleMessage(CharEvent(27));
    EXPECT_EQ(screen.log, (Strings{"key -27", "key 27"}));

    screen.log.clear();
    window->DropNextCharacter(' ');
    window->HandleMessage(CharEvent('a'));
    window->HandleMessage(CharEvent(' '));
    EXPECT_EQ(screen.log, (Strings{"key 97", "key 32"}));
}

TEST_F(WindowEventsTest, AltEnterAsksForAModeSwitchAndOtherSystemKeysDoNothing)
{
    window->HandleMessage(KeyEvent(EventType::SysKeyDown, Platform::VK::Menu));
    window->HandleMessage(KeyEvent(EventType::SysKeyDown, Platform::VK::F1 + 9)); // F10
    EXPECT_FALSE(window->pendingModeSwitch);
    EXPECT_TRUE(app.isRunning());
    window->HandleMessage(KeyEvent(EventType::SysKeyDown, Platform::VK::Return));
    // The event only raises this flag; the switch itself is left to applyPendingModeSwitch.
    EXPECT_TRUE(window->pendingModeSwitch);
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(WindowEventsTest, AltF4AndClosingTheWindowBothStop)
{
    // Function key codes follow one another, so F1 + 3 is F4.
    window->HandleMessage(KeyEvent(EventType::SysKeyDown, Platform::VK::F1 + 3));
    EXPECT_FALSE(app.isRunning());
    // Set running again, so that the Close event is judged by itself and not by the stop that
    // Alt+F4 left behind.
    app.markRunning();
    Event close;
    close.type = EventType::Close;
    window->HandleMessage(close);
    EXPECT_FALSE(app.isRunning());
}

TEST_F(WindowEventsTest, DeactivationFreezesInputAndForgetsTheButton)
{
    // The release of this press arrives while the window is inactive and is dropped. Deactivation
    // must therefore forget the button, or it would still count as held once the window is active
    // again.
    window->HandleMessage(MouseEvent(EventType::LeftButtonDown, 10, 10));
    EXPECT_TRUE(Core::inputState.IsLeftButtonDown());
    Event off;
    off.type = EventType::Deactivate;
    window->HandleMessage(off);
    window->HandleMessage(MouseEvent(EventType::LeftButtonUp, 10, 10)); // dropped
    Event paint;
    paint.type = EventType::Paint;
    window->HandleMessage(paint);
    Event on;
    on.type = EventType::Activate;
    window->HandleMessage(on);
    window->HandleMessage(paint); // active: the loop draws, not the paint

    // Two Paint events were sent, but only the first, which came while inactive, leaves a Draw.
    EXPECT_EQ(app.calls, (Strings{"SetInactive true", "Draw", "SetInactive false"}));
    EXPECT_FALSE(Core::inputState.IsLeftButtonDown());
    screen.log.clear();
    window->HandleMessage(MouseEvent(EventType::LeftButtonDown, 10, 10));
    // A press makes two entries and the press itself is the second. The size is asserted first
    // because the next line indexes the log, and only the start of the text is compared, which
    // leaves the coordinates out of this test.
    ASSERT_EQ(screen.log.size(), 2u);
    EXPECT_EQ(screen.log[1].substr(0, 5), "down ");
}

TEST_F(WindowEventsTest, SwitchingToTheCurrentModeDoesNothing)
{
    ASSERT_EQ(window->isWindowed(), 1);
    // The argument is in isWindowed's terms: 1 asks for the windowed mode, which the window
    // already has.
    window->SetFullscreen(1);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_FALSE(app.fullScreen);
}

TEST_F(WindowEventsTest, AModeSwitchTellsTheProgramFirstAndOneThatAnswersItKeepsTheMode)
{
    // applyPendingModeSwitch works on the window the application owns, so ownership moves to app.
    // The raw pointer is taken first because the fixture's own pointer is empty after the move.
    Core::Window* w = window.get();
    app.adoptWindow(std::move(window));
    struct Case
    {
        bool answers;
        int windowedAfter;
        Strings calls;
    };
    // The order of the rows matters: the answered switch leaves the window windowed, which is the
    // state the second row starts from. SetFullScreen is called in both, while
    // OnWindowModeSwitched follows only when the engine makes the change.
    const Case cases[] = {
        {true, 1, {"SetFullScreen true"}},
        {false, 0, {"SetFullScreen true", "OnWindowModeSwitched"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers ? "answered by the program" : "switched by the engine");
        app.calls.clear();
        app.answersModeSwitch = c.answers;
        w->pendingModeSwitch = true;
        GlobalLogCapture log; // a headless display may refuse the full screen
        app.applyPendingModeSwitch();
        EXPECT_EQ(app.calls, c.calls);
        EXPECT_EQ(w->isWindowed(), c.windowedAfter);
        EXPECT_FALSE(w->pendingModeSwitch);
    }
    app.calls.clear();
    app.applyPendingModeSwitch();
    EXPECT_TRUE(app.calls.empty()) << "nothing pending, nothing asked";
}

TEST(WindowSizeTest, WindowedSizeKeepsItsAspectInsideTheWorkArea)
{
    struct Case {
        float dpi;
        IRect work;
        int w, h;
    };
    // The 1024 x 768 size is multiplied by the DPI factor, then shrunk by the tighter side if it
    // does not fit. At 1.25 it becomes 1280 x 960, which fits. A height of 700 gives a width of
    // 1024 * 700 / 768 = 933, and a width of 800 gives a height of 768 * 800 / 1024 = 600. An
    // empty work area sets no limit.
    const Case cases[] = {
        {1.0f, IRect(0, 0, 1920, 1040), 1024, 768},
        {1.25f, IRect(0, 0, 1920, 1040), 1280, 960},
        {1.0f, IRect(0, 0, 1280, 700), 933, 700},   // height limits
        {1.0f, IRect(0, 0, 800, 1000), 800, 600},   // width limits
        {1.0f, IRect(0, 0, 0, 0), 1024, 768},       // no display known
    };
    for (const Case& c : cases) {
        const Platform::WindowSize s = Core::ComputeWindowSize(true, 1024, 768, c.dpi, c.work, {1, 1});
        EXPECT_EQ(s.width, c.w) << c.work.width << "x" << c.work.height;
        EXPECT_EQ(s.height, c.h) << c.work.width << "x" << c.work.height;
    }
    // Full screen takes the display's size from the last argument; the tiny work area is there to
    // show that it plays no part.
    const Platform::WindowSize full = Core::ComputeWindowSize(false, 1024, 768, 1.0f, IRect(0, 0, 10, 10), {1920, 1080});
    EXPECT_EQ(full.width, 1920);
    EXPECT_EQ(full.height, 1080);
}

TEST(ApplicationStartTest, StopDuringTheFirstStepEndsTheStartAndRunReturnsAtOnce)
{
    GlobalLogCapture log;
    ProbeApplication app;
    app.stopWhileStarting = true;
    app.Start(false);
    // LoadingLoop asked for the stop, so neither PushLoadScreen nor LoadScripts may follow it.
    EXPECT_EQ(app.calls, (Strings{"LoadingLoop"}));
    EXPECT_FALSE(app.isRunning());
    EXPECT_FALSE(app.isStarting());
    app.Run(); // returns at once: nothing runs
    app.Shutdown();

    const std::string text = log.logged();
    const std::size_t start = text.find("Color = Green Face = Verdana>Application start!");
    const std::size_t info = text.find("Color = Blue Face = Verdana>System information");
    const std::size_t shutdown = text.find("Color = DarkBlue Face = Verdana>Application shutdown!");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(info, std::string::npos);
    ASSERT_NE(shutdown, std::string::npos);
    // Positions in the one captured text stand for the order of writing: start, system
    // information, shut-down.
    EXPECT_LT(start, info);
    EXPECT_LT(info, shutdown);
    EXPECT_NE(text.find("K total, "), std::string::npos);
    // The drawing device's own names follow, in this system's words.
    const std::size_t driver = text.find(">Render driver: ");
    ASSERT_NE(driver, std::string::npos);
    EXPECT_LT(info, driver);
    EXPECT_EQ(text.find("D3D"), std::string::npos);
}

// The scripts name no application, yet their effects are read from app, so the bindings must act
// on the application this fixture has just constructed.
class ScriptFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureScriptInterface(); }
    ProbeApplication app;
};

TEST_F(ScriptFunctionsTest, NumericHelpers)
{
    struct Case {
        const char* expression;
        double value;
    };
    // getPeriod gives the remainder with the sign of its first argument: 7.5 less three times 2 is
    // 1.5, and -7.5 gives -1.5. A period of 0 gives 0. lerp holds its factor between 0 and 1, so
    // 0.25 of the way from 2 to 4 is 2.5, while -1 and 3 give the two ends.
    const Case cases[] = {
        {"getPeriod(7.5, 2)", 1.5}, {"getPeriod(-7.5, 2)", -1.5}, {"getPeriod(5, 0)", 0.0},
        {"lerp(2, 4, 0.25)", 2.5},  {"lerp(2, 4, -1)", 2.0},      {"lerp(2, 4, 3)", 4.0},
        {"DebugMode() and 1 or 0", 0.0},
    };
    for (const Case& c : cases) {
        // The value travels through a Lua global that LuaNumber reads as a number, which is why
        // the table turns DebugMode's answer into 1 or 0.
        Core::DoString(std::string("result = ") + c.expression);
        EXPECT_DOUBLE_EQ(LuaNumber("result"), c.value) << c.expression;
    }
}

TEST_F(ScriptFunctionsTest, SetMaxFpsTakesOnlyPositiveLimits)
{
    app.maxFps = 100;
    Core::DoString("SetMaxFps(0) SetMaxFps(-5)");
    EXPECT_EQ(app.maxFps, 100);
    Core::DoString("SetMaxFps(60)");
    EXPECT_EQ(app.maxFps, 60);
    Core::DoString("SetCustomCursor(true)");
    EXPECT_TRUE(app.customCursor);
}

TEST_F(ScriptFunctionsTest, StopApplicationEndsTheLoop)
{
    app.EndLoading();
    app.markRunning();
    Core::DoString("StopApplication()");
    EXPECT_FALSE(app.isRunning());
}

TEST_F(ScriptFunctionsTest, KernelIsTheControllerManager)
{
    Core::DoString("kernelKind = type(kernel.addController)");
    EXPECT_FALSE(LuaIsNil("kernelKind"));
}

// A widget that keeps a texture of the manager, as a bone's picture or a
// results effect does, and notes at its deletion whether the manager still
// holds that very texture.
class TextureKeeper : public GUI::Widget
{
public:
    TextureKeeper(Render::Texture* texture_, bool& heldAtDeletion_)
        : GUI::Widget("Keeper"), texture(texture_), heldAtDeletion(heldAtDeletion_)
    {
    }
    ~TextureKeeper() override
    {
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        // Comparing the pointer as well as the name rules out another texture made later under the
        // same name.
        heldAtDeletion = resources.textureMap().Contains("kept-picture") &&
                         resources.textureMap().Get("kept-picture") == texture;
    }

    Render::Texture* texture;
    // Refers to a variable of the test, because the widget is already gone when the answer is
    // read. That variable must outlive the widget.
    bool& heldAtDeletion;
};

TEST(ApplicationShutdownTest, AKeptTextureStaysTheSameUntilTheLayersAreGoneAtTheShutDown)
{
    GlobalLogCapture log;
    ProbeApplication app;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    std::string description = R"(<Resources><Textures group="KeptPictures" upload="false">
        <texture id="kept-picture" path="kept-picture.png"/></Textures></Resources>)";
    // LoadDescriptionText takes a writable buffer, so the second reading gets a copy of its own
    // that the first cannot have altered.
    std::string again = description;
    resources.LoadDescriptionText(&description[0]);
    Render::Texture* kept = resources.GetTexture("kept-picture");
    ASSERT_NE(kept, nullptr);

    // Groups going off the device and on again, and the description read
    // again, leave the keeper's pointer the manager's own texture.
    resources.UploadGroup("KeptPictures");
    resources.ReleaseGroup("KeptPictures");
    resources.LoadDescriptionText(&again[0]);
    EXPECT_EQ(resources.GetTexture("kept-picture"), kept);

    bool heldAtDeletion = false;
    // The test deletes neither the layer nor its widget. Their removal during Shutdown runs the
    // widget's destructor, which sets the flag checked below.
    auto* layer = new Layer("Keepers");
    layer->addWidget(new TextureKeeper(kept, heldAtDeletion));
    Core::guiManager.addLayer(layer);
    Core::screen.pushLayer("Keepers");

    app.Shutdown();
    EXPECT_TRUE(heldAtDeletion) << "the widget went before the textures";
    EXPECT_FALSE(Core::guiManager.hasLayer("Keepers"));
    // The entry stays in the map and only its resource is gone, so at() still finds it.
    EXPECT_EQ(resources.textureMap().entries().at("kept-picture").resource, nullptr);
}

// A desktop opener started before the shut-down and ending after it: its
// watch says nothing, since what it would call (the log, the player's
// notices) may be gone by then. One started after it is heard as before,
// and shows when the first has ended too.
TEST(ApplicationShutdownTest, AWatchedProgramThatEndsAfterTheShutDownCallsNothing)
{
    GlobalLogCapture log;
    TempFolder folder;
    // With -c, the shell takes the argument after the script as $0, here the path of a file that
    // does not exist yet. Each process polls for it every 0.02 seconds, so both stay alive until
    // the test creates it.
    const std::vector<std::string> untilGo = {"-c", "while [ ! -e \"$0\" ]; do sleep 0.02; done; exit 3",
                                              folder.file("go")};
    // Each callback holds a share of its flag, so a late call cannot write to a dead variable, and
    // the atomic lets that call come from another thread.
    const auto before = std::make_shared<std::atomic<bool>>(false);
    const auto after = std::make_shared<std::atomic<bool>>(false);
    ProbeApplication app;
    ASSERT_TRUE(Platform::StartProcessWatched("/bin/sh", untilGo, "",
                                              [before](const Platform::ProcessEnd&) { *before = true; }));
    app.Shutdown();
    ASSERT_TRUE(Platform::StartProcessWatched("/bin/sh", untilGo, "",
                                              [after](const Platform::ProcessEnd&) { *after = true; }));
    std::ofstream(folder.file("go")) << "go";
    // Waits up to 500 times 10 ms, about five seconds, for the second process to be heard.
    for (int i = 0; i < 500 && !*after; ++i)
        Platform::SleepMs(10);
    ASSERT_TRUE(*after);
    // The first process ends on the same file, so a little more time lets an unwanted call show
    // before its flag is checked.
    Platform::SleepMs(300);
    EXPECT_FALSE(*before);
}

} // namespace
