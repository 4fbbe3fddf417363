// A purchase as a player makes it, with the real hall under the real shop:
// both layers loaded from a layer file as the start-up leaves them, the game
// continued, and the mouse coming through the engine's input state. A click
// on a page slot and then on one of its designs spends the design's price,
// the hall draws the bought look (read back) and keeps it in the player's
// progress, and a second start from the saved game shows it again. A
// restyle from the design strip keeps the shop's panels away for the pause
// the hall asks for.
#include <gtest/gtest.h>

#include <filesystem>

#include "Hall/HallTestSupport.h"
#include "ShopFlowSupport.h"
#include "Shop/SlidingPanel.h"

namespace {

constexpr uint32_t kOld = 0xFFC80000u;
constexpr uint32_t kOak = 0xFF00C800u;
constexpr uint32_t kPine = 0xFF0000C8u;
constexpr uint32_t kGreen = 0xFFC8C800u;

// Where the table stands in the hall, clear of the shop's panels, slots,
// designs and tooltip.
const IPoint kTable(700, 500);

// The shop's catalogue: row i is hall purchase i. The table's three
// designs cost 30, 40 and 50 (6, 8 and 10 as a restyle) before the
// default multiplier of 5.
std::string Catalogue()
{
    auto row = [](const std::string& name, const std::string& icons) {
        return "<Purchase Name=\"" + name +
               "\" StateToolTip=\"Top\" numObjects=\"1\"><PosIcons x=\"400\" y=\"300\"/>"
               "<PosToolTip x=\"400\" y=\"420\"/>" +
               icons + "</Purchase>";
    };
    auto icon = [](int row, int price, int designPrice) {
        return "<Icon tex=\"icon" + std::to_string(row) + "\" text=\"T\" posTriangle=\"0.5\" price=\"" +
               std::to_string(price) + "\" designPrice=\"" + std::to_string(designPrice) + "\"/>";
    };
    return "<SlotIcons><Purchases>" + row("Roof", icon(0, 100, 20)) + row("Kamin", icon(1, 100, 20)) +
           row("Table", icon(2, 30, 6) + icon(2, 40, 8) + icon(2, 50, 10)) + row("Chair", icon(3, 100, 20)) +
           "</Purchases></SlotIcons>";
}

class ShopHallRoad : public ShopHallLayersTest
{
protected:
    void SetUp() override
    {
        ShopHallLayersTest::SetUp();
        const int w = 40;
        FileDevicePicture(*dev, "road-old", w, w, [](int, int) { return kOld; });
        FileDevicePicture(*dev, "road-oak", w, w, [](int, int) { return kOak; });
        FileDevicePicture(*dev, "road-pine", w, w, [](int, int) { return kPine; });
        FileDevicePicture(*dev, "road-green", w, w, [](int, int) { return kGreen; });
        const std::string at = "x='" + std::to_string(kTable.x) + "' y='" + std::to_string(kTable.y) + "'";
        folder.write("Hall_Purchases.xml",
                     HallFile(HallObject("TableOld", "texID='road-old' " + at) +
                                  HallObject("TableOak", "texID='road-oak' " + at) +
                                  HallObject("TablePine", "texID='road-pine' " + at) +
                                  HallObject("TableGreen", "texID='road-green' " + at),
                              HallPurchaseXml("Roof", {{}, {}}) + HallPurchaseXml("Kamin", {{}, {}}) +
                                  HallPurchaseXml("Table",
                                                  {{"TableOld"}, {"TableOak"}, {"TablePine"}, {"TableGreen"}},
                                                  "buyPause='0.4'") +
                                  HallPurchaseXml("Chair", {{}, {}})));
        folder.write("SlotIcons.xml", Catalogue());
    }
    static uint32_t tableColour()
    {
        frames(0.05f);
        const Rgba p = pixel(kTable.x + 20, kTable.y + 20);
        for (uint32_t c : {kOld, kOak, kPine, kGreen})
            if (near(p, Rgb{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)}, 30))
                return c;
        return 0u;
    }
    IPoint pageSlotOnScreen(int i) const
    {
        return live->slots[i].GetPosition() + live->shopPanel->GetPosition().ToIPoint();
    }
    IPoint designSlotOnScreen(int i) const
    {
        return live->designSlots[i].GetPosition() + live->designPanel->GetPosition().ToIPoint();
    }
    IPoint designOnScreen(int i) const
    {
        const IRect r = live->variants[i].GetHitRect();
        return IPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    int cash() const { return gameInfo->getLocalInt("Cash", -1); }
};

TEST_F(ShopHallRoad, ADesignBoughtWithTheMouseStandsInTheHallAndAfterARestart)
{
    game.info.setLocalInt("Cash", 1000);
    std::filesystem::remove(GameInfo::SaveFilePath());
    {
        startGame();
        EXPECT_EQ(realHall->GetMode(), Hall::kNormalMode) << "the shop's set-up ended the hall's main menu";
        EXPECT_EQ(live->moneyCounter.GetMoney(), 1000);
        EXPECT_EQ(tableColour(), kOld) << "nothing bought yet";

        click(pageSlotOnScreen(2));
        frames(1.2f);
        ASSERT_EQ(live->mode, ModeVariants);
        ASSERT_EQ(live->variants.size(), 3u);
        EXPECT_EQ(realHall->GetActivePurchase(), 2);

        // Hovering a design previews it in the hall.
        move(designOnScreen(2));
        EXPECT_EQ(tableColour(), kGreen);
        move(designOnScreen(0));
        EXPECT_EQ(tableColour(), kOak);
        move(designOnScreen(1));
        EXPECT_EQ(tableColour(), kPine);

        click(designOnScreen(1));
        EXPECT_EQ(cash(), 1000 - 40 * 5) << "the second design's price times the multiplier";
        EXPECT_EQ(game.info.GetGardenProgress(), "0020");
        EXPECT_TRUE(std::filesystem::exists(GameInfo::SaveFilePath())) << "the purchase saved the game";
        EXPECT_EQ(realHall->GetActivePurchase(), -1);

        frames(2.0f);
        EXPECT_EQ(tableColour(), kPine) << "the bought table has appeared";
        EXPECT_EQ(live->mode, ModeShop) << "the panels are back after the hall's pause";
        EXPECT_TRUE(live->variants.empty());
        EXPECT_FALSE(live->slots[2].IsAvailable());
        EXPECT_EQ(live->shopPanel->GetStateName(), "in");
        closeGame();
    }

    ScopedGameInfo restarted("");
    restarted.info.LoadFromFile();
    startGame();
    EXPECT_EQ(realHall->GetPurchaseVariant(2), 2);
    EXPECT_EQ(tableColour(), kPine);
    EXPECT_EQ(live->moneyCounter.GetMoney(), 800);
    EXPECT_FALSE(live->slots[2].IsAvailable()) << "the shop knows it is bought";
    EXPECT_TRUE(live->designSlots[2].IsAvailable()) << "and offers it for a restyle";
}

TEST_F(ShopHallRoad, ARestyleFromTheStripKeepsThePanelsAwayForTheHallsPause)
{
    game.info.setLocalInt("Cash", 1000);
    game.info.SetGardenProgress("0010");
    startGame();
    ASSERT_EQ(tableColour(), kOak);
    live->AcceptMessage(Message("StartDesignMode"));
    frames(1.0f);
    ASSERT_EQ(live->mode, ModeDesign);
    EXPECT_EQ(realHall->GetMode(), Hall::kDesignMode);

    click(designSlotOnScreen(2));
    frames(1.2f);
    ASSERT_EQ(live->mode, ModeVariants);
    ASSERT_EQ(live->variants.size(), 3u);
    EXPECT_EQ(live->currentVariant, 0) << "the table's own design is marked";

    click(designOnScreen(2));
    EXPECT_EQ(cash(), 1000 - 10 * 5) << "the restyle price of the third design";
    EXPECT_EQ(game.info.GetGardenProgress(), "0030");
    frames(2.0f);
    EXPECT_EQ(tableColour(), kGreen);
    EXPECT_EQ(live->mode, ModeVariants) << "a restyle holds the panels back for three seconds";
    EXPECT_EQ(live->designPanel->GetStateName(), "out");
    frames(2.0f);
    EXPECT_EQ(live->mode, ModeDesign);
    EXPECT_EQ(live->designPanel->GetStateName(), "in");
}

TEST_F(ShopHallRoad, TheDevelopersPlusBuysTheNextPurchaseForTheHallToShowAndMinusSellsIt)
{
    game.info.setLocalInt("Cash", 1000);
    game.info.setBool("DevMode", true);
    game.info.SetGardenProgress("1100");
    startGame();
    ASSERT_EQ(tableColour(), kOld);

    // Typed as the window hands on a character, with F3 held: the third look.
    Core::inputState.SetKeyDown(114, true);
    Core::inputState.OnKeyPress('+');
    frames(2.0f);
    EXPECT_EQ(game.info.GetGardenProgress(), "1130");
    EXPECT_EQ(tableColour(), kGreen) << "the bought table has appeared";
    EXPECT_FALSE(live->slots[2].IsAvailable());
    EXPECT_EQ(cash(), 1000) << "a developer's purchase costs nothing";

    Core::inputState.OnKeyPress('-');
    frames(2.0f);
    EXPECT_EQ(game.info.GetGardenProgress(), "1100");
    EXPECT_EQ(tableColour(), kOld) << "sold again";
    EXPECT_TRUE(live->slots[2].IsAvailable());
}

} // namespace
