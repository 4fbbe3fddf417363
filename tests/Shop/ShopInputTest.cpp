// The shop's mouse on the headless device, with a hall and a garden that
// record what reaches them: who gets moves, presses and releases in each
// mode, with the hall busy and with the garden on screen; the page slots,
// the design strip's preview, the menu buttons' tooltip; the panel groups
// and the veil.
#include <gtest/gtest.h>

#include "Core/InputState.h"
#include "Interface/HandButton.h"
#include "Interface/MyToolTip.h"
#include "ShopFlowSupport.h"
#include "Shop/EyeButton.h"
#include "Shop/SlidingPanel.h"

namespace {

// A press here is taken by no panel of the fixture, so who hears it depends on the mode and on the
// scene that is shown.
const IPoint kOpenGround(600, 600);

// Works on both recording scenes, so a test must have called makeHall() and makeGarden() before it
// asks heard(), which reads the two records without checking that the scenes exist.
class ShopInput : public ShopFlowTest
{
protected:
    // Which scenes heard mouse events of that kind since the last call
    // ("hall", "garden", in the order they heard them), both records emptied.
    std::string heard(const char* kind)
    {
        // A record holds one string per event, such as "move 501,300", and the kind is compared as
        // its prefix. The answer has one name per matching event: two releases heard by the garden
        // give "garden garden", and no match gives an empty string.
        std::string out;
        const auto take = [&](SceneRecord& record, const char* name) {
            // Searching backwards from position 0 can match nowhere but at the start of the
            // string, so this is a prefix test.
            for (const std::string& event : record.mouse)
                if (event.rfind(kind, 0) == 0)
                    out += (out.empty() ? "" : " ") + std::string(name);
            // Events of other kinds are dropped here too. A caller that wants both moves and
            // presses has to ask after each action, not once at the end.
            record.mouse.clear();
        };
        // The garden comes first where both hear one event: the vevez
        // release reaches it before the release is passed on.
        take(garden->record, "garden");
        take(hall->record, "hall");
        return out;
    }
};

// Runs one move, one press and one release on open ground for each row and compares who heard
// them. The busy hall changes the answer in the main menu: the scene then gets moves and presses
// as in the shop, and the phrase is not skipped.
TEST_F(ShopInput, EachModeSendsMovesPressesAndReleasesToItsOwnAndTheSceneOnScreen)
{
    struct Case
    {
        const char* name;
        ShopMode mode;
        bool busy;
        bool gardenShown;
        // The next three are the expected answers of heard() for a move, a press and a release,
        // with "" where neither scene may hear the event.
        const char* move;
        const char* down;
        const char* up;
        bool skipPhrase; // the hall is told "PersSkipCurrentPhrase"
    };
    const Case cases[] = {
        {"shop", ModeShop, false, false, "hall", "hall", "hall", false},
        {"shop over the garden", ModeShop, false, true, "garden", "garden", "garden", false},
        {"busy hall", ModeShop, true, false, "hall", "hall", "hall", false},
        {"busy hall, garden shown", ModeShop, true, true, "garden", "garden", "garden", false},
        {"eye", ModeEye, false, false, "hall", "hall", "hall", false},
        {"design strip", ModeDesign, false, false, "hall", "hall", "hall", false},
        {"design strip over the garden", ModeDesign, false, true, "garden", "garden", "garden", false},
        {"variants", ModeVariants, false, false, "", "hall", "hall", false},
        {"main menu", ModeMainMenu, false, false, "", "", "hall", true},
        {"main menu over the garden", ModeMainMenu, false, true, "", "", "garden", true},
        {"main menu, busy hall", ModeMainMenu, true, false, "hall", "hall", "hall", false},
        {"cut-scene", ModeStory, false, false, "", "hall", "hall", false},
        {"vevez in the hall", ModeVevez, false, false, "hall", "hall", "garden hall", false},
        {"vevez in the garden", ModeVevez, false, true, "garden", "garden", "garden garden", false},
    };
    makeHall();
    makeGarden();
    make();
    run(0.05f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showScene(c.gardenShown ? "Garden" : "Hall");
        hall->SetEditorMode(c.busy ? 1 : 0);
        // Called before each of the three actions and not once per row, so that a mode or a panel
        // change brought on by the press cannot reach the release that follows. It also drops
        // whatever the set-up of the row left in the records.
        const auto prepare = [&] {
            shop->mode = c.mode;
            shop->previousMode = ModeShop;
            // Set back to 0 outside the cut-scene row, or the vevez rows after it would still
            // carry its story kind.
            shop->storyKind = c.mode == ModeStory ? StoryMult : 0;
            shop->panelShift = 0;
            hall->record.clear();
            garden->record.clear();
        };
        prepare();
        shop->MouseMove(kOpenGround);
        EXPECT_EQ(heard("move"), c.move);
        prepare();
        shop->MouseDown(kOpenGround);
        EXPECT_EQ(heard("down"), c.down);
        // heard() has just emptied the mouse events, but the messages are kept apart from them, so
        // the skipped phrase can still be found here.
        EXPECT_EQ(hall->record.got("PersSkipCurrentPhrase"), c.skipPhrase);
        EXPECT_FALSE(garden->record.got("PersSkipCurrentPhrase")) << "the hall only";
        prepare();
        shop->MouseUp(kOpenGround);
        EXPECT_EQ(heard("up"), c.up);
    }
}

// Runs the same hover and click twice, first with the hall and then with the garden on screen. The
// expectations follow the flag: the slot lifts and opens its designs in the first pass and does
// neither in the second.
TEST_F(ShopInput, APageSlotLiftsUnderTheMouseOnlyWhileTheHallIsTheScene)
{
    makeHall();
    makeGarden();
    make();
    giveMoney(1000);
    run(0.05f);
    for (const bool gardenShown : {false, true}) {
        SCOPED_TRACE(gardenShown ? "garden shown" : "hall shown");
        showScene(gardenShown ? "Garden" : "Hall");
        // Starts from the corner, so that the second move decides the hover anew and a slot still
        // lifted from the pass before cannot pass for a fresh one.
        shop->MouseMove(IPoint(0, 0));
        shop->MouseMove(pageSlot(1));
        EXPECT_EQ(shop->slots[1].IsHovered(), !gardenShown);
        EXPECT_FALSE(shop->slots[0].IsHovered());
        shop->MouseDown(pageSlot(1));
        shop->MouseUp(pageSlot(1));
        EXPECT_EQ(shop->variants.empty(), gardenShown) << "only a lifted slot opens its designs";
        // The pass with the hall leaves its designs open. Without this clean-up the garden pass
        // would begin with a filled list and fail its check for an empty one.
        shop->variants.clear();
        shop->mode = ModeShop;
        shop->panelShift = 0;
    }
}

// Records what the hall is told while the mouse stays on one slot and then while it stays off the
// strip. Two moves are made in each place, because the point is that the message is repeated and
// not sent just once on entering or leaving.
TEST_F(ShopInput, TheDesignStripPreviewsTheSlotUnderTheMouseOnEveryMove)
{
    makeHall();
    make();
    shop->mode = ModeDesign;
    // Puts the panel in without a slide, so the slot positions worked out below hold from the
    // start.
    shop->designPanel->SetStateNow("in");
    run(0.05f);
    // The design panel stands in at (200, 0): design slot j at 380 + 98 j, 53.
    const IPoint slot3(380 + 98 * 3, 53);
    // The moves go to (674, 53) and (675, 53), one pixel apart and on the same slot, so two equal
    // messages show that the preview is sent again without a change of slot.
    for (int i = 0; i < 2; ++i)
        shop->MouseMove(slot3 + IPoint(i, 0));
    // A recorded message reads name/data, and the slash is left out when there is no data, as in
    // "SetDisActivePurchase" below.
    EXPECT_EQ(hall->record.messages, (std::vector<std::string>{"SetActivePurchase/3", "SetActivePurchase/3"}));
    EXPECT_TRUE(shop->anySlotHovered);
    // The hall does get a move, but at (-1, -1) and not at the mouse's own position.
    EXPECT_TRUE(hall->record.mouse.back() == "move -1,-1") << "a hovered slot keeps the mouse from the scene";

    hall->record.clear();
    shop->MouseMove(IPoint(500, 300));
    shop->MouseMove(IPoint(501, 300));
    EXPECT_EQ(hall->record.messages, (std::vector<std::string>{"SetDisActivePurchase", "SetDisActivePurchase"}));
    EXPECT_EQ(hall->record.mouse.back(), "move 501,300");
}

// Checks the tooltip over the eye button, away from the buttons, and on the panel's row while the
// panel is leaving.
TEST_F(ShopInput, TheMenuPanelsHintAndEyeButtonsShowTheirTooltipOnlyWhileThePanelIsIn)
{
    folder.write("texts.xml", "<Workbook><Worksheet><Table><Row><Cell><Data>id</Data></Cell><Cell><Data>markup"
                              "</Data></Cell><Cell><Data>English</Data></Cell></Row>"
                              "<Row><Cell><Data>ShopHintToolTip</Data></Cell><Cell/><Cell><Data>Hint</Data></Cell></Row>"
                              "<Row><Cell><Data>ShopEyeToolTip</Data></Cell><Cell/><Cell><Data>Eye</Data></Cell></Row>"
                              "</Table></Worksheet></Workbook>");
    // The texts go into a resource manager that outlives the test, so they are cleared at the end.
    // The checks after this line are EXPECTs, which go on after a failure; an ASSERT would return
    // before the clearing.
    ASSERT_TRUE(Core::ResourceManagerImpl::Instance().LoadTextTableXml(folder.file("texts.xml"), false));
    makeHall();
    make();
    run(0.05f);
    MyToolTip& tip = *shop->panelTooltip;
    shop->MouseMove(IPoint(220, 700));
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.text, Core::ResourceManagerImpl::Instance().GetText("ShopEyeToolTip"));
    EXPECT_EQ(tip.anchor, IPoint(220, 700));
    shop->Update(0.05f);
    shop->MouseMove(IPoint(600, 600));
    EXPECT_FALSE(tip.IsShown()) << "away from the buttons it starts hiding";

