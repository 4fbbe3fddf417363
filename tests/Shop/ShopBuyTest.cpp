// The buy flow on the headless device with a hall that records what it is
// told: a slot's click sends the panels out and flies the designs from it,
// hovering a design previews it, a release on an affordable one pays and
// has the hall build it; no money, the design the purchase has, a press
// beside the designs, a missing hall and panels that do not move.
#include <gtest/gtest.h>

#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButton.h"
#include "Interface/MyToolTip.h"
#include "People/MessageValues.h"
#include "ShopFlowSupport.h"
#include "Shop/SlidingPanel.h"
#include "Support/TestTexts.h"
#include "math/Vector3.h"

namespace {

// Drives a whole shop through its mouse events and through time, then reads the result from the
// shop's own state, the messages the hall recorded, or the pixels drawn. A test makes the hall
// first, then the shop, gives it money and lets a few frames pass before the first click. Those
// that go through several cases drop the shop at the end of a case or reuse one and set its fields
// by hand. openSlot0 is the common start for tests that begin with the designs already open, and
// clickVariant then chooses one of them.
class ShopBuy : public ShopFlowTest
{
protected:
    // The shop over the hall with money; page slot 0 clicked and its designs
    // flown out and shown.
    void openSlot0(int cash = 1000)
    {
        makeHall();
        make();
        giveMoney(cash);
        run(0.05f);
        click(pageSlot(0));
        run(1.2f);
        // Opening the slot sends messages of its own. They are dropped here so that a test can
        // compare the whole list with what its own steps cause.
        hall->record.clear();
    }
    bool visible(const char* item) const { return shop->shopPanelLeft->FindItem(item)->IsVisible(); }
    // Solid one-glyph fonts of their own greys for a tooltip's read-back:
    // its text "TipText" 60, the price 200 (100 when too dear); its frame a
    // grey of neither.
    static void tooltipFonts()
    {
        RegisterBlockFont("TipText", 60);
        RegisterBlockFont("BigMoney", 200);
        RegisterBlockFont("NoMoney", 100);
        // The resource manager is one for the whole program, so the picture is filed only if an
        // earlier test has not done so. Its grey, 0x90 = 144, is far enough from 60, 100 and 200
        // that the pixel scans, which allow a difference of 3, do not count the frame as text.
        if (!Core::ResourceManagerImpl::Instance().textureMap().Contains("HintMarket"))
            FileDevicePicture(*dev, "HintMarket", 64, 128, [](int, int) { return 0xFF909090u; });
    }
    // A press and a release on design i of the variants.
    void clickVariant(int i)
    {
        const IPoint at = variantCentre(i);
        // The move comes first so that the design is hovered when the press arrives; the choice
        // itself is made by the release.
        shop->MouseMove(at);
        shop->MouseDown(at);
        shop->MouseUp(at);
    }
};

TEST_F(ShopBuy, AnAffordableSlotsReleaseSendsThreePanelsOutAndFliesItsDesignsLastFirst)
{
    makeHall();
    make();
    giveMoney(1000);
    run(0.05f);
    const IPoint at = pageSlot(0);
    click(at);

    // movingPanels counts the slides still to finish. Until it reaches 0 the mode asked for waits
    // in nextMode, and the shop goes on in the old one.
    EXPECT_EQ(shop->movingPanels, 3);
    EXPECT_EQ(shop->shopPanelRight->GetStateName(), "go out");
    EXPECT_EQ(shop->menuPanel->GetStateName(), "go out");
    EXPECT_EQ(shop->shopPanel->GetStateName(), "go out");
    EXPECT_EQ(shop->shopPanelLeft->GetStateName(), "in") << "the money stays";
    EXPECT_EQ(shop->mode, ModeShop) << "until the panels are out";
    EXPECT_EQ(shop->nextMode, ModeVariants);
    EXPECT_EQ(shop->panelShift, 2);
    // The list is compared whole, so an extra message or another order fails as well.
    EXPECT_EQ(hall->record.messages,
              (std::vector<std::string>{"SetActivePurchase/0", "StopAnimationPurchase", "HideRewardTimer"}));
    EXPECT_TRUE(game.info.getBool("ShopEntered"));

    ASSERT_EQ(shop->variants.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The delays are 0.3, 0.15 and 0 s, so the last design leaves the slot first.
        EXPECT_NEAR(shop->variants[i].GetDelay(), (2 - i) * 0.15f, 1e-5f);
        EXPECT_EQ(shop->variants[i].GetVariant(), i);
        EXPECT_EQ(shop->variants[i].GetPosition().ToIPoint(), at) << "from the slot";
    }
    EXPECT_EQ(shop->priceTooltip->anchor, IPoint(400, 420)) << "the purchase's \"PosToolTip\"";

    // The two runs lie on either side of the panels' arrival: at 0.3 s they are still sliding, at
    // 0.6 s all three are out, and the mode, the counters and the buttons of the left panel have
    // changed together.
    run(0.3f);
    EXPECT_FALSE(visible("Back")) << "no panel has arrived yet";
    run(0.3f);
    EXPECT_EQ(shop->mode, ModeVariants);
    EXPECT_EQ(shop->panelShift, 0);
    EXPECT_EQ(shop->movingPanels, 0);
    EXPECT_TRUE(visible("Back"));
    EXPECT_FALSE(visible("Design"));
}

TEST_F(ShopBuy, HoveringADesignPreviewsItAndAReleaseOnItPaysAndHasTheHallBuildIt)
{
    openSlot0();
    shop->MouseMove(variantCentre(1));
    EXPECT_EQ(hall->record.messages, (std::vector<std::string>{"ChangeTexOfPurchase/1"}));
    EXPECT_EQ(shop->shownPrice, shop->variants[1].GetPrice());
    EXPECT_FLOAT_EQ(shop->pricePulse, 1.0f);
    // A point off all the designs, so the preview has to be taken back; the hall is told so with
    // -1 in place of a design's number.
    shop->MouseMove(IPoint(700, 700));
    EXPECT_EQ(hall->record.messages.back(), "ChangeTexOfPurchase/-1") << "back to the scene's own design";

    hall->record.clear();
    const int price = shop->variants[1].GetPrice();
    // Set beforehand, so that the false read below can only come from the purchase. That read
    // falls back to true, so a missing value would fail too.
    game.info.setLocalBool("PlusBuy", true);
    clickVariant(1);
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 1000 - price);
    // The price has to leave both the counter and the stored "Cash", or the two would disagree
    // about what is left.
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 1000 - price);
    EXPECT_FALSE(game.info.getLocalBool("PlusBuy", true));
    const std::vector<Message> buys = hall->record.named("Buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].getData(), "1");
    EXPECT_FALSE(MessageValues::Bool(buys[0], "from_designe", true)) << "in the variants mode";
    for (const VariantButton& variant : shop->variants)
        EXPECT_EQ(variant.GetState(), VariantButton::Ending);
    EXPECT_FLOAT_EQ(shop->variants[1].GetChosenRate(), 2.0f - 0.65f);

    // Longer than the slowest end animation, the chosen design's 1 / 1.35 = 0.74 s. By then the
    // buttons are gone and the purchase has moved from the page to the strip: its page slot is
    // closed and its design slot open.
    run(2.0f);
    EXPECT_TRUE(shop->variants.empty());
    EXPECT_FALSE(shop->slots[0].IsAvailable()) << "bought";
    EXPECT_TRUE(shop->designSlots[0].IsAvailable()) << "and free to restyle";
    EXPECT_TRUE(hall->record.got("StartAnimationPurchase"));
}

