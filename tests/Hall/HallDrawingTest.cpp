// The hall as the program shows it: made by its type word from a layer
// file, it draws the objects its purchases show in depth order on the
// headless device, and an object counts as on screen exactly when drawn.
#include "HallTestSupport.h"

#include "App/GameTypeCreators.h"
#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/WidgetFactory.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;

class HallDrawing : public DeviceTest
{
protected:
    // The pictures of one size serve the cases where only the positions count. The tall and the
    // short one differ in height, which the background order depends on.
    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
        FileDevicePicture(*dev, "hd-red", 40, 40, [](int, int) { return kRed; });
        FileDevicePicture(*dev, "hd-green", 40, 40, [](int, int) { return kGreen; });
        FileDevicePicture(*dev, "hd-tall-red", 40, 60, [](int, int) { return kRed; });
        FileDevicePicture(*dev, "hd-short-green", 40, 20, [](int, int) { return kGreen; });
    }
    // The loaded layers are dropped here, while the folder, the log and the game info still exist;
    // a fixture's members are destroyed only after TearDown.
    void TearDown() override { Core::guiManager.clear(); }

    // The layer "Hall" with the objects, all shown by the unbought roof,
    // and one object no purchase shows.
    Hall& layerHall(const std::string& objects, const std::vector<std::string>& shown)
    {
        // Hidden is the only object of the Roof's look 1. It stays out of the picture until a test
        // chooses that look. Both files have to be written before LoadLayers reads the layer.
        folder.write("Hall_Purchases.xml",
                     HallFile(objects + HallObject("Hidden", "texID='hd-red' x='0' y='0'"),
                              HallPurchaseXml("Roof", {shown, {"Hidden"}})));
        folder.write("Hall.xml", "<Layers><Layer name='Hall'><Controls><Hall name='Hall'/></Controls></Layer>"
                                 "</Layers>");
        // The factory is shared by the whole program, so it is emptied before the one
        // registration, and again after loading so that nothing is left for other tests.
        WidgetFactory::clear();
        WidgetFactory::Register("Hall", &CreateGameWidget<Hall>);
        Core::guiManager.LoadLayers("Hall.xml");
        WidgetFactory::clear();
        Hall* hall = dynamic_cast<Hall*>(FindLayerWidget("Hall", "Hall"));
        EXPECT_NE(hall, nullptr);
        return *hall;
    }
    static std::string Placed(const std::string& name, const std::string& picture, int x, int y, int yBound)
    {
        return HallObject(name, "texID='" + picture + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
                                    "' yBound='" + std::to_string(yBound) + "'");
    }
    // Which picture lies on top where the two overlap.
    static uint32_t colourAt(int x, int y)
    {
        // Each test picture has a single full colour, so half strength is enough to tell them
        // apart. Red is asked first, and a pixel with neither gives 0.
        const Rgba p = pixel(x, y);
        return p.r > 128 ? kRed : p.g > 128 ? kGreen : 0u;
    }

    WorkingFolder folder;
    GlobalLogCapture log;
    ScopedGameInfo game;
};