    shop->menuPanel->Move("out", nullptr, nullptr);
    // The menu panel needs 0.5 s for its slide, so after 0.1 s it is still under way and neither
    // in nor out.
    run(0.1f);
    shop->MouseMove(IPoint(140, 700));
    EXPECT_FALSE(tip.IsShown()) << "the panel is on its way out";
    Core::ResourceManagerImpl::Instance().ClearTexts();
}

// Follows movingPanels, the number of moves a group still waits for, and panelShift, which the
// tests set by hand to a value other than 0 so that the group's completion can be seen putting it
// back to 0.
TEST_F(ShopInput, PanelGroupsCountTheMovesThatStartAndCompleteWhenNoneIsLeft)
{
    makeHall();
    make();
    shop->designPanel->SetStateNow("out");
    // All in: the shop mode's group slides the four in again from out.
    shop->PanelsIn();
    EXPECT_EQ(shop->movingPanels, 4);
    // A slide takes 0.5 s in the fixture's settings, so 0.6 s lets the moves of the group arrive.
    run(0.6f);
    EXPECT_EQ(shop->movingPanels, 0);

    shop->panelShift = 2;
    shop->PanelsOut();
    EXPECT_EQ(shop->movingPanels, 4) << "the design panel is out already and does not count";
    // A panel's state reads "go out" during the slide and "out" once it has arrived, so this has
    // to be read before time passes.
    EXPECT_EQ(shop->shopPanelLeft->GetStateName(), "go out");
    run(0.6f);
    EXPECT_EQ(shop->panelShift, 0) << "the last \"End move\" ends the change";

    // Nothing left to move: the group completes at once, so the eye mode
    // does not wait for ever.
    shop->AcceptMessage(Message("StartEyeMode"));
    EXPECT_EQ(shop->mode, ModeEye);
    EXPECT_EQ(shop->movingPanels, 0);
    EXPECT_EQ(shop->panelShift, 0);

    // "End move" with nothing to wait for goes below 0 and completes nothing.
    shop->panelShift = 2;
    shop->AcceptMessage(Message("End move"));
    EXPECT_EQ(shop->movingPanels, -1);
    EXPECT_EQ(shop->panelShift, 2);
}