TEST_F(ShopBuy, WithoutTheMoneyAPressFlashesAndItsReleaseDoesNothing)
{
    {
        SCOPED_TRACE("a page slot");
        makeHall();
        make();
        giveMoney(10);
        run(0.05f);
        const IPoint at = pageSlot(0);
        shop->MouseMove(at);
        // A slot that is too dear still takes the press, which keeps it from going on to the hall
        // behind the shop.
        EXPECT_TRUE(shop->MouseDown(at)) << "the slot takes the press";
        EXPECT_FLOAT_EQ(shop->slots[0].GetNoMoneyFlash(), 1.0f);
        shop->MouseUp(at);
        EXPECT_TRUE(shop->variants.empty());
        EXPECT_EQ(shop->mode, ModeShop);
    }
    // The first shop goes before openSlot0 makes another hall and another shop.
    shop.reset();
    {
        SCOPED_TRACE("a design");
        openSlot0();
        // The money is lowered only once the designs are open, because a slot that is too dear
        // would not have opened them.
        giveMoney(10);
        clickVariant(0);
        EXPECT_FLOAT_EQ(shop->noMoneyFlash, 1.0f);
        EXPECT_TRUE(hall->record.named("Buy").empty());
        EXPECT_EQ(shop->moneyCounter.GetMoney(), 10);
        EXPECT_NE(shop->variants[0].GetState(), VariantButton::Ending) << "still to choose from";
    }
}

