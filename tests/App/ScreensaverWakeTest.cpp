// The screensaver's wake-up: in screensaver mode, once the start has
// loaded, the user's first key, press, wheel turn or real move of the mouse
// ends the program; a still or barely moved mouse does not, nor anything
// outside screensaver mode or while loading, and all input still reaches the
// screen. Then the demo's own screensaver, brought up by "start_ss.lua" from
// the load screen as the game starts it, ended through the input state as
// the window hands it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../Application/RecordingListener.h"
#include "App/MyApplication.h"
#include "App/ScreensaverWake.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "DemoGame.h"
#include "GameFixture.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// The game's application, told that its loop runs.
class RunningGame : public MyApplication
{
public:
    explicit RunningGame(void* instance = nullptr, int showCommand = 1, bool fullScreen = false)
        : MyApplication(instance, showCommand, fullScreen)
    {
        saveFileInfo = false;
    }
    void markRunning() { running = true; }
};

using Input = std::function<void(ScreensaverWake&)>;

struct WakeCase
{
    const char* what;
    Input input;
    bool ends;
};

TEST(ScreensaverWake, TheFirstKeyPressWheelOrRealMoveEndsTheScreensaverAndAllInputReachesTheScreen)
{
    const IPoint rest(500, 400);
    const WakeCase cases[] = {
        {"a key going down", [](ScreensaverWake& w) { w.KeyPress(-71); }, true},
        {"a character", [](ScreensaverWake& w) { w.KeyPress('g'); }, true},
        {"a press", [&](ScreensaverWake& w) { w.MouseDown(rest); }, true},
        {"a double click", [&](ScreensaverWake& w) { w.MouseDoubleClick(rest); }, true},
        {"the wheel", [](ScreensaverWake& w) { w.MouseWheel(-1); }, true},
        {"the mouse moved away",
         [&](ScreensaverWake& w) {
             w.MouseMove(rest);
             w.MouseMove(rest + IPoint(17, 0));
         },
         true},
        {"the mouse first seen, wherever it is", [&](ScreensaverWake& w) { w.MouseMove(IPoint(5, 5)); }, false},
        {"the mouse nudged and back",
         [&](ScreensaverWake& w) {
             w.MouseMove(rest);
             w.MouseMove(rest + IPoint(12, -10));
             w.MouseMove(rest + IPoint(-16, 0));
             w.MouseMove(rest);
         },
         false},
        {"a release alone", [&](ScreensaverWake& w) { w.MouseUp(rest); }, false},
    };
    UserFolder user;
    ScopedGameInfo state;
    state.info.SetScreenSaverMode(true);
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunningGame game;
        game.markRunning();
        game.EndLoading();
        RecordingListener screen;
        ScreensaverWake wake(screen);
        GlobalLogCapture log;
        c.input(wake);
        EXPECT_EQ(!game.isRunning(), c.ends);
        EXPECT_EQ(wake.ended(), c.ends);
        EXPECT_EQ(log.logged().find("Screensaver ended by") != std::string::npos, c.ends) << log.logged();
        EXPECT_FALSE(screen.log.empty()) << "the screen gets the input all the same";
    }
}

TEST(ScreensaverWake, NothingEndsItWhileLoadingOrOutsideScreensaverModeAndAPreviewGoesBackToTheGame)
{
    UserFolder user;
    ScopedGameInfo state;
    auto press = [](ScreensaverWake& w) {
        w.KeyPress(-65);
        w.MouseDown(IPoint(10, 10));
    };
    struct Case
    {
        const char* what;
        bool screensaver;
        bool loaded;
        bool fromGame;
        bool stops;
        bool backToGame;
    };
    const Case cases[] = {
        {"loading", true, false, false, false, false},
        {"playing", false, true, false, false, false},
        {"a preview from the game", true, true, true, false, true},
        {"the system's screensaver", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Core::messageManager.ClearAll();
        state.info.SetScreenSaverMode(c.screensaver);
        state.info.setBool("ScreensaverFromGame", c.fromGame);
        RunningGame game;
        game.markRunning();
        if (c.loaded)
            game.EndLoading();
        RecordingListener screen;
        ScreensaverWake wake(screen);
        press(wake);
        press(wake);
        EXPECT_EQ(!game.isRunning(), c.stops);
        EXPECT_EQ(screen.log.size(), 4u);
        int previews = 0;
        while (Core::messageManager.hasMessages())
            previews += Core::messageManager.popMessage().is("ExitScreenSaverPreview") ? 1 : 0;
        EXPECT_EQ(previews, c.backToGame ? 1 : 0) << "once, however much input follows";
    }
    Core::messageManager.ClearAll();
}

// The demo's data as the game's start uses it in screensaver mode: the load
// screen pushed, the start script "start_ss.lua" telling it that all has
// loaded, and the load screen's script then starting the screensaver.
struct WindowInput
{
    const char* what;
    std::function<void()> input;
    bool ends;
};

void PrintTo(const WindowInput& input, std::ostream* out) { *out << input.what; }

class DemoScreensaver : public DemoScreenTest<RunningGame>, public ::testing::WithParamInterface<WindowInput>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        state.info.SetScreenSaverMode(true);
        makeDemo();
        Core::DoString("LoadResource('Resources.xml') LoadResource('LoadScreenResources.xml') "
                       "LoadResource('MenuResources.xml')");
        for (const char* file : {"layers\\Transitions.xml", "layers\\LoadScreen.xml", "layers\\Screensaver.xml"})
            Core::guiManager.LoadLayers(file);
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::messageManager.ClearAll();
        app->markRunning();
    }

    UserFolder user;
    ScopedGameInfo state;
};

TEST_P(DemoScreensaver, TheFarmsCutSceneEndsAtTheFirstInput)
{
    const WindowInput& c = GetParam();
    app->PushLoadScreen();
    ASSERT_NE(Core::inputState.listener(), &Core::screen) << "the wake-up stands in front of the screen";
    Core::Include("loadscreen.lua");
    Core::Include("start_ss.lua");
    app->EndLoading();
    for (int i = 0; i < 100 && Core::screen.getMainLayerName() != "Screensaver"; ++i)
        frame();
    ASSERT_EQ(Core::screen.getMainLayerName(), "Screensaver");
    // The cut-scene plays, and waiting ends nothing.
    for (int i = 0; i < 40; ++i)
        frame();
    ASSERT_TRUE(app->isRunning());

    c.input();
    frame();
    EXPECT_EQ(!app->isRunning(), c.ends);
}

// The input as the window hands it to the input state: the mouse in
// window pixels, rows from the top.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DemoScreensaver,
    ::testing::Values(WindowInput{"key",
                                  [] {
                                      Core::inputState.OnKeyPress(-71);
                                      Core::inputState.OnKeyPress('g');
                                  },
                                  true},
                      WindowInput{"click",
                                  [] {
                                      Core::inputState.OnMouse(512, 384);
                                      Core::inputState.OnLeftButtonDown();
                                      Core::inputState.OnLeftButtonUp();
                                  },
                                  true},
                      WindowInput{"move",
                                  [] {
                                      Core::inputState.OnMouse(512, 384);
                                      Core::inputState.OnMouse(600, 300);
                                  },
                                  true},
                      WindowInput{"still", [] { Core::inputState.OnMouse(512, 384); }, false}),
    [](const ::testing::TestParamInfo<WindowInput>& info) { return std::string(info.param.what); });

} // namespace
