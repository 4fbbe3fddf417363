// The demo's catalogue bought through, purchase after purchase, as the shop
// buys from the barn: the demo's shop over its barn with their scripts, a new
// player's game taken up and the barn's own life started as the start script
// starts it. The fourth purchase of every page brings its little game (the
// count of purchases the barn finds before it, and the level the demo's
// scripts play for that count), the twentieth ends the game, and the end of
// each little game turns the shop's page to the next four.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Core/GlobalLogCapture.h"
#include "Core/LuaThread.h"
#include "DemoGame.h"
#include "GameFixture.h"
#include "Shop/Shop.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

class DemoPurchaseSequence : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        makeDemo();
        Core::DoString("LoadResource('Resources.xml') LoadResource('MenuResources.xml') "
                       "LoadResource('ShopResources.xml') LoadText('text/Menus.xml') LoadText('text/Shop.xml')");
        Core::messageManager.ClearAll();
        for (const char* script : {"history.lua", "Radur.lua", "Linda.lua", "Tom.lua", "Person_Logic.lua",
                                   "VevezISpy_Logic.lua"})
            Core::Include(script);
        for (const char* file : {"layers\\Transitions.xml", "layers\\Shop.xml", "layers\\Hall.xml"})
            Core::guiManager.LoadLayers(file);
        shop = dynamic_cast<Shop*>(Core::guiManager.getLayer("Shop")->getWidget("Shop"));
        ASSERT_NE(shop, nullptr);
        // The main menu takes up the player's game; the barn's life runs
        // from the start script, as in the game.
        Core::DoString("ChangeScreen('Shop', 'ShowMainMenu') RunLuaThread(HallDemoLife)");
        runFor(5.0f);
    }

    // The purchase's first design bought, as the shop's click on it tells
    // the barn.
    void buy(int purchase)
    {
        Core::DoString("local hall = GUI:getLayer('Hall'):getWidget('Hall') "
                       "hall:AcceptMessage(Message('SetActivePurchase', '" +
                       std::to_string(purchase) + "')) hall:AcceptMessage(Message('Buy', '0'))");
    }
    // The level the demo plays for the count the barn left, "" for none.
    std::string levelFor(int count)
    {
        Core::DoString("demoLevel = vevezLevels[" + std::to_string(count) + "] and vevezLevels[" +
                       std::to_string(count) + "].name or ''");
        return LuaGlobal<std::string>("demoLevel");
    }

    UserFolder user;
    ScopedGameInfo state;
    Shop* shop = nullptr;
};

TEST_F(DemoPurchaseSequence, TheFourthPurchaseOfEveryPageBringsItsLittleGameAndTheTwentiethEndsTheGame)
{
    ASSERT_EQ(state.info.GetNumberOfPurchase(), 0) << "nothing is bought before the player buys it";
    struct Game
    {
        int purchase; // 1-based, in the catalogue's order
        int count;    // "ShowMinigameNow": the purchases bought before it
        const char* level;
    };
    const Game games[] = {{4, 3, "Nails"}, {8, 7, "Leafs"}, {12, 11, "Paint"}, {16, 15, "Moles"}, {20, 19, ""}};
    std::size_t next = 0;
    for (int purchase = 1; purchase <= 20; ++purchase) {
        SCOPED_TRACE(purchase);
        buy(purchase - 1);
        ASSERT_EQ(state.info.GetNumberOfPurchase(), purchase);
        const int count = state.info.getLocalInt("ShowMinigameNow", 0);
        if (next < std::size(games) && games[next].purchase == purchase) {
            EXPECT_EQ(count, games[next].count);
            EXPECT_EQ(levelFor(count), games[next].level);
            ++next;
        } else {
            EXPECT_EQ(count, 0) << "no little game with this purchase";
        }
        EXPECT_EQ(state.info.getLocalBool("GameFinished", false), purchase == 20);
        if (count != 0 && purchase < 20) {
            // The little game's end turns the shop's page to the next four.
            EXPECT_EQ(shop->firstPageSlot, purchase - 4);
            Core::DoString("AfterVevezISpy(Message('" + levelFor(count) + "'))");
            EXPECT_EQ(state.info.getLocalInt("ShowMinigameNow", 0), 0);
            EXPECT_EQ(shop->firstPageSlot, purchase);
        }
    }
    EXPECT_EQ(next, std::size(games));
}

} // namespace