// Compares the full group with the one that moves panels if needed. In the shop the full group
// counts 4 moves; leaving the left panel where it stands makes that 4 - 1 = 3.
TEST_F(ShopInput, OnlyIfNeededTheLeftPanelStaysInAndThePagePanelComesInPlaceOfTheOffer)
{
    const struct
    {
        const char* name;
        int mode;
        bool onlyIfNeeded;
        bool gameFinished;
        int moving;     // counted moves of the group
        bool leftMoves; // the left shop panel, in already, moves again
    } cases[] = {
        {"shop, all", ModeShop, false, false, 4, true},
        {"shop, if needed", ModeShop, true, false, 3, false},
        {"shop, all, game finished: no offer panel", ModeShop, false, true, 3, true},
        {"shop, if needed, game finished: the page panel all the same", ModeShop, true, true, 3, false},
        {"design, if needed", ModeDesign, true, false, 3, false},
    };
    makeHall();
    make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one shop, so each begins by putting the panels back to the same places;
        // the count expected below depends on where they stood before the call.
        for (SlidingPanel* panel : {shop->shopPanelLeft.get(), shop->shopPanelRight.get(), shop->menuPanel.get(),
                                    shop->shopPanel.get()})
            panel->SetStateNow("in");
        shop->designPanel->SetStateNow("out");
        // Written in both directions, because the value stays in the game's progress and would
        // otherwise carry over from a finished row to an unfinished one.
        game.info.setLocalBool("GameFinished", c.gameFinished);
        shop->mode = c.mode;
        if (c.onlyIfNeeded)
            shop->PanelsInIfNeeded();
        else
            shop->PanelsIn();
        EXPECT_EQ(shop->movingPanels, c.moving);
        // Read straight after the call: a left panel that was told to move already says "go in",
        // while one that was left alone still says "in".
        EXPECT_EQ(shop->shopPanelLeft->GetStateName(), c.leftMoves ? "go in" : "in");
        run(0.6f);
        // Also a condition for the next row, whose count must start from 0.
        EXPECT_EQ(shop->movingPanels, 0);
    }
}

