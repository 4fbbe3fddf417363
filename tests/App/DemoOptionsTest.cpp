// The demo's options page, reached with the mouse from the main menu as a
// player reaches it: its boxes show the options, a tick switches the full
// screen and the system's screensaver (what the screensaver's configure box
// sends the player to set), and Back or Escape returns to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/MyApplication.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/WidgetFactory.h"
#include "DemoGame.h"
#include "GameFixture.h"
#include "Platform/ScratchFolder.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// Where the demo's files put them (origin bottom left): the main menu's
// OPTIONS, the page's two boxes and its BACK.
const IPoint kOptions(130, 116);
const IPoint kFullscreen(360, 460);
const IPoint kScreensaver(360, 380);
const IPoint kBack(900, 90);

class DemoOptions : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        // The screensaver's switch writes the desktop's settings: the test's own.
        env.set("ORCHAVEL_HOME", home.path());
        makeDemo();
        Core::DoString("LoadResource('Resources.xml') LoadResource('MenuResources.xml') "
                       "LoadResource('ShopResources.xml') LoadResource('DialogResources.xml') "
                       "LoadResource('TutorialResources.xml') LoadResource('PortraitResources.xml') "
                       "LoadResource('KitResources.xml') LoadText('text/Menus.xml') LoadText('text/Shop.xml') "
                       "LoadText('text/Tutorial.xml')");
        for (const char* script : {"history.lua", "Radur.lua", "Linda.lua", "Linda_ActiveTalk.lua", "Tom.lua",
                                   "Tom_ActiveTalk.lua", "Person_Logic.lua", "garden.lua"})
            Core::Include(script);
        for (const char* file : {"layers\\Transitions.xml", "layers\\Mult.xml", "layers\\Shop.xml",
                                 "layers\\Hall.xml", "layers\\Options.xml"})
            Core::guiManager.LoadLayers(file);
        HandInputToScreen();
        Core::messageManager.ClearAll();
        // A player who had the barn's greeting on an earlier day.
        state.info.ShowHint("TrainHello1");
        state.info.setBool("NeedTutorial", false);
    }

    bool inTheMainMenu() { return Core::screen.getMainLayerName() == "Shop" && shopState() == 3; }
    std::string shown() const { return Core::screen.getMainLayerName(); }

    testsupport::ScratchFolder home;
    testsupport::EnvGuard env;
    UserFolder user;
    ScopedGameInfo state;
};

TEST_F(DemoOptions, TheMainMenusOptionsSwitchTheScreensaverAndFullScreenAndLeadBack)
{
    GlobalLogCapture log;
    Core::DoString("ChangeScreen('Shop', 'ShowMainMenu')");
    runFor(2.0f);
    ASSERT_TRUE(inTheMainMenu());

    // The first visit ticks both and leaves by Back.
    click(kOptions);
    runFor(1.5f);
    ASSERT_EQ(shown(), "Options");
    click(kScreensaver);
    click(kFullscreen);
    EXPECT_TRUE(state.info.enableScreenSaver());
    EXPECT_TRUE(state.info.isFullScreen());
    click(kBack);
    runFor(2.5f);
    EXPECT_TRUE(inTheMainMenu()) << shown();

    // The screensaver switched off elsewhere: the next visit shows it so,
    // and its tick switches it on again; Escape leaves.
    state.info.setGlobalBool("enableScreenSaver", false);
    click(kOptions);
    runFor(1.5f);
    ASSERT_EQ(shown(), "Options");
    click(kScreensaver);
    EXPECT_TRUE(state.info.enableScreenSaver()) << "the box showed the option as it stood";
    click(kFullscreen);
    EXPECT_FALSE(state.info.isFullScreen());
    escape();
    runFor(2.5f);
    EXPECT_TRUE(inTheMainMenu()) << shown();
    EXPECT_EQ(log.logged().find("Assertion failed"), std::string::npos) << log.logged();
}

} // namespace