TEST_F(ShopBuy, APressBesideTheDesignsSendsThemBackUnlessTheTutorialOrAMiniGameHoldsThem)
{
    for (const bool minigame : {false, true}) {
        SCOPED_TRACE(minigame ? "\"ShowMinigameNow\"" : "free to leave");
        openSlot0();
        // Set after the designs are out, so it bears on the press alone and not on the opening.
        game.info.setLocalInt("ShowMinigameNow", minigame ? 1 : 0);
        shop->MouseMove(IPoint(900, 650));
        shop->MouseDown(IPoint(900, 650));
        if (minigame) {
            EXPECT_EQ(shop->mode, ModeVariants);
            EXPECT_NE(shop->variants[0].GetState(), VariantButton::FlyingBack);
            EXPECT_TRUE(hall->record.messages.empty());
        } else {
            // On the way back the mode changes with the press itself, whereas on the way out it
            // waits for the panels.
            EXPECT_EQ(shop->mode, ModeShop);
            EXPECT_EQ(shop->previousMode, ModeVariants);
            for (std::size_t i = 0; i < shop->variants.size(); ++i) {
                EXPECT_EQ(shop->variants[i].GetState(), VariantButton::FlyingBack);
                // The delays are 0.19, 0.29 and 0.39 s: the first design goes back first, the
                // reverse of the way out.
                EXPECT_NEAR(shop->variants[i].GetDelay(), 0.1f * float(i) + 0.19f, 1e-5f);
            }
            EXPECT_EQ(hall->record.messages, (std::vector<std::string>{"SetDisActivePurchase", "ShowRewardTimer"}));
            EXPECT_EQ(shop->shopPanel->GetStateName(), "go in") << "the page comes back";
        }
        shop.reset();
    }
}