// Brings the panels in with a slide time of 0 and lets no time pass, so both the count and
// panelShift must be settled by the time PanelsIn() returns.
TEST_F(ShopInput, InstantPanelsArriveInsideTheirMoveAndTheGroupStillCompletes)
{
    std::map<std::string, std::string> e = FlowSettingsElements();
    for (const char* name : {"ShopPanelLeft", "ShopPanelRight", "MenuPanel", "ShopPanel"}) {
        std::string text = e[name];
        // The text searched for is 10 characters long. If the fixture's time ever changes, find()
        // gives npos and replace() throws std::out_of_range, so the test stops with an error and
        // does not run on with slow panels.
        text.replace(text.find("time=\"0.5\""), 10, "time=\"0\"");
        e[name] = text;
    }
    folder.write("Shop_Settings.xml", SettingsXml(e));
    makeHall();
    make();
    shop->HidePanelsNow();
    shop->mode = ModeShop;
    shop->previousMode = ModeEye;
    shop->panelShift = 1;
    shop->PanelsIn();
    EXPECT_EQ(shop->movingPanels, 0);
    EXPECT_EQ(shop->panelShift, 0) << "every arrival came inside its own move";
    EXPECT_EQ(shop->shopPanel->GetState(), SlidingPanel::kIn);
}

// The numbers are a delay of 2 s and a rate of 0.5 a second, so the veil needs another 1 / 0.5 = 2
// s to become full.
TEST_F(ShopInput, TheVeilWaitsItsDelayThenRisesAtItsRateAndOffFadesInAQuarterSecond)
{
    makeHall();
    make();
    shop->SetVeil(true, 2.0f, 0.5f);
    EXPECT_EQ(shop->movingPanels, 5) << "the veil slides every panel of the fixture out";
    // 19 steps make 1.9 s, one step short of the delay, so that rounding in the sum of 0.1 s steps
    // cannot tip the check. The level is allowed to be below 0 while it waits.
    for (int i = 0; i < 19; ++i)
        shop->Update(0.1f);
    EXPECT_LE(shop->veilLevel, 0.0f) << "invisible for 2 s";
    // At 3.9 s the veil has risen for 1.9 s and stands near 1.9 * 0.5 = 0.95. Three more steps
    // would carry it to about 1.1, and it must stop at 1.
    for (int i = 0; i < 20; ++i)
        shop->Update(0.1f);
    EXPECT_GT(shop->veilLevel, 0.9f);
    EXPECT_LT(shop->veilLevel, 1.0f);
    for (int i = 0; i < 3; ++i)
        shop->Update(0.1f);
    EXPECT_FLOAT_EQ(shop->veilLevel, 1.0f) << "full after another 2 s";
    // The fade-out does not follow the 0.5 passed here: at that rate 0.26 s would leave about
    // 0.87, but the level must be 0 by then.
    shop->SetVeil(false, 0.0f, 0.5f);
    shop->Update(0.2f);
    EXPECT_GT(shop->veilLevel, 0.0f);
    shop->Update(0.06f);
    EXPECT_FLOAT_EQ(shop->veilLevel, 0.0f);
}

