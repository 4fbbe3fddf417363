// The shop's parts on the headless device: the money counter's number and
// its shine, a panel faded by the way still to go, an instant panel drawn
// whole when in and not at all when out, and the real road of a click on a
// panel's eye button from the window's input to the layer's script handler.
#include <gtest/gtest.h>

#include "App/GameFixture.h"
#include "Core/TempFolder.h"
#include "Core/WidgetFactory.h"
#include "Garden/SceneGlobals.h"
#include "ShopTestSupport.h"
#include "Shop/EyeButton.h"
#include "Shop/MoneyCounter.h"
#include "Shop/SlidingPanel.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"
#include "Render/Primitives.h"
#include "math/Color.h"

namespace {

// A widget of the test's own that holds one sliding panel read from its
// child "Panel" and hands it its mouse, update and drawing.
class PanelHost : public GUI::Widget
{
public:
    // An element without a "Panel" child, or no element at all, hands the panel a null node. The
    // host passes itself as the panel's owner, which works because the widget base is built before
    // the member.
    PanelHost(const std::string& name, const Core::XmlNode* element)
        : GUI::Widget(name, element), panel(this, element ? element->first_node("Panel") : nullptr)
    {
    }
    bool MouseDown(IPoint point) override { return panel.MouseDown(point); }
    void MouseUp(IPoint point) override { panel.MouseUp(point); }
    // The host has no handler of its own for the move, so it passes null as the second argument.
    void MouseMove(IPoint point) override { panel.MouseMove(point, nullptr); }
    void Update(float dt) override { panel.Update(dt); }
    void Draw() override { panel.Draw(); }

    SlidingPanel panel;
};

class ShopDrawing : public DeviceTest
{
protected:
    // Runs once for the whole suite, after the base has made the device that the pictures are
    // filed on. The two panel pictures are pure red and pure green, so one colour channel is
    // enough to tell which was drawn.
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        FileDevicePicture(*dev, "panelRed", 20, 20, [](int, int) { return 0xFFFF0000u; });
        FileDevicePicture(*dev, "panelGreen", 20, 20, [](int, int) { return 0xFF00FF00u; });
        FileDevicePicture(*dev, "MoneySpace", 64, 32, [](int, int) { return 0xFFFFFFFFu; });
        for (const char* id : {"Eye.n", "Eye.a", "Eye.p", "Eye.d"})
            FileDevicePicture(*dev, id, 40, 30, [](int, int) { return 0xFF2040A0u; });
        RegisterBlockFont("Stat_Text", 255, 8, 16);
        // The prefix "AA" gives the counter glyphs that the block font can draw, so there is text
        // to measure whatever the sum of money is.
        LoadTexts({{"MoneyPrefix", "font=Stat_Text", "AA"}, {"MoneySuffix", "font=Stat_Text", ""}});
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
        // The set of shining names is global. It is emptied before and after each test, or a
        // counter marked in one test would shine in the next.
        shiningNames.clear();
    }
    void TearDown() override
    {
        shiningNames.clear();
        DeviceTest::TearDown();
    }
    static int red(int x, int y) { return pixel(x, y).r; }
    static int lit(int x0, int y0, int x1, int y1)
    {
        // Samples every second pixel both ways and leaves out the right and bottom edges: the area
        // from (175, 10) to (239, 42) gives 32 x 16 = 512 samples. Only red above 40 counts, so
        // faint traces are ignored and other colours are not seen.
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                n += pixel(x, y).r > 40;
        return n;
    }

    ScopedGameInfo game;
};