TEST_F(HallDrawing, TheLargerDepthKeyLiesUnder)
{
    struct Case
    {
        const char* what;
        int redY, redBound, greenY, greenBound;
        uint32_t onTop;
    };
    // The key is y + yBound, and the larger one is drawn first. Red has 100 against 110 and ends
    // on top; with a yBound of 20 it has 120 and goes under. With 10 both have 110, and green,
    // with the larger y, goes first.
    const Case cases[] = {
        {"red nearer the front", 100, 0, 110, 0, kRed},
        {"red's yBound puts it behind", 100, 20, 110, 0, kGreen},
        {"equal keys: the larger y goes first", 100, 10, 110, 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hall& hall = layerHall(Placed("Red", "hd-red", 100, c.redY, c.redBound) +
                                   Placed("Green", "hd-green", 120, c.greenY, c.greenBound),
                               {"Red", "Green"});
        clear();
        beginFrame();
        hall.Draw();
        // Red covers x from 100 to 139 and green from 120 to 159, so x = 130 lies in both, while x
        // = 105 is red alone.
        EXPECT_EQ(colourAt(130, c.greenY + 5), c.onTop);
        EXPECT_EQ(colourAt(105, c.redY + 2), kRed) << "outside the overlap";
        // The layer goes before the next case loads another one of the same name, and the hall
        // reference of this case must not be used after it.
        Core::guiManager.clear();
    }
}

TEST_F(HallDrawing, BackgroundObjectsGoByTheBottomOfTheirPicture)
{
    // By y + yBound the tall red one (1100) would come before the short
    // green one (1120); by their pictures' tops (160 against 140) green
    // is drawn last.
    Hall& hall = layerHall(Placed("Red", "hd-tall-red", 100, 100, 1000) +
                               Placed("Green", "hd-short-green", 120, 120, 1000),
                           {"Green", "Red"});
    clear();
    beginFrame();
    hall.Draw();
    // The point lies in both pictures: red reaches from y 100 to 159 and green from 120 to 139. So
    // it shows which was drawn last.
    EXPECT_EQ(colourAt(130, 130), kGreen);
    // An ASSERT, because the next line reads the first entry, which an empty list would not have.
    ASSERT_EQ(hall.DrawList().size(), 2u);
    EXPECT_EQ(hall.DrawList()[0]->name, "Red");
}

TEST_F(HallDrawing, AnObjectIsOnScreenExactlyWhenItWasDrawn)
{
    // Green belongs to no purchase, so it is not drawn. Ground_old belongs to none either, yet it
    // is. "Missing" is named by the Roof without being an object, and the draw has to pass it by.
    Hall& hall = layerHall(Placed("Red", "hd-red", 100, 100, 0) + Placed("Green", "hd-green", 300, 100, 0) +
                               Placed("Ground_old", "hd-green", 500, 500, 2000),
                           {"Red", "Missing"});
    beginFrame();
    hall.Draw();
    EXPECT_TRUE(hall.IsObjectOnScreen("Red"));
    EXPECT_TRUE(hall.IsObjectOnScreen("Ground_old")) << "the floor is always drawn";
    EXPECT_FALSE(hall.IsObjectOnScreen("Green"));
    EXPECT_FALSE(hall.IsObjectOnScreen("Hidden"));
    EXPECT_FALSE(hall.IsObjectOnScreen("Nobody"));
    EXPECT_NE(log.logged().find("Error in isObjectOnScreen: Nobody"), std::string::npos);
    for (GardenObject* drawn : hall.DrawList())
        EXPECT_TRUE(drawn->IsEnabled());
    EXPECT_EQ(hall.DrawList().size(), 2u);

    // Look 1 of the Roof holds only Hidden, so at the next draw Red and Hidden change places on
    // the screen.
    hall.Purchases()[0].chosenVariant = 1;
    beginFrame();
    hall.Draw();
    EXPECT_FALSE(hall.IsObjectOnScreen("Red")) << "the roof's old look went";
    EXPECT_TRUE(hall.IsObjectOnScreen("Hidden"));
}

// The names of the last draw's list, back to front.
std::vector<std::string> Drawn(const Hall& hall)
{
    std::vector<std::string> names;
    for (const GardenObject* object : hall.DrawList())
        names.push_back(object->name);
    return names;
}

TEST_F(HallDrawing, APreviewOfAPerObjectPurchaseChangesOnlyTheSelectedObject)
{
    folder.write("NewPurchases.xml", "<New><Purchases name='Kamin'/></New>");
    Hall& hall = layerHall(Placed("a0", "hd-red", 0, 10, 0) + Placed("a1", "hd-red", 0, 20, 0) +
                               Placed("b0", "hd-red", 0, 30, 0) + Placed("b1", "hd-red", 0, 40, 0),
                           {});
    hall.Purchases().push_back(HallPurchase());
    HallPurchase& kamin = hall.Purchases().back();
    kamin.name = "Kamin";
    // Look 0 has a name with no object behind it in its second place, so that look shows only a0.
    kamin.variants = {{"a0", "Unvisible"}, {"a0", "a1"}, {"b0", "b1"}};
    kamin.chosenVariant = 1;
    hall.InitObjectVariants(1);

    beginFrame();
    hall.Draw();
    // Neither object has a yBound, so y alone decides: a1 at 20 goes before a0 at 10.
    EXPECT_EQ(Drawn(hall), (std::vector<std::string>{"a1", "a0"}));
    hall.SetActivePurchase(1);
    // Here the number is the look itself, not the shop's design number: 2 is the look of b0 and
    // b1.
    hall.SetVariantPreview(true, 2);
    hall.Draw();
    EXPECT_EQ(Drawn(hall), (std::vector<std::string>{"b1", "b0"})) << "every object previews with none selected";
    // Object 1 of look 1 is a1. It is replaced by b1, its counterpart in the previewed look, while
    // object 0 stays a0.
    hall.SelectedRef() = PurchaseRef{1, 1};
    hall.Draw();
    EXPECT_EQ(Drawn(hall), (std::vector<std::string>{"b1", "a0"})) << "only the selected object previews";

    hall.SetVariantPreview(true, 0);
    clear();
    beginFrame();
    hall.DrawPurchasePicture();
    // a0 covers y from 10 and a1 only from 20, so a red pixel at y = 15 can come only from a0.
    EXPECT_EQ(colourAt(5, 15), kRed);
    EXPECT_TRUE(hall.IsObjectOnScreen("a0"));
}

TEST_F(HallDrawing, InDesignModeTheObjectUnderTheMouseNamesItsPurchaseAndObject)
{
    folder.write("NewPurchases.xml", "<New><Purchases name='Kamin'/></New>");
    Hall& hall = layerHall(Placed("Old", "hd-red", 0, 10, 0) + Placed("k0", "hd-red", 100, 10, 0) +
                               Placed("k1", "hd-green", 200, 10, 0),
                           {"Old"});
    hall.Purchases().push_back(HallPurchase());
    HallPurchase& kamin = hall.Purchases().back();
    kamin.name = "Kamin";
    kamin.variants = {{}, {"k0", "k1"}};
    kamin.chosenVariant = 1;
    hall.InitObjectVariants(1);
    hall.SetMode(Hall::kDesignMode);

    // The flag is set by hand, as no mouse moves in this test; the draw finds the object by it and
    // works out the hovered purchase.
    hall.FindObject("Old")->underMouse = true;
    beginFrame();
    hall.Draw();
    EXPECT_EQ(hall.GetDesignHoverPurchase(), -1) << "the old look of an unbought purchase is not designed";

    // k1 is the second object of purchase 1, so the hover becomes 1 and the query answers Kamin
    // with number 1.
    hall.FindObject("Old")->underMouse = false;
    hall.FindObject("k1")->underMouse = true;
    hall.Draw();
    EXPECT_EQ(hall.GetDesignHoverPurchase(), 1);
    Message answer = hall.QueryState(Message("GetDesignActiveObject"));
    EXPECT_EQ(answer.getVariables().getString("namePurchase"), "Kamin");
    EXPECT_EQ(answer.getVariables().getInt("num"), 1);
    EXPECT_EQ(hall.GetDisplayVariant(1), 1);

    // Each draw finds the hover anew, so with no object flagged both the purchase and the ref must
    // be given up and not keep their last value.
    hall.FindObject("k1")->underMouse = false;
    hall.Draw();
    EXPECT_EQ(hall.GetDesignHoverPurchase(), -1);
    EXPECT_FALSE(hall.DesignHoverRef().IsValid());
}

} // namespace
