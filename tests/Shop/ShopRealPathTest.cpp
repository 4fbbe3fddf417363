// The shop as the game shows it: the "Shop" widget of a layer file over the
// hall's layer on the screen stack (over the garden the page neither draws
// nor takes the mouse), the mouse coming through the engine's
// input state as the window hands it on, and the layer's script handler
// turning button presses into the shop's messages. A letter of the story
// arrives in the post, opens at a click and closes by its button. A move over a page slot
// lifts it and shows its tooltip (read back), a click on an affordable slot
// flies its designs out; the handler's main menu leads by its play button
// into the shop, which collects the level money and saves the game. A press
// beside the panels under the help page puts the page away before it leads
// on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "App/GameTypeCreators.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/WidgetFactory.h"
#include "ShopFlowSupport.h"
#include "Support/GameScripting.h"
#include "Support/LetterFiles.h"
#include "Support/ScreenInput.h"

namespace {

const Rgb kCellColour{0, 200, 0};
const Rgb kTooltipColour{220, 0, 0};
const Rgb kLetterPaperColour{230, 210, 20};
// The shop's HINT, where its settings put it.
const IPoint kHint(140, 700);

// On "Init" the handler opens the main menu when the test asks for it; a
// press of "Play" leads into the shop, one of "Hint" shows the help page.
const char* const kHandler = "shopPathMenu = false\n"
                             "function ShopPathHandler(m)\n"
                             "  local shop = GUI:getLayer('Shop'):getWidget('Shop')\n"
                             "  if m:is('Layer', 'Init') and shopPathMenu then\n"
                             "    shop:AcceptMessage(Message('InitMainMenu'))\n"
                             "    shop:AcceptMessage(Message('StartMainMenuPanel'))\n"
                             "  elseif m:is('Play', 'press') then\n"
                             "    shop:AcceptMessage(Message('FromMainMenuToShop'))\n"
                             "  elseif m:is('Hint', 'press') then\n"
                             "    shop:AcceptMessage(Message('HelpMode'))\n"
                             "  elseif m:is('LetterClose', 'press') then\n"
                             "    shop:AcceptMessage(Message('CloseLetter'))\n"
                             "  end\n"
                             "end\n";

const char* const kLayers = "<Layers><Layer name=\"Shop\"><Script>ShopPathHandler</Script><Controls>"
                            "<Shop name=\"Shop\"/></Controls></Layer></Layers>";

class ShopRealPath : public ShopFlowTest
{
protected:
    static void SetUpTestSuite()
    {
        ShopFlowTest::SetUpTestSuite();
        // Colours of their own for the read-back, in place of any filed before.
        FileDevicePictureAs(*dev, "ShopRealPath", "Cell", 60, 50,
                            [argb = OpaqueArgb(kCellColour)](int, int) { return argb; });
        FileDevicePictureAs(*dev, "ShopRealPath", "HintMarket", 48, 48,
                            [argb = OpaqueArgb(kTooltipColour)](int, int) { return argb; });
        const auto solid = [](uint32_t argb) { return [argb](int, int) { return argb; }; };
        FileDevicePictureAs(*dev, "ShopRealPath", "TestPage", 128, 64, solid(0xFF404040u));
        FileDevicePictureAs(*dev, "ShopRealPath", "TestOwnPhoto", 16, 16, solid(0xFF101010u));
        FileDevicePictureAs(*dev, "ShopRealPath", "PathPaper", 128, 64, solid(OpaqueArgb(kLetterPaperColour)));
        FileDevicePictureAs(*dev, "ShopRealPath", "SmallLetter", 64, 40, solid(0xFFFFFFFFu));
        FileDevicePictureAs(*dev, "ShopRealPath", "PathClose", 60, 20, solid(0xFF00FF00u));
        for (const char* state : {"SkipMult_normal", "SkipMult_active", "SkipMult_pressed"})
            FileDevicePictureAs(*dev, "ShopRealPath", state, 60, 30, solid(0xFF0000FFu));
    }
    void SetUp() override
    {
        ShopFlowTest::SetUp();
        EnsureGameScripting();
        Core::DoString(kHandler);
        ASSERT_TRUE(WidgetFactory::Register("Shop", &CreateGameWidget<Shop>) || WidgetFactory::isRegistered("Shop"));
        folder.write("ShopPath.xml", kLayers);
        HandInputToScreen();
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        Core::screen.Clear();
        Core::guiManager.clear();
        ShopFlowTest::TearDown();
    }