// The presses share one counter, so their order matters: 100 stays through two presses that must
// not act, becomes 100 + 5000 = 5100, then 0 with Shift.
TEST_F(ShopInput, TheDeveloperMoneyKeysActOnlyWithTheRightButtonOverTheMoneyArea)
{
    // The left shop panel's money area is a picture here, so the panel
    // takes presses there.
    std::map<std::string, std::string> e = FlowSettingsElements();
    e["ShopPanelLeft"] = InPanel("ShopPanelLeft", 0, 0,
                                 "<Textures><Texture texture=\"#MoneyPlate\" x=\"150\" y=\"0\"/></Textures>" +
                                     ButtonXml("simple", "Back", 60, 600) + ButtonXml("simple", "Design", 60, 650));
    folder.write("Shop_Settings.xml", SettingsXml(e));
    FileDevicePicture(*dev, "MoneyPlate", 200, 60, [](int, int) { return 0xFF808080u; });
    makeHall();
    make();
    giveMoney(100);
    game.info.setBool("DevMode", true);
    run(0.05f);
    // With no listener, the button and key set below just fill the input state, and the shop hears
    // nothing but the direct calls.
    Core::inputState.setListener(nullptr);
    const auto press = [&](IPoint p, bool right, bool shift) {
        // Cleared before and after, so a button or Shift held for one press cannot count for the
        // next.
        Core::inputState.reset();
        if (right)
            Core::inputState.OnRightButtonDown();
        Core::inputState.SetKeyDown(16, shift);
        shop->MouseMove(p);
        shop->MouseDown(p);
        Core::inputState.reset();
        return shop->moneyCounter.GetMoney();
    };
    EXPECT_EQ(press(IPoint(200, 20), false, false), 100) << "the left button";
    // The button and the height are those of the press that pays on the next line, so x alone
    // decides.
    EXPECT_EQ(press(IPoint(320, 20), true, false), 100) << "beside the area";
    EXPECT_EQ(press(IPoint(200, 20), true, false), 5100);
    EXPECT_EQ(press(IPoint(200, 20), true, true), 0) << "with Shift";
    game.info.setBool("DevMode", false);
    // The counter stands at 0 by now; a press that still acted would show 5000.
    EXPECT_EQ(press(IPoint(200, 20), true, false), 0) << "only in developer mode";
}

// No update runs between the turns, so the steps of the first are still waiting when the second
// comes: 2 + 1 = 3. The steps are counted without a sign, and the hall hears both turns as well.
TEST_F(ShopInput, TheWheelScrollsTheStripAndAddsToTheStepsStillPending)
{
    makeHall();
    make();
    shop->mode = ModeDesign;
    shop->MouseWheel(-2);
    EXPECT_EQ(shop->scrollKind, 1);
    EXPECT_EQ(shop->scrollSteps, 2);
    shop->MouseWheel(-1);
    EXPECT_EQ(shop->scrollSteps, 3);
    EXPECT_EQ(hall->record.mouse, (std::vector<std::string>{"wheel -2", "wheel -1"}));
}