TEST_F(ShopDrawing, TheCounterPrintsRightAlignedFromItsOffsetAndShinesInAFixedPlaceWhenMarked)
{
    MoneyCounter counter;
    // The text's right edge is at 385 and it covers rows 213 to 228. The point (380, 220) is
    // therefore inside it, (390, 220) just past its end and (380, 232) just below it.
    counter.Draw(FPoint(100.4f, 200.0f));
    // "AA" and the digits the block font lacks end at 100 + 285, 16 high from 200 + 13.
    EXPECT_GT(pixel(380, 220).r, 200);
    EXPECT_EQ(pixel(390, 220).r, 0);
    EXPECT_EQ(pixel(380, 232).r, 0);
    EXPECT_EQ(lit(175, 10, 239, 42), 0) << "no shine unless marked";

    sceneClock = 0.5f;
    shiningNames.insert("MoneyCounter");
    // The offset differs from the first drawing, yet the same area is measured. If the shine moved
    // with the counter, that area would stay dark.
    counter.Draw(FPoint(300, 300));
    EXPECT_GT(lit(175, 10, 239, 42), 0) << "the shine does not follow the offset";
}

TEST_F(ShopDrawing, TheFlashAddsItsAlphaAndWhileTheFlashLastsTheCountGlowIsNotDrawn)
{
    game.info.setLocalInt("Cash", 0);
    MoneyCounter counter;
    // The white text is dimmed to 100 because light added to full white could not be seen. A flash
    // of 0.2 then adds about 20, which gives the 120 expected below. The point (280, 20) lies
    // inside the text at offset 0.
    const auto drawnGrey = [&] {
        clear();
        Render::PushColor(Color(100, 100, 100, 255));
        counter.Draw(FPoint(0, 0));
        Render::PopColor();
        return pixel(280, 20).r;
    };
    EXPECT_NEAR(drawnGrey(), 100, 3) << "at rest: the text alone";
    counter.Add(20, 0.0f);
    EXPECT_NEAR(drawnGrey(), 120, 4) << "a flash of 0.2 over the text";

    for (int i = 0; i < 9; ++i)
        counter.Add(20, 0.0f);
    // 85 steps of 0.01 bring the counter to a narrow moment: the flash's alpha is already 0 but
    // its level is still above 1. The asserts check this first, so a change in timing fails there
    // and not as a puzzling pixel value.
    for (int i = 0; i < 85; ++i) {
        counter.Draw(FPoint(0, 0));
        counter.Update(0.01f);
    }
    ASSERT_EQ(counter.GetPulseAlpha(), 0.0f);
    ASSERT_GT(counter.GetPulseLevel(), 1.0f);
    ASSERT_GT(counter.GetCountGlow(), 0.0f);
    EXPECT_NEAR(drawnGrey(), 100, 3) << "the spent flash still holds the glow back";
    // Another 0.3 seconds bring the level down to exactly 1. From then on the glow, which was
    // above 0 before as well, is drawn.
    for (int i = 0; i < 30; ++i) {
        counter.Draw(FPoint(0, 0));
        counter.Update(0.01f);
    }
    ASSERT_EQ(counter.GetPulseLevel(), 1.0f);
    ASSERT_GT(counter.GetCountGlow(), 0.0f);
    EXPECT_GT(drawnGrey(), 110) << "then the count glow shows";
}

TEST_F(ShopDrawing, APanelFadesByTheWayToGoAndAnInstantPanelIsWholeWhenInAndGoneWhenOut)
{
    const std::string pictures = "<Textures><Texture texture=\"panelRed\" x=\"0\" y=\"0\"/>"
                                 "<Texture texture=\"panelGreen\" x=\"30\" y=\"0\" drawOnlyIfWideScreen=\"true\"/>"
                                 "</Textures>";
    // Both keys of the path are the same point, so the panel fades without moving and one pixel
    // can be followed. The green picture would cover x from 130 to 149, which is why (140, 110) is
    // read.
    XmlText slowText(PanelXml("1", "in", pictures, "<path><key time=\"0\" x=\"100\" y=\"100\"/>"
                                                   "<key time=\"1\" x=\"100\" y=\"100\"/></path>"));
    SlidingPanel slow(nullptr, slowText.root());
    slow.Draw();
    EXPECT_GT(red(110, 110), 250);
    EXPECT_EQ(pixel(140, 110).g, 0) << "the wide-screen picture stays away at 4:3";

    slow.Move("out", nullptr, nullptr);
    // Half of the one second has passed, so half of the way is left and the red is about 255 x 0.5
    // = 128.
    slow.Update(0.5f);
    clear();
    slow.Draw();
    EXPECT_NEAR(red(110, 110), 128, 8) << "half the time out: half faded";

    // Here the ends of the path differ: in is at x = 100 and out is at x = 400. The first check
    // reads (410, 110), where the panel would show if it were drawn while out.
    XmlText instantText(PanelXml("0", "out", pictures, "<path><key time=\"0\" x=\"100\" y=\"100\"/>"
                                                       "<key time=\"1\" x=\"400\" y=\"100\"/></path>"));
    SlidingPanel instant(nullptr, instantText.root());
    clear();
    instant.Draw();
    EXPECT_EQ(red(410, 110), 0);
    instant.Move("in", nullptr, nullptr);
    instant.Update(0.1f);
    instant.Draw();
    EXPECT_GT(red(110, 110), 250) << "an instant panel in is opaque";
    instant.Move("out", nullptr, nullptr);
    clear();
    instant.Draw();
    // The background and the buttons can also be drawn on their own, so these calls must stay
    // empty too. The measured area covers both ends of the path.
    instant.DrawBackground();
    instant.DrawButtons();
    EXPECT_EQ(lit(0, 0, 600, 300), 0) << "and out draws nothing";
}