TEST_F(ShopBuy, ADesignOfTheStripIsSentAsARestyleWhileThePanelsStillSlideOut)
{
    std::map<std::string, std::string> e = FlowSettingsElements();
    std::string slow = e["designPanel"];
    // The ten characters replaced are the whole of time="0.5". If they were not in the element,
    // find would give npos and replace would throw, so the test cannot go on unnoticed with the
    // short slide. The file has to be written before make(), which builds the shop from it.
    slow.replace(slow.find("time=\"0.5\""), 10, "time=\"2\"");
    e["designPanel"] = slow;
    folder.write("Shop_Settings.xml", SettingsXml(e));
    struct Case
    {
        const char* name;
        bool withNum;
        int num;
        int price;
    };
    // Design price 3 x the multiplier 5; one of its objects: 15 / 1 + 1.
    const Case cases[] = {{"no active object", true, -1, 15}, {"one object", true, 0, 16}, {"no \"num\"", false, 0, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHall();
        Message answer;
        if (c.withNum)
            answer.getVariables().setInt("num", c.num);
        // The answer has to be in place before EnterDesignVariants, which sets the prices by it.
        // An answer without "num" is priced like -1, as the full design at 15; object 0 alone
        // costs 16.
        hall->record.answers["GetDesignActiveObject"] = answer;
        make();
        giveMoney(1000);
        shop->mode = ModeDesign;
        // Nothing has been bought in this shop, so the design slot is opened by hand.
        shop->designSlots[0].SetAvailable(true);
        shop->EnterDesignVariants(0);
        EXPECT_EQ(shop->movingPanels, 3);
        EXPECT_EQ(shop->previousMode, ModeDesign);
        ASSERT_EQ(shop->variants.size(), 3u);
        EXPECT_EQ(shop->variants[0].GetPrice(), c.price);
        // Unlike an entry from the page, one from the strip sends no "StopAnimationPurchase".
        EXPECT_EQ(hall->record.messages, (std::vector<std::string>{"SetActivePurchase/0", "HideRewardTimer"}));

        run(0.8f);
        EXPECT_EQ(shop->mode, ModeDesign) << "the design panel is still on its way";
        // The design strip gives the variants no press of its own: this one
        // was pressed before, and its release is taken in any mode.
        const IPoint at = variantCentre(2);
        ASSERT_TRUE(shop->variants[2].MouseDown(at));
        shop->MouseUp(at);
        const std::vector<Message> buys = hall->record.named("Buy");
        ASSERT_EQ(buys.size(), 1u);
        // The flag goes by the mode at the moment of the release, which is still ModeDesign here;
        // a purchase made in ModeVariants carries false. The fallback is the opposite of what is
        // expected, so a message without the flag fails.
        EXPECT_TRUE(MessageValues::Bool(buys[0], "from_designe", false));
        shop.reset();
    }
}

TEST_F(ShopBuy, PressingTheDesignThePurchaseHasMakesItsLineGlowAndNeitherBuysNorLeaves)
{
    makeHall();
    make();
    giveMoney(1000);
    shop->mode = ModeDesign;
    shop->designSlots[0].SetAvailable(true);
    shop->EnterDesignVariants(0);
    // As the hall answers for a purchase showing its second design.
    shop->currentVariant = 1;
    // The shop's number and the button's mark are set together, since they have to name the same
    // design.
    shop->variants[1].SetCurrent(true);
    run(1.2f);
    ASSERT_EQ(shop->mode, ModeVariants);
    // Clears what the opening left, so that the 1 read below comes from this click.
    shop->pricePulse = 0.0f;
    hall->record.clear();
    clickVariant(1);
    EXPECT_FLOAT_EQ(shop->pricePulse, 1.0f);
    EXPECT_TRUE(hall->record.named("Buy").empty());
    EXPECT_EQ(shop->mode, ModeVariants);
    EXPECT_EQ(shop->variants[1].GetState(), VariantButton::Shown);
    EXPECT_TRUE(shop->variants[1].IsCurrent()) << "its mark is back";
}

TEST_F(ShopBuy, WithoutAHallNothingIsBoughtOrSpentAndTheRefusalIsLogged)
{
    openSlot0();
    const IPoint at = variantCentre(1);
    // The hall goes only now, because opening the slot still needs it. From here the hover, the
    // press and the release all have to manage without one.
    hall.reset();
    // Started after the opening, so the log holds only what the click caused.
    GlobalLogCapture log;
    shop->MouseMove(at);
    shop->MouseDown(at);
    shop->MouseUp(at);
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 1000);
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 1000);
    EXPECT_NE(log.logged().find("nothing is bought or spent"), std::string::npos) << log.logged();
    // Still Shown and not Ending: a refused purchase leaves the designs there to choose from.
    EXPECT_EQ(shop->variants[1].GetState(), VariantButton::Shown);
}

TEST_F(ShopBuy, AnEntryWhosePanelsAreAllOutOpensTheDesignsAtOnce)
{
    makeHall();
    make();
    giveMoney(1000);
    // Puts the panels out without a slide. No arrival will then count movingPanels down, so
    // EnterBuyMode has to finish the change of mode itself; no time passes before the checks,
    // which shows that it does.
    shop->HidePanelsNow();
    shop->EnterBuyMode(0);
    EXPECT_EQ(shop->mode, ModeVariants) << "no \"CrossBuyMode\" will come";
    EXPECT_EQ(shop->panelShift, 0);
    EXPECT_EQ(shop->movingPanels, 0);
    EXPECT_TRUE(shop->shopPanelLeft->FindItem("Back")->IsVisible());
}