    // The hall's layer and over it the shop's, loaded from the layer file.
    void show(bool mainMenu)
    {
        Core::DoString(mainMenu ? "shopPathMenu = true" : "shopPathMenu = false");
        makeHall();
        showScene("Hall");
        Core::guiManager.LoadLayers("ShopPath.xml");
        ASSERT_TRUE(Core::guiManager.hasLayer("Shop"));
        Layer* layer = Core::guiManager.getLayer("Shop");
        live = dynamic_cast<Shop*>(layer->getWidget("Shop"));
        ASSERT_NE(live, nullptr);
        Core::screen.pushLayer(layer);
    }
    void cash(int money)
    {
        game.info.setLocalInt("Cash", money);
        live->moneyCounter.Reset();
    }
    // The shop over the barn with money to spend, and its help page
    // brought up by the mouse on HINT.
    void showHelpPage()
    {
        show(false);
        cash(500);
        frames(0.2f);
        move(kHint);
        frames(0.1f);
        click(kHint);
        frames(0.5f);
    }
    // Frames of the screen, each drawn; queued reports reach the handler.
    void frames(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt) {
            Core::screen.Update(dt);
            beginFrame();
            live->Draw();
        }
    }
    // Points on the virtual screen (origin bottom left), handed on as the
    // window hands on its pixel rows (origin top left).
    static void move(IPoint p) { Core::inputState.OnMouse(p.x, 767 - p.y); }
    static void click(IPoint p)
    {
        move(p);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    IPoint slotCentre(int i) const
    {
        return live->slots[i].GetPosition() + live->shopPanel->GetPosition().ToIPoint();
    }
    static bool anyOf(Rgb colour, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; y += 2)
            for (int x = x0; x <= x1; x += 2)
                if (near(pixel(x, y), colour, 30))
                    return true;
        return false;
    }

    Shop* live = nullptr;
};

TEST_F(ShopRealPath, AMoveOverAPageSlotLiftsItAndShowsItsTooltip)
{
    show(false);
    cash(500);
    frames(0.2f);
    const IPoint c = slotCentre(0);
    // The cell is 60 x 50: lifted, it stands 2 higher and 2 to the left, its
    // shadow 2 lower; the tooltip's low edge comes down over its top rows.
    EXPECT_TRUE(near(pixel(c.x, c.y - 25), kCellColour, 30)) << "the bottom row at rest";
    EXPECT_FALSE(near(pixel(c.x - 31, c.y), kCellColour, 30));
    EXPECT_FALSE(anyOf(kTooltipColour, c.x - 100, c.y + 20, c.x + 100, c.y + 200));

    move(c);
    frames(0.6f);
    EXPECT_TRUE(near(pixel(c.x - 31, c.y), kCellColour, 30)) << "lifted";
    EXPECT_FALSE(near(pixel(c.x, c.y - 25), kCellColour, 30)) << "the shadow under it";
    EXPECT_TRUE(anyOf(kTooltipColour, c.x - 100, c.y + 20, c.x + 100, c.y + 200)) << "the tooltip above it";
    // Its low edge stands 10 pixels inside the cell's top (beside the tail in
    // its middle); the room for the price line lies above that, under the name.
    int low = -1;
    for (int y = c.y; y < c.y + 80 && low < 0; ++y)
        if (near(pixel(c.x - 20, y), kTooltipColour, 30))
            low = y;
    EXPECT_EQ(low, c.y + 15);

    move(IPoint(c.x, c.y + 200));
    frames(0.6f);
    EXPECT_TRUE(near(pixel(c.x, c.y - 25), kCellColour, 30)) << "back at rest";
    EXPECT_FALSE(anyOf(kTooltipColour, c.x - 100, c.y + 20, c.x + 100, c.y + 200));
}

