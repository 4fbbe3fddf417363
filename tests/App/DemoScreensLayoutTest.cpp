// The demo's screens read back as the device draws them: on every screen a
// player reaches, no text is hidden by a picture drawn after it (an arrow,
// a frame, a panel), and none runs past the picture it is written on or
// past the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "DemoGame.h"
#include "GameFixture.h"
#include "Support/DrawnLayout.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

class DemoScreensLayout : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        makeDemo();
        HandInputToScreen();
        Core::messageManager.ClearAll();
        Core::DoString("LoadResource('Fonts.xml') LoadText('text/Texts.xml')");
        Core::Include("Preload_Start.lua");
    }

    // What the game saves goes to a folder of the test's own; the player
    // plays for the first time.
    UserFolder user;
    ScopedGameInfo state{""};
};

TEST_F(DemoScreensLayout, NoTextIsHiddenOrCutOnTheDemosScreens)
{
    const struct
    {
        const char* screen;
        const char* bringUp;
        float seconds;
        bool writes = true;
    } screens[] = {
        {"the main menu over the barn", "ChangeScreen('Shop', 'ShowMainMenu')", 4.0f},
        {"the demos page", "ChangeScreen('MainMenu')", 3.0f},
        {"the players page", "ChangeScreen('PlayerSelect')", 2.0f},
        {"the extras menu", "ChangeScreen('Extras')", 3.0f},
        {"the bonus levels", "ChangeScreen('BonusLevels')", 3.0f},
        // Its games' names show in their tooltips only.
        {"the more-games page", "ChangeScreen('MoreGames')", 4.0f, false},
        {"the cut-scene", "ShowCutScene()", 4.0f},
        {"the hint over the demos page",
         "ChangeScreen('MainMenu') RunLuaThread(function() Thread():Wait(2) ShowHintDemo() end)", 4.0f},
        {"the newspaper over the shop",
         "ChangeScreen('Shop') RunLuaThread(function() Thread():Wait(2) "
         "local info = Message('HistoryInfo') info:getVariables():setString('nameHistory', 'NewspaperBarn') "
         "info:getVariables():setString('typeHistory', 'newspaper') ShopWidget():AcceptMessage(info) end)",
         9.0f},
        {"the first level's greeting", "StartNextLevel()", 12.0f},
    };
    DrawnLayout layout(dev->gl(), DrawnLayout::FontPictures("Fonts.xml"));
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        Core::DoString(s.bringUp);
        runFor(s.seconds);
        layout.start();
        frame();
        layout.stop();
        EXPECT_EQ(layout.lines().empty(), !s.writes) << "the screen writes something";
        std::ostringstream faults;
        for (const DrawnLayout::Fault& f : layout.faults())
            faults << f << "\n";
        EXPECT_EQ(faults.str(), "");
    }
}

} // namespace
