// The magazines game under the leaves, brought by its purchase as the demo's
// scripts bring it: the player is walked out to the garden for it, and stays
// there until it ends, whatever he clicks on the way.
#include <gtest/gtest.h>

#include <string>

#include "Core/LuaHost.h"
#include "Core/ScreenImpl.h"
#include "DemoGame.h"
#include "GameFixture.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "Vevez/VevezISpy.h"

namespace {

class DemoGardenGame : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        makeDemo();
        loadAsTheStartDoes();
        // The start script's clock, which the shop's page looks in on.
        Core::DoString("RunLuaThread(function() while true do Thread():Wait(0.5) "
                       "messageManager:putMessage(Message('Tick')) end end)");
    }

    static bool magazinesPlayed()
    {
        return VevezISpy::current && VevezISpy::current->GetLevelName() == "Leafs";
    }

    UserFolder user;
    // A player's game keeps what his purchases bring.
    ScopedGameInfo state{"Farmer"};
};

TEST_F(DemoGardenGame, TheEighthPurchasesGameTakesThePlayerOutAndAClickOnTheFarmhouseDuringItKeepsHimThere)
{
    // In the shop over the barn, with the purchase that brings the game just
    // bought (seven bought before it); a walk asked for while the screen
    // still changes is taken again.
    Core::DoString("sceneUnder.Shop = 'Hall' ChangeScreen('Shop') RunLuaThread(function() Thread():Wait(3) "
                   "if ShopState() == 3 then TellShop('FromMainMenuToShop') end Thread():Wait(3) "
                   "gameInfo:setLocalInt('ShowMinigameNow', 7) ChangeScreen('Shop') end)");
    for (int second = 0; second < 60 && !magazinesPlayed(); ++second)
        runFor(1.0f);
    ASSERT_TRUE(magazinesPlayed()) << "the magazines game started";
    EXPECT_TRUE(Core::screen.isLayerOnScreen("Garden"));
    EXPECT_FALSE(Core::screen.isLayerOnScreen("Hall"));

    // The garden's word for a click on the farmhouse's things (its lawn, its
    // lanterns, its gate), which out of a game leads into the barn.
    Core::DoString("CheckSound('House')");
    runFor(4.0f);
    EXPECT_TRUE(Core::screen.isLayerOnScreen("Garden")) << "the player was taken in during the game";
    EXPECT_FALSE(Core::screen.isLayerOnScreen("Hall"));
    EXPECT_TRUE(magazinesPlayed());
}

} // namespace