TEST_F(ShopBuy, ThePriceLineIsInTheFontTheMoneyAffordsAndGlowsWhilePulsingEvenWithoutItsCoin)
{
    // Block fonts of one glyph "A", 8 x 16: the price's digits take no room.
    RegisterBlockFont("BigMoney", 200);
    RegisterBlockFont("NoMoney", 100);
    // With no glyphs for the digits, a price is as wide as its prefix "AA", 16 pixels, whatever
    // its amount. One pair of columns therefore serves both 50 and 500.
    LoadTexts({{"MoneyPrefix", "", "AA"}, {"MoneySuffix", "", ""}, {"AlreadyBuy", "", "AAAA"}});
    struct Case
    {
        const char* name;
        int price;
        float pulse;
        bool coin;
        int brightest;
        int left; // first lit column, screen x
        int right;
    };
    // Drawn at (300, 300). "AA" is 16 wide: left-aligned at (W - 16) / 2 - 4
    // with the coin's width W = 20, at -12 without a coin; "AAAA" centred
    // at 7.
    const Case cases[] = {
        {"affordable", 50, 0.0f, true, 200, 298, 313},
        {"too dear", 500, 0.0f, true, 100, 298, 313},
        {"pulsing", 50, 0.5f, true, 255, 298, 313},
        {"pulsing without the coin", 50, 0.5f, false, 255, 288, 303},
        {"already bought", -1, 0.0f, true, 200, 291, 322},
        {"already bought, pulsing", -1, 0.5f, true, 255, 291, 322},
    };
    makeHall();
    make();
    // Between the two prices of the cases: 50 is written in the font of grey 200 and 500 in that
    // of grey 100. A price of -1 brings the "AlreadyBuy" words instead.
    giveMoney(100);
    // A coin as wide as the shop's but clear, so that only the text shows.
    Render::Texture* coin = FileDevicePicture(*dev, "ClearCoin", 20, 20, [](int, int) { return 0x00000000u; });
    ASSERT_NE(coin, nullptr);
    // Kept so that the shop has its own picture back when the cases are done.
    Render::Texture* const shopsCoin = shop->texTooltipMoney;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop->shownPrice = c.price;
        shop->pricePulse = c.pulse;
        shop->texTooltipMoney = c.coin ? coin : nullptr;
        // Without this the text of the case before would still be lit in the row that is read.
        clear();
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(300.0f, 300.0f, 0.0f));
        shop->DrawPrice();
        Render::device->PopMatrix();
        // A row through the text (y 104 up to 120 from the line's origin).
        int brightest = 0, left = -1, right = -1;
        for (int x = 250; x < 350; ++x) {
            // Row 412 is the middle of the text, which stands from 300 + 104 to 300 + 120. The
            // limit of 40 lies well under the darkest text, grey 100, so it tells text from the
            // cleared background.
            const int r = pixel(x, 412).r;
            brightest = std::max(brightest, r);
            if (r > 40) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        EXPECT_NEAR(brightest, c.brightest, 3);
        // With the coin the text starts at 300 + (20 - 16) / 2 - 4 = 298 and ends 15 columns on,
        // at 313. Without it the start is 300 - 8 - 4 = 288. The bought words, 32 wide around 307,
        // run from 291 to 322.
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    shop->texTooltipMoney = shopsCoin;
}

TEST_F(ShopBuy, TheNoMoneyWordsGrowByTheScaleTheTextTableGivesThem)
{
    RegisterBlockFont("NoMoney", 100);
    // Half-way through the flash the words stand at 0.97 of their size.
    struct Case
    {
        const char* markup;
        int width; // of "AAAA", 32 pixels in the block font
    };
    // 32 x 0.97 is about 31 pixels, and twice that with the scale of 2, about 62. A scale that was
    // dropped would leave both cases at 31.
    const Case cases[] = {{"font=NoMoney", 31}, {"font=NoMoney scale=2", 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        LoadTexts({{"FlashWords", c.markup, "AAAA"}});
        TText words = *Core::ResourceManagerImpl::Instance().GetText("FlashWords");
        // Set by the callback that stands for drawing the price, which must not run while the
        // flash is above 0.
        bool priceDrawn = false;
        clear();
        beginFrame();
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(300.0f, 300.0f, 0.0f));
        DrawPriceOrNoMoney(0.5f, words, 90.0f, [&priceDrawn]() { priceDrawn = true; });
        Render::device->PopMatrix();
        EXPECT_FALSE(priceDrawn) << "the words stand in for the price";
        int left = -1, right = -1;
        for (int x = 200; x < 400; ++x)
            if (pixel(x, 394).r > 40) {
                if (left < 0)
                    left = x;
                right = x;
            }
        ASSERT_GE(left, 0) << "the words are written";
        EXPECT_NEAR(right - left + 1, c.width, 2);
        EXPECT_NEAR((left + right) / 2, 300, 2) << "centred";
    }
}

