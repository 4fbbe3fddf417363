// The hall's side of a purchase as a player makes it: the hall on its layer
// under the shop's, driven by the messages the shop sends when a slot is
// opened, a design hovered and bought, draws what is previewed and bought,
// keeps it in the player's progress and shows it again after a restart.
#include <filesystem>

#include "App/GameTypeCreators.h"
#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "HallTestSupport.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// The shop's widget, keeping what the hall tells it.
class ShopStandIn : public GUI::Widget
{
public:
    ShopStandIn() : GUI::Widget("Shop") {}
    void AcceptMessage(const Message& message) override
    {
        told.push_back(message.getPublisher() + (message.getData().empty() ? "" : " " + message.getData()));
    }
    std::vector<std::string> told;
};

class HallShopRoad : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        FileDevicePicture(*dev, "road-red", 40, 40, [](int, int) { return kRed; });
        FileDevicePicture(*dev, "road-green", 40, 40, [](int, int) { return kGreen; });
        FileDevicePicture(*dev, "road-blue", 40, 40, [](int, int) { return kBlue; });
        // The table's old look and two designs at one place.
        folder.write("Hall_Purchases.xml",
                     HallFile(HallObject("TableOld", "texID='road-red' x='100' y='100'") +
                                  HallObject("TableOak", "texID='road-green' x='100' y='100'") +
                                  HallObject("TablePine", "texID='road-blue' x='100' y='100'"),
                              HallPurchaseXml("Roof", {{}, {}}) + HallPurchaseXml("Kamin", {{}, {}}) +
                                  HallPurchaseXml("Table", {{"TableOld"}, {"TableOak"}, {"TablePine"}})));
        folder.write("Hall.xml", "<Layers><Layer name='Hall'><Controls><Hall name='Hall'/></Controls></Layer>"
                                 "</Layers>");
    }
    void TearDown() override { closeGame(); }

    // The game's layers as the start-up leaves them: the hall, the shop
    // over it.
    Hall& startGame()
    {
        WidgetFactory::clear();
        WidgetFactory::Register("Hall", &CreateGameWidget<Hall>);
        Core::guiManager.LoadLayers("Hall.xml");
        WidgetFactory::clear();
        auto* layer = new Layer("Shop");
        shop = new ShopStandIn;
        layer->addWidget(shop);
        Core::guiManager.addLayer(layer);
        Core::screen.pushLayer("Hall");
        Core::screen.pushLayer("Shop");
        Hall* hall = dynamic_cast<Hall*>(FindLayerWidget("Hall", "Hall"));
        EXPECT_NE(hall, nullptr);
        return *hall;
    }
    void closeGame()
    {
        Core::screen.Clear();
        Core::guiManager.clear();
    }
    // What the shop sends the hall, as the shop sends it.
    static void shopSends(const std::string& name, const std::string& data = "")
    {
        SendToLayerWidget("Hall", "Hall", Message(name, data));
    }
    // A frame of the whole screen, the table's colour read back.
    static uint32_t tableColour()
    {
        Core::screen.Update(0.05f);
        clear();
        beginFrame();
        Core::screen.Draw();
        const Rgba p = pixel(120, 120);
        return p.r > 128 ? kRed : p.g > 128 ? kGreen : p.b > 128 ? kBlue : 0u;
    }

    WorkingFolder folder;
    GlobalLogCapture log;
    ShopStandIn* shop = nullptr;
};

TEST_F(HallShopRoad, ADesignBoughtInTheShopStandsInTheHallAndAfterARestart)
{
    {
        ScopedGameInfo game;
        Hall& hall = startGame();
        EXPECT_EQ(tableColour(), kRed) << "the old table before anything is bought";

        // The player opens the table's slot and hovers its second design.
        shopSends("SetActivePurchase", "2");
        shopSends("StopAnimationPurchase");
        shopSends("HideRewardTimer");
        shopSends("ChangeTexOfPurchase", "1");
        EXPECT_EQ(tableColour(), kBlue);
        // Then the first, and buys it.
        shopSends("ChangeTexOfPurchase", "0");
        EXPECT_EQ(tableColour(), kGreen);
        Message buy("Buy", "0");
        buy.getVariables().setBool("from_designe", false);
        SendToLayerWidget("Hall", "Hall", buy);

        EXPECT_EQ(hall.GetPurchaseVariant(2), 1);
        EXPECT_EQ(game.info.GetGardenProgress(), "001");
        // The new player was greeted as the hall first ran.
        EXPECT_EQ(shop->told, (std::vector<std::string>{"ShowHelloTutorial", "BackUpPanel 0"}));
        tableColour();
        EXPECT_EQ(tableColour(), kGreen) << "the bought table has appeared";
        closeGame();
    }
    ASSERT_TRUE(std::filesystem::exists(folder.file("GameInfo.xml"))) << "the purchase saved the game";

    ScopedGameInfo restarted("");
    restarted.info.LoadFromFile();
    EXPECT_EQ(restarted.info.GetGardenProgress(), "001");
    Hall& hall = startGame();
    EXPECT_EQ(hall.GetPurchaseVariant(2), 1);
    EXPECT_EQ(tableColour(), kGreen);
    shopSends("LoadHall");
    EXPECT_EQ(tableColour(), kGreen);
}

} // namespace