TEST_F(ShopRealPath, AClickOnAnAffordableSlotFliesItsDesignsOut)
{
    show(false);
    cash(500);
    frames(0.2f);
    click(slotCentre(2));
    EXPECT_EQ(live->mode, ModeShop) << "the panels leave first";
    frames(0.8f);
    EXPECT_EQ(live->mode, ModeVariants);
    ASSERT_EQ(live->variants.size(), 3u) << "purchase 2's three designs";
    frames(1.0f);
    for (const VariantButton& variant : live->variants)
        EXPECT_TRUE(variant.IsIdle()) << "flown out and shown";

    hall->record.clear();
    cash(0);
    frames(0.2f);
    move(IPoint(10, 10));
    click(IPoint(10, 10));
    frames(1.5f);
    EXPECT_EQ(live->mode, ModeShop) << "a press beside the designs takes them back";
    EXPECT_TRUE(hall->record.named("Buy").empty()) << "nothing bought";
}

TEST_F(ShopRealPath, ThePlayButtonOfTheHandlersMainMenuLeadsIntoTheShopWithTheLevelMoney)
{
    game.info.setLocalInt("Cash", 40);
    game.info.setLocalInt("MoneyInLevel", 25);
    std::filesystem::remove(GameInfo::SaveFilePath());
    show(true);
    EXPECT_EQ(live->mode, ModeMainMenu) << "the handler's \"Init\" opened the menu";
    EXPECT_EQ(live->QueryState(Message("GetState")).getIntegerParam(), 3);
    frames(0.7f);
    ASSERT_EQ(live->menuPanelRight->GetStateName(), "in");
    EXPECT_EQ(live->shopPanelLeft->GetStateName(), "out");

    click(IPoint(800, 400));
    frames(0.05f);
    EXPECT_EQ(live->menuPanelRight->GetStateName(), "go out") << "the handler sent \"FromMainMenuToShop\"";
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 65);
    EXPECT_EQ(game.info.getLocalInt("MoneyInLevel", -1), 0);
    EXPECT_TRUE(std::filesystem::exists(GameInfo::SaveFilePath())) << "the game is saved";

    frames(1.2f);
    EXPECT_EQ(live->mode, ModeShop);
    EXPECT_EQ(live->QueryState(Message("GetState")).getIntegerParam(), 1);
    EXPECT_EQ(live->shopPanelLeft->GetStateName(), "in");
    EXPECT_EQ(live->menuPanelRight->GetStateName(), "out");
    EXPECT_TRUE(hall->record.got("EndMainMenuMode"));
}

TEST_F(ShopRealPath, ALetterOfTheStoryArrivesOpensAtAClickAndClosesByItsButton)
{
    // The menu panel rests where the letter in the post takes the mouse.
    std::map<std::string, std::string> settings = FlowSettingsElements();
    settings["MenuPanel"] = InPanel("MenuPanel", 0, 676, ButtonXml("simple", "Menu", 60, 24));
    folder.write("Shop_Settings.xml", SettingsXml(settings));
    folder.write("Letter_Animation.xml", LetterAnimationXml());
    folder.write("LetterSettings.xml", "<LetterSettings>" + LetterRootButtonXml("PathClose") +
                                           "<Contents><Content name='PathLetter' texPaper='PathPaper'/></Contents>"
                                           "</LetterSettings>");
    show(false);
    cash(0);
    frames(0.2f);
    Message story("HistoryInfo");
    story.getVariables().setString("nameHistory", "PathLetter");
    story.getVariables().setString("typeHistory", "letter");
    story.getVariables().setInt("Money", 100);
    live->AcceptMessage(story);
    frames(1.9f);
    EXPECT_FALSE(live->letterReader.IsWaitingForClick()) << "the letter's 2 s in the post";
    frames(1.5f);
    ASSERT_TRUE(live->letterReader.IsWaitingForClick());
    EXPECT_EQ(live->mode, ModeShop) << "the page stays while the letter waits";

    const IRect icon = live->letterReader.Icon().RestRect();
    const IPoint onIcon(icon.x + icon.width / 2, icon.y + icon.height / 2);
    move(onIcon);
    frames(0.1f);
    click(onIcon);
    frames(0.1f);
    EXPECT_TRUE(live->letterReader.IsBusy());
    EXPECT_EQ(live->mode, ModeStory);
    frames(2.5f);
    ASSERT_EQ(live->letterReader.GetState(), LetterReader::Open);

    // The page as it is read, through the canvas that rides on the animation
    // (each test frame resets the device: the update draws the page again).
    live->letterReader.Update(0.0f);
    clear();
    live->letterReader.Canvas()->DrawAt(IPoint(0, 0));
    EXPECT_TRUE(near(pixel(8, 60), kLetterPaperColour));

    const IPoint closeButton(272 + 200, 200 + 30);
    move(closeButton);
    frames(0.1f);
    click(closeButton);
    frames(0.2f);
    EXPECT_EQ(live->letterReader.GetState(), LetterReader::Closing) << "the handler sent \"CloseLetter\"";
    EXPECT_EQ(game.info.getLocalInt("LetterMoney", -1), 0) << "the letter's coins joined the money";
    frames(1.5f);
    EXPECT_EQ(live->letterReader.GetState(), LetterReader::Idle);
    EXPECT_EQ(live->mode, ModeShop) << "the story ended";
}