TEST_F(ShopBuy, AHoveredDesignsTooltipWritesItsPriceUnderItsTextAndInsideItsBox)
{
    tooltipFonts();
    struct Case
    {
        const char* name;
        const char* text;  // the design's description
        const char* price; // the money's prefix: the price's width
    };
    // A description narrower than its price, and one wider.
    const Case cases[] = {
        {"short text, wide price", "AA", "AAAAAAAAAAAAAAAA"},
        {"long text, short price", "AAAAAAAAAAAAAAAAAAAAAA", "A"},
    };
    // At 8 pixels a glyph the first case has a text of 16 pixels over a price of 128, the second a
    // text of 176 over a price of 8. The box has to go by the wider of the two, so each case would
    // show a box measured by the wrong line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTexts({{"P0_1", "font=TipText", c.text}, {"MoneyPrefix", "", c.price}, {"MoneySuffix", "", ""}});
        openSlot0();
        shop->MouseMove(variantCentre(1));
        // The wait matters for the scan: a pulsing price glows brighter than its font's grey of
        // 200 and would not be matched.
        run(2.0f); // shown, and its price's pulse over
        // The catalogue stands the box on (400, 420), its middle at x 400.
        const MyToolTip& tip = *shop->priceTooltip;
        const int left = 400 - tip.GetWidth() / 2, right = left + tip.GetWidth();
        // Each bound starts at a value no pixel can give or improve on, so the checks after the
        // loop can tell when nothing was found.
        int textLow = 768, priceHigh = -1, priceLeft = 1024, priceRight = -1;
        for (int y = 420; y < 420 + tip.GetFrameHeight(); ++y)
            for (int x = 200; x < 600; ++x) {
                const int r = pixel(x, y).r;
                if (std::abs(r - 60) <= 3)
                    textLow = std::min(textLow, y);
                if (std::abs(r - 200) <= 3) {
                    priceHigh = std::max(priceHigh, y);
                    priceLeft = std::min(priceLeft, x);
                    priceRight = std::max(priceRight, x);
                }
            }
        // These two checks have to stop the test. With nothing found, priceHigh = -1 is less than
        // textLow = 768, and the comparison below would pass on an empty picture.
        ASSERT_GE(priceHigh, 0) << "the price is written";
        ASSERT_LT(textLow, 768) << "the text is written";
        // y grows upwards on this screen, so the highest row of the price has to be lower than the
        // lowest row of the text.
        EXPECT_LT(priceHigh, textLow) << "the price line lies under the text";
        EXPECT_GE(priceLeft, left) << "inside the box";
        EXPECT_LT(priceRight, right) << "inside the box";
        shop.reset();
    }
}

TEST_F(ShopBuy, ASlotsTooltipIsWideEnoughForItsPriceUnderAShortName)
{
    tooltipFonts();
    // The price "AAAAAAAAAAAAAAAA - AAAAAAAAAAAAAAAA" is far wider than the name.
    LoadTexts({{"P0", "font=TipText", "AA"}, {"MoneyPrefix", "", "AAAAAAAAAAAAAAAA"}, {"MoneySuffix", "", ""}});
    makeHall();
    make();
    giveMoney(1000);
    run(0.05f);
    const IPoint slot = pageSlot(0);
    shop->MouseMove(slot);
    run(1.0f);
    // The box stands centred over the slot.
    const int width = shop->slots[0].Tooltip().GetWidth();
    int priceLeft = 1024, priceRight = -1;
    // The scan takes the full width of the screen, so a price that runs out of the box is still
    // found and measured. The upper limit is cut at 768, the top of the screen, for a slot that
    // stands high.
    for (int y = slot.y + 20; y < std::min(768, slot.y + 300); ++y)
        for (int x = 0; x < 1024; ++x)
            if (std::abs(pixel(x, y).r - 200) <= 3) {
                priceLeft = std::min(priceLeft, x);
                priceRight = std::max(priceRight, x);
            }
    // Without a price the bounds would keep 1024 and -1, and both checks below would pass for
    // nothing.
    ASSERT_GE(priceRight, 0) << "the price is written";
    EXPECT_GE(priceLeft, slot.x - width / 2);
    EXPECT_LT(priceRight, slot.x + width / 2);
}