// From designFirst 5 the right arrow asks for 15 - 5 = 10 steps and the left one for 5 + 1 = 6.
// Purchase 7 stands in third place there, so one step in the left arrow's direction makes
// designFirst 4 and puts it fourth; where it is fourth already, its three designs open at once.
TEST_F(ShopInput, APressOnTheStripsArrowsScrollsToAnEndAndAPressOnTheSceneOpensThePurchaseUnderIt)
{
    struct Case
    {
        const char* name;
        IPoint at;
        int first;          // designFirst before the press
        const char* active; // the hall's "GetDesignActivePerchase"
        bool result;
        int scrollKind;
        int scrollSteps;
        int scrollDirection;
        int designActive;
        std::size_t variants;
        const char* logged; // "" for no line
        bool sceneHeard;
    };
    // The design panel stands in at (200, 0): the arrows at (350, 50) and
    // (800, 50); 20 purchases, so the strip ends at designFirst 15.
    const Case cases[] = {
        {"left arrow", IPoint(350, 50), 5, "-1", true, 1, 6, 1, -1, 0, "", false},
        {"right arrow", IPoint(800, 50), 5, "-1", true, 1, 10, -1, -1, 0, "", false},
        {"nothing under the mouse", IPoint(600, 400), 5, "-1", false, 3, 0, 1, -1, 0, "", true},
        {"a purchase to bring forward", IPoint(600, 400), 5, "7", false, 2, 1, 1, 7, 0, "ClickDesignPurchase: 7",
         true},
        {"a purchase in fourth place", IPoint(600, 400), 4, "7", false, 3, 0, 1, 7, 3, "ClickDesignPurchase: 7",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHall().record.answers["GetDesignActivePerchase"] = Message(c.active);
        make();
        giveMoney(1000);
        shop->mode = ModeDesign;
        run(0.05f);
        // Set directly and not by scrolling, so the arrows are enabled by hand to be sure that
        // they take the press.
        shop->designFirst = c.first;
        shop->designLeftButton->Enable();
        shop->designRightButton->Enable();
        // The hover comes before the record is cleared, so the record compared below holds the
        // press alone.
        shop->MouseMove(c.at);
        hall->record.clear();
        GlobalLogCapture log;
        EXPECT_EQ(shop->MouseDown(c.at), c.result);
        EXPECT_EQ(shop->scrollKind, c.scrollKind);
        EXPECT_EQ(shop->scrollSteps, c.scrollSteps);
        // With no steps to make the direction has no effect, so the value in such a row is not
        // compared.
        if (c.scrollSteps != 0) {
            EXPECT_EQ(shop->scrollDirection, c.scrollDirection);
        }
        EXPECT_EQ(shop->designActive, c.designActive);
        EXPECT_EQ(shop->variants.size(), c.variants);
        if (*c.logged) {
            EXPECT_NE(log.logged().find(std::string("Color = GREEN Face = Verdana>") + c.logged), std::string::npos)
                << log.logged();
        } else {
            EXPECT_EQ(log.logged().find("ClickDesignPurchase"), std::string::npos);
        }
        // The rows whose scene hears the press share the point (600, 400), which is written out
        // here; a new row with another point needs its own text.
        EXPECT_EQ(hall->record.mouse, c.sceneHeard ? std::vector<std::string>{"down 600,400"}
                                                   : std::vector<std::string>{});
        // Each row builds a new hall and shop, so the scroll and the designs opened by one row do
        // not reach the next.
        shop.reset();
    }
}

// Puts the same button at (500, 500) on one panel at a time. On the users' panel MouseDown() still
// returns false and the press goes on as if on open ground, to the scene or, in the main menu, to
// the skipped phrase; on the other panels in the table it returns true and ends there.
TEST_F(ShopInput, APressTheUsersPanelTakesStillGoesOnWhereTheOtherPanelsEndIt)
{
    struct Case
    {
        const char* panel;
        ShopMode mode;
        bool result;
        const char* sceneHeard;
        bool skipPhrase;
    };
    const Case cases[] = {
        {"UsersPanel", ModeShop, false, "down 500,500", false},
        {"UsersPanel", ModeMainMenu, false, "", true},
        {"MenuPanelLeft", ModeShop, true, "", false},
        {"MenuPanelRight", ModeMainMenu, true, "", false},
        {"ShopPanelRight", ModeShop, true, "", false},
    };
    // The button needs a picture for each of its four states. One that is already in the texture
    // map is kept and not filed a second time.
    for (const char* state : {".n", ".a", ".p", ".d"})
        if (!Core::ResourceManagerImpl::Instance().textureMap().Contains(std::string("Pick") + state))
            FileDevicePicture(*dev, std::string("Pick") + state, 40, 30, [](int, int) { return 0xFF808080u; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + (c.mode == ModeMainMenu ? " in the main menu" : " in the shop"));
        std::map<std::string, std::string> e = FlowSettingsElements();
        e[c.panel] = InPanel(c.panel, 0, 0, ButtonXml("simple", "Pick", 500, 500));
        folder.write("Shop_Settings.xml", SettingsXml(e));
        makeHall();
        make();
        shop->mode = c.mode;
        run(0.05f);
        shop->MouseMove(IPoint(500, 500));
        hall->record.clear();
        EXPECT_EQ(shop->MouseDown(IPoint(500, 500)), c.result);
        // An empty expectation must become an empty list; a list holding one empty string would
        // not match a scene that heard nothing.
        EXPECT_EQ(hall->record.mouse, *c.sceneHeard ? std::vector<std::string>{c.sceneHeard}
                                                    : std::vector<std::string>{});
        EXPECT_EQ(hall->record.got("PersSkipCurrentPhrase"), c.skipPhrase);
        shop.reset();
    }
}

} // namespace
