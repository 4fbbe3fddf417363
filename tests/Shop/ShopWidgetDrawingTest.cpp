// The shop as the game makes it: from a layer file through the widget
// factory, drawn on the headless device. The read-back shows the frame's
// four strips, the page's four slots in their places over the shop panel,
// and of the design strip only what lies inside its clip window; a variant
// button takes a press only half-way through its flight.
#include <gtest/gtest.h>

#include "App/GameTypeCreators.h"
#include "Core/GUIManager.h"
#include "Core/WidgetFactory.h"
#include "Core/Layer.h"
#include "Interface/MyToolTip.h"
#include "ShopWidgetSupport.h"
#include "Shop/VariantButton.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

const Rgb kFrame{255, 0, 0};
const Rgb kTopBottom{0, 0, 255};
const Rgb kCell{0, 255, 0};

class ShopWidgetDrawing : public DeviceTest, public ShopFixture
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        const auto file = [](const std::string& id, int w, int h, Rgb c) {
            // In place of any grey stand-ins another suite filed under the id:
            // the read-back tells the pieces apart by colour.
            FileDevicePictureAs(*dev, "ShopWidgetDrawing", id, w, h, [argb = OpaqueArgb(c)](int, int) { return argb; });
        };
        file("LeftPanel", 28, 768, kFrame);
        file("RightPanel", 28, 768, kFrame);
        file("TopPanel", 968, 27, kTopBottom);
        file("BottomPanel", 968, 20, kTopBottom);
        file("Cell", 60, 50, kCell);
        file("ShopBack", 10, 10, Rgb{90, 90, 90});
        for (int i = 0; i < 20; ++i)
            file("icon" + std::to_string(i), 16, 16, Rgb{255, 255, 255});
        for (const char* name : {"Back", "Design", "StartGame", "left", "right"})
            for (const char* state : {".n", ".a", ".p", ".d"})
                file(std::string(name) + state, 4, 4, Rgb{40, 40, 40});
        for (const char* id : {"Dog.n", "Dog.a", "Dog.p", "Thumb", "Line"})
            file(id, 4, 4, Rgb{40, 40, 40});
    }

    Shop* fromLayerFile()
    {
        EXPECT_TRUE(WidgetFactory::Register("Shop", &CreateGameWidget<Shop>) || WidgetFactory::isRegistered("Shop"));
        folder.write("layers.xml", "<Layers><Layer name=\"Shop\"><Controls><Shop name=\"Shop\"><position x=\"0\" "
                                   "y=\"0\"/></Shop></Controls></Layer></Layers>");
        Core::guiManager.LoadLayers("layers.xml");
        if (!Core::guiManager.hasLayer("Shop"))
            return nullptr;
        return dynamic_cast<Shop*>(Core::guiManager.getLayer("Shop")->getWidget("Shop"));
    }
    void TearDown() override
    {
        Core::guiManager.clear();
        DeviceTest::TearDown();
    }
    static bool green(int x, int y) { return near(pixel(x, y), kCell, 40); }
};

TEST_F(ShopWidgetDrawing, TheLayerFileShopDrawsItsFrameAndThePagesFourSlots)
{
    Shop* shop = fromLayerFile();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->HasSettings());
    shop->Draw();
    EXPECT_TRUE(near(pixel(10, 400), kFrame)) << pixel(10, 400);
    EXPECT_TRUE(near(pixel(1010, 400), kFrame));
    EXPECT_TRUE(near(pixel(500, 755), kTopBottom));
    EXPECT_TRUE(near(pixel(500, 10), kTopBottom));
    // The shop panel is in at (100, 300); page slot i stands at 169 + 98 i, 45 in it.
    for (int i = 0; i < 4; ++i) {
        const int x = 100 + 169 + 98 * i;
        EXPECT_TRUE(green(x + 22, 345)) << "slot " << i;
        EXPECT_TRUE(green(x - 22, 330)) << "slot " << i;
        EXPECT_FALSE(green(x + 40, 345)) << "between slots " << i;
    }
    EXPECT_FALSE(green(100 + 169 + 98 * 4 + 22, 345)) << "a page has four slots";
}

TEST_F(ShopWidgetDrawing, TheDesignStripShowsNothingOutsideItsClipWindow)
{
    Shop* shop = fromLayerFile();
    ASSERT_NE(shop, nullptr);
    shop->mode = ModeDesign;
    shop->Draw();
    // The design panel is in at (200, 0): slot j at 380 + 98 j, 53; the clip
    // window runs over x 371..757, y 0..107.
    EXPECT_FALSE(green(360, 53)) << "slot 0 cut at the window's left";
    EXPECT_TRUE(green(390, 53));
    EXPECT_TRUE(green(478, 70));
    EXPECT_TRUE(green(750, 53)) << "slot 4 up to the window's right";
    EXPECT_FALSE(green(765, 53)) << "slot 4 cut at the window's right";
    EXPECT_FALSE(green(860, 53)) << "slot 5 is outside the strip's six";
    EXPECT_FALSE(green(468, 345)) << "no page in the design mode";

    // Scrolled toward the end, the strip still keeps to its window.
    shop->StartDesignScroll(-2);
    for (int i = 0; i < 6; ++i)
        shop->Update(0.05f);
    clear();
    shop->Draw();
    EXPECT_FALSE(green(365, 53));
    EXPECT_FALSE(green(762, 53));
}

TEST_F(ShopWidgetDrawing, AVariantTakesAPressOnlyHalfWayInAndNotFlyingBackOrCurrent)
{
    folder.write("three.xml", CatalogueXml(1, 3));
    SlotIcons table;
    table.LoadFile("three.xml");
    MyToolTip tooltip("", IPoint(0, 0), IPoint(0, 0), 200, "#HintMarket", false);
    int shownPrice = 0;
    VariantButton button(table, 100.0f, 50.0f, 0, 1, 0.0f, SlotIcons::kFirstPrice, &tooltip, &shownPrice,
                         IPoint(400, 300));
    for (int i = 0; i < 40; ++i)
        button.Update(0.01f);
    button.Draw();
    const auto centre = [&] {
        const IRect r = button.GetHitRect();
        return IPoint(r.x + r.width / 2, r.y + r.height / 2);
    };
    ASSERT_EQ(button.GetHitRect().width, 60);
    EXPECT_FALSE(button.MouseDown(centre())) << "t 0.4";
    EXPECT_FALSE(button.MouseMove(centre(), false));
    for (int i = 0; i < 20; ++i)
        button.Update(0.01f);
    button.Draw();
    EXPECT_TRUE(button.MouseMove(centre(), false));
    EXPECT_EQ(shownPrice, button.GetPrice());
    EXPECT_TRUE(button.MouseDown(centre()));
    EXPECT_TRUE(button.MouseUp(centre()));
    EXPECT_FALSE(button.MouseUp(centre())) << "a release without a press";
    button.SetCurrent(true);
    EXPECT_FALSE(button.MouseDown(centre())) << "the design the scene shows";
    button.SetCurrent(false);
    button.FlyOut(false, 0.0f);
    EXPECT_FALSE(button.MouseDown(centre())) << "flying back";
}

} // namespace