TEST_F(ShopBuy, OnTheStripALockedSlotSaysWhyAndAnOpenOneOpensItsDesignsWhenTheMoneyCoversIt)
{
    LoadTexts({{"CloseSlot", "", "Closed"}});
    struct Case
    {
        const char* name;
        bool available;
        int cash;
        bool taken;      // the press is the slot's
        bool noMoney;    // the slot flashes
        bool closedTip;  // the help tooltip says why it is locked
        bool opens;      // the release flies its designs out
    };
    // A design costs 3 x the multiplier 5.
    const Case cases[] = {
        {"locked", false, 1000, false, false, true, false},
        {"open and affordable", true, 1000, true, false, false, true},
        {"open, too dear", true, 10, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHall();
        make();
        giveMoney(c.cash);
        shop->mode = ModeDesign;
        // Slot 1 and not 0, so that the index sent to the hall at the end cannot be mistaken for a
        // default of 0.
        shop->designSlots[1].SetAvailable(c.available);
        run(0.05f);
        // The design panel stands in at (200, 0): design slot j at 380 + 98 j, 53.
        const IPoint at(380 + 98, 53);
        shop->MouseMove(at);
        ASSERT_TRUE(shop->designSlots[1].IsHovered());
        // Emptied after the move, so the recorded mouse events below are those of the press alone.
        hall->record.clear();
        EXPECT_EQ(shop->MouseDown(at), c.taken);
        EXPECT_EQ(hall->record.mouse.empty(), c.taken) << "a press the slot did not take goes on";
        EXPECT_EQ(shop->designSlots[1].GetNoMoneyFlash() > 0.0f, c.noMoney);
        // No time has passed since the press, so a full alpha means that the tooltip did not fade
        // in.
        EXPECT_EQ(shop->helpTooltip->GetAlpha() == 1.0f, c.closedTip) << "shown at once, for a while";
        if (c.closedTip) {
            EXPECT_EQ(shop->helpTooltip->text, Core::ResourceManagerImpl::Instance().GetText("CloseSlot"));
            // The tooltip stands 20 to the left of the slot's point and 70 above it: 478 - 20 =
            // 458 and 53 + 70 = 123.
            EXPECT_EQ(shop->helpTooltip->anchor, IPoint(458, 123));
        }
        shop->MouseUp(at);
        EXPECT_EQ(shop->variants.size(), c.opens ? 3u : 0u);
        EXPECT_EQ(shop->nextMode, c.opens ? ModeVariants : ModeShop);
        if (c.opens) {
            EXPECT_EQ(shop->previousMode, ModeDesign);
            // The last such message counts, and it carries the index of the slot that was clicked.
            EXPECT_EQ(hall->record.named("SetActivePurchase").back().getData(), "1");
        }
        shop.reset();
    }
}

TEST_F(ShopBuy, TheFirstPurchasesTutorialStepsMoveOnWithTheClickAndHoldTheDesignsOpen)
{
    // Only the two steps the test needs, in their order, written before the shop is made.
    folder.write("Tutorial_Shop.xml",
                 "<Tutorial><tutorials><tutorial_info name=\"TrainAfterFirstLevel2\"/>"
                 "<tutorial_info name=\"TrainAfterFirstLevel3\"/></tutorials></Tutorial>");
    // This lives outside the fixture, so it is emptied at the start and again at the end to keep a
    // step from passing between tests.
    currentTrainStep = "";
    makeHall();
    make();
    giveMoney(1000);
    run(0.05f);
    ASSERT_TRUE(shop->tutorial.AddTutorial("TrainAfterFirstLevel2", true));
    ASSERT_TRUE(shop->tutorial.IsCurrentStep("TrainAfterFirstLevel2"));
    click(pageSlot(0));
    EXPECT_EQ(shop->variants.size(), 3u);
    EXPECT_EQ(currentTrainStep, "TrainAfterFirstLevel3") << "the step the train window shows next";
    run(1.2f);
    ASSERT_EQ(shop->mode, ModeVariants);

    // While the next step is current a press beside the designs keeps them.
    shop.reset();
    makeHall();
    make();
    giveMoney(1000);
    run(0.05f);
    click(pageSlot(0));
    run(1.2f);
    // Added by hand once the designs are open, so that the press beside them is the only thing
    // left for the step to hold back.
    ASSERT_TRUE(shop->tutorial.AddTutorial("TrainAfterFirstLevel3", true));
    ASSERT_TRUE(shop->tutorial.IsCurrentStep("TrainAfterFirstLevel3"));
    hall->record.clear();
    shop->MouseMove(IPoint(900, 650));
    shop->MouseDown(IPoint(900, 650));
    EXPECT_EQ(shop->mode, ModeVariants);
    // This message goes out when the designs are sent back, so its absence shows that the purchase
    // is still the active one.
    EXPECT_FALSE(hall->record.got("SetDisActivePurchase"));
    currentTrainStep = "";
}

} // namespace