TEST_F(ShopRealPath, AStoryBegunOverTheHelpPagePutsItAwayAndItsSkipBringsBackThePanelsAndTheirButtons)
{
    showHelpPage();
    ASSERT_TRUE(live->helpMode) << "the handler sent \"HelpMode\"";
    ASSERT_EQ(live->helpFade, 1.0f) << "the help page is shown; the shop holds still under it";

    // The scripts start a cut-scene over it.
    hall->record.clear();
    Message story("HistoryInfo");
    story.getVariables().setString("nameHistory", "Farm");
    story.getVariables().setString("typeHistory", "mult");
    live->AcceptMessage(story);
    EXPECT_EQ(live->mode, ModeStory);
    EXPECT_FALSE(live->helpMode);
    EXPECT_EQ(live->helpFade, 0.0f);
    EXPECT_TRUE(hall->record.got("EndHelpMode")) << "the barn holds still no longer";

    frames(0.5f);
    const IPoint skip(940, 738);
    move(skip);
    frames(0.1f);
    click(skip);
    frames(0.8f);
    ASSERT_EQ(live->mode, ModeShop) << "skipped";
    for (const SlidingPanel* panel :
         {live->menuPanel.get(), live->shopPanelLeft.get(), live->shopPanelRight.get(), live->shopPanel.get()})
        EXPECT_EQ(panel->GetStateName(), "in");
    EXPECT_EQ(live->panelShift, 0);

    // Their buttons and the page take clicks again.
    move(kHint);
    frames(0.1f);
    click(kHint);
    frames(0.1f);
    EXPECT_TRUE(live->helpMode) << "HINT";
    live->AcceptMessage(Message("EndHelpMode"));
    frames(0.5f);
    move(slotCentre(2));
    frames(0.1f);
    click(slotCentre(2));
    frames(0.8f);
    EXPECT_EQ(live->mode, ModeVariants) << "a page slot";
}

TEST_F(ShopRealPath, APressBesideThePanelsPutsTheHelpPageAwayFirstAndThenDoesWhatItDoes)
{
    struct Case
    {
        const char* name;
        bool onSlot;
        int mode;
        std::size_t variants;
        bool hallHeardThePress;
    };
    const Case cases[] = {
        {"a page slot: its designs fly out", true, ModeVariants, 3, false},
        {"the barn: it hears the press", false, ModeShop, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showHelpPage();
        ASSERT_EQ(live->helpFade, 1.0f) << "the help page shown; the shop holds still under it";

        hall->record.clear();
        const IPoint at = c.onSlot ? slotCentre(2) : IPoint(600, 400);
        move(at);
        frames(0.1f);
        click(at);
        frames(1.5f);
        EXPECT_FALSE(live->helpMode);
        EXPECT_EQ(live->helpFade, 0.0f);
        EXPECT_TRUE(hall->record.got("EndHelpMode")) << "the barn holds still no longer";
        EXPECT_EQ(live->mode, c.mode);
        EXPECT_EQ(live->panelShift, 0) << "the panels that left arrived";
        EXPECT_EQ(live->variants.size(), c.variants);
        const bool heard = std::find(hall->record.mouse.begin(), hall->record.mouse.end(), "down 600,400") !=
                           hall->record.mouse.end();
        EXPECT_EQ(heard, c.hallHeardThePress);
        Core::screen.Clear();
        Core::guiManager.clear();
    }
}

} // namespace