TEST_F(ShopDrawing, ClicksOnAnEyeButtonReachTheLayersHandlerUntilItIsDisabled)
{
    EnsureGameScripting();
    // The type has to be registered before the layers are loaded, because the file names it as an
    // element.
    WidgetFactory::registerType<PanelHost>("PanelHost");
    TempFolder folder;
    WriteAll(folder.file("Panels.xml"),
             "<Layers><Layer name=\"PanelLayer\"><Script>PanelHandler</Script><Controls>"
             "<PanelHost name=\"Host\">" +
                 PanelXml("0", "in", ButtonXml("eye", "Eye", 50, 40)) +
                 "</PanelHost></Controls></Layer></Layers>");
    // The handler leaves out the layer's own messages and joins the rest in order as publisher and
    // data, so one string shows both which messages came and in what sequence.
    Core::DoString("handled = ''\n"
                   "function PanelHandler(message)\n"
                   "    if not message:is('Layer') then\n"
                   "        handled = handled .. message:getPublisher() .. '/' .. message:getData() .. ';'\n"
                   "    end\n"
                   "end\n"
                   "GUI:LoadLayers(\"" + folder.file("Panels.xml") + "\")");
    ASSERT_TRUE(Core::guiManager.hasLayer("PanelLayer"));
    {
        // The inner block ends the live layer before the registry is cleared, so it never refers
        // to a layer that is gone.
        LiveLayer live(Core::guiManager.getLayer("PanelLayer"));
        auto* host = dynamic_cast<PanelHost*>(live.layer->getWidget("Host"));
        ASSERT_NE(host, nullptr);
        auto* eye = dynamic_cast<EyeButton*>(host->panel.FindItem("Eye"));
        ASSERT_NE(eye, nullptr);
        host->Draw(); // lays the button out: its centre at (250, 340)

        live.move(250, 340);
        live.click(250, 340);
        // Clicks put their messages in a queue, and the script hears them only when it is
        // processed. The disabled case needs this call as well: without it the string would be
        // empty for the wrong reason.
        live.screen.processQueuedMessages();
        EXPECT_EQ(LuaGlobal<std::string>("handled"), "Eye/down;Eye/press;Eye/up;");

        Core::DoString("handled = ''");
        eye->Disable();
        live.move(251, 341);
        live.click(251, 341);
        live.screen.processQueuedMessages();
        EXPECT_EQ(LuaGlobal<std::string>("handled"), "") << "nothing once disabled";

        // The disabled clicks left the string empty, so it needs no reset here. The same three
        // messages show that disabling can be undone fully.
        eye->Enable();
        live.move(250, 340);
        live.click(250, 340);
        live.screen.processQueuedMessages();
        EXPECT_EQ(LuaGlobal<std::string>("handled"), "Eye/down;Eye/press;Eye/up;");
    }
    Core::guiManager.clear();
}

} // namespace
