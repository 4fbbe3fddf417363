// Design mode and buying: the variant a "Buy" chooses, what the persons and
// the objects are told, the preview, and the shop's choice of a purchase.
#include "GardenPersonsSupport.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"

namespace {

using GardenBuying = GardenPersonsTest;

// The text is passed on as it is, which lets a test send something that is no number, such as "x".
Message Buy(const std::string& text) { return Message("Buy", text); }

// The shop's widget on its layer, writing what it is told into the calls.
class ShopWidget : public GUI::Widget
{
public:
    ShopWidget() : GUI::Widget("Shop") {}
    void AcceptMessage(const Message& message) override
    {
        // The space is added together with the data, so a message without data is recorded as
        // "shop ClearShop" and one with data as "shop BackUpPanel 2.5". The tests compare these
        // strings exactly.
        SceneCalls().push_back("shop " + message.getPublisher() +
                               (message.getData().empty() ? "" : " " + message.getData()));
    }
};

// Puts a recording shop widget into the GUI manager for the length of one test. What the garden
// tells the shop then lands in SceneCalls() beside the calls of the objects and persons.
class GardenShop : public GardenPersonsTest
{
protected:
    void SetUp() override
    {
        GardenPersonsTest::SetUp();
        Layer* layer = new Layer("Shop");
        layer->addWidget(new ShopWidget);
        // The fixture keeps no pointer to the layer or its widget and deletes neither. After this
        // call they are reached through the GUI manager, which is cleared in TearDown.
        Core::guiManager.addLayer(layer);
    }
    void TearDown() override
    {
        // The base fixture is torn down while the layer is still registered, so a message sent to
        // the shop during that step would still find the widget.
        GardenPersonsTest::TearDown();
        Core::guiManager.clear();
    }
};

// Each buy must give the shop exactly one message, whose number is the pause in NumberText's short
// form. Leaving the garden must clear the shop.
TEST_F(GardenShop, ThePanelStaysBackForTheBuyPause)
{
    // Four plain purchases fill the indices 0 to 3, so the kennel lands at index 4, the one the
    // last two buys choose.
    for (int i = 0; i < 4; ++i)
        addPurchase("P" + std::to_string(i), {{}, {}}, 2.5f);
    addPurchase("Kennel", {{}, {"KennelNew"}, {"KennelRed"}}, 3.5f);
    // The order of the rows matters. Purchase 0 and the first kennel buy use their own pauses, 2.5
    // and 3.5. The second kennel buy finds it already bought and gives 2, although its own pause
    // is still 3.5.
    const std::pair<const char*, const char*> buys[] = {
        {"0", "shop BackUpPanel 2.5"}, {"4", "shop BackUpPanel 3.5"}, {"4", "shop BackUpPanel 2"}};
    for (const auto& buy : buys) {
        garden->AcceptMessage(Message("SetActivePurchase", buy.first));
        // Cleared between choosing and buying, so that whatever the choice itself tells the shop
        // is not counted with the buy.
        SceneCalls().clear();
        garden->AcceptMessage(Buy("0"));
        EXPECT_EQ(calls("shop"), (std::vector<std::string>{buy.second})) << buy.first;
    }
    SceneCalls().clear();
    garden->AcceptMessage(Message("DestroyGarden"));
    EXPECT_EQ(calls("shop"), (std::vector<std::string>{"shop ClearShop"}));
}

// Six significant digits are kept and trailing zeros dropped. 0.15f is not stored exactly, but the
// difference lies beyond the sixth digit and does not show. 1234567 has seven digits, so it is
// rounded and turns to the exponent form.
TEST(GardenNumberText, ShortestFormUpToSixDigits)
{
    EXPECT_EQ(NumberText(2.5f), "2.5");
    EXPECT_EQ(NumberText(3.0f), "3");
    EXPECT_EQ(NumberText(0.15f), "0.15");
    EXPECT_EQ(NumberText(1234567.0f), "1.23457e+06");
}

// The number in the text counts from the first variant after variant 0, so one is added to it and
// the result is kept within the purchase's variants.
TEST_F(GardenBuying, TheBuyTextChoosesTheVariant)
{
    addPurchase("Bench", {{"B0"}, {"B1"}, {"B2"}});
    // With variants 0 to 2, "1" gives 2, "7" would give 8 and is held at 2, and "-3" would give -2
    // and is held at 0. "x" ends up where "0" does, at 1.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"1", 2}, {"7", 2}, {"-3", 0}, {"x", 1}};
    for (const auto& c : cases) {
        // A buy sets activePurchase back to -1, so the purchase has to be chosen again before each
        // case.
        garden->AcceptMessage(Message("SetActivePurchase", "0"));
        garden->AcceptMessage(Buy(c.first));
        EXPECT_EQ(garden->purchases[0].chosenVariant, c.second) << c.first;
        EXPECT_EQ(garden->activePurchase, -1);
        EXPECT_EQ(gameInfo->getLocalString("LastPurchase", ""), "Bench");
    }
}

// The same purchase is bought twice. The first time the persons hear BuyNewPurchase, and the
// second time, when a variant is already chosen, they hear DesignPurchase.
TEST_F(GardenBuying, AFirstPurchaseAndARedesignTellThePersons)
{
    addPerson<LittlePeople>("LittlePeople", "littlePeople");
    addPerson<Tom>("Tom", "Tom");
    addPurchase("Bench", {{"B0"}, {"B1", "B1Leg"}, {"B2"}}, 2.5f);
    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    SceneCalls().clear();
    garden->AcceptMessage(Buy("0"));
    // Both parts of the variant are started with the same number, unlike the hive's parts, which
    // are spread in time.
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy B1 -1000", "buy B1Leg -1000"}));
    // The order is part of the check: the general animation message, then the pause, then the name
    // of the purchase.
    EXPECT_EQ(calls("msg LittlePeople"),
              (std::vector<std::string>{"msg LittlePeople StartAnimationPurchase", "msg LittlePeople IsBuy 2.5",
                                        "msg LittlePeople BuyNewPurchase Bench"}));
    EXPECT_EQ(calls("msg Tom").back(), "msg Tom BuyNewPurchase Bench");

    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    SceneCalls().clear();
    // "1" asks for variant 2, while previousActiveVariant keeps 1, the variant the first buy left
    // in place.
    garden->AcceptMessage(Buy("1"));
    EXPECT_EQ(calls("msg LittlePeople").back(), "msg LittlePeople DesignPurchase Bench");
    EXPECT_EQ(garden->previousActiveVariant, 1);
}

// The kennel has a buy of its own: the first time StartBuyDog and SturtBuy take the place of the
// usual messages, and a redesign sends neither.
TEST_F(GardenBuying, TheKennelFirstTimeAndRedesigned)
{
    addPerson<LittlePeople>("LittlePeople", "littlePeople");
    addPerson<Tom>("Tom", "Tom");
    // Fills the indices 0 to 3 so that the kennel becomes purchase 4.
    for (int i = 0; i < 4; ++i)
        addPurchase("P" + std::to_string(i), {{}});
    addPurchase("Kennel", {{"KennelOld"}, {"KennelNew", "Dog"}, {"KennelRed", "Dog"}}, 3.0f);

    garden->AcceptMessage(Message("SetActivePurchase", "4"));
    // Choosing the kennel while it is not yet bought is enough to send the dog there, before any
    // "Buy" arrives.
    EXPECT_EQ(calls("msg Dog"), (std::vector<std::string>{"msg Dog SatNearKennel 1000"}));
    SceneCalls().clear();
    garden->AcceptMessage(Buy("0"));
    // The buy first tells every object that purchases animate.
    EXPECT_EQ(calls("msg LittlePeople"),
              (std::vector<std::string>{"msg LittlePeople StartAnimationPurchase", "msg LittlePeople IsBuy 3",
                                        "msg LittlePeople StartBuyDog"}));
    EXPECT_EQ(calls("msg Dog"), (std::vector<std::string>{"msg Dog StartAnimationPurchase", "msg Dog SturtBuy"}));
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy KennelNew -1000", "buy Dog -1000"}));

    garden->AcceptMessage(Message("SetActivePurchase", "4"));
    SceneCalls().clear();
    garden->AcceptMessage(Buy("1"));
    // Dog belongs to both the old and the new variant and is not started again. KennelRed is the
    // one part that is new in the scene.
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy KennelRed -1000"}));
    EXPECT_EQ(calls("msg LittlePeople"),
              (std::vector<std::string>{"msg LittlePeople StartAnimationPurchase", "msg LittlePeople IsBuy 3"}));
    // The kennel is bought, so the dog hears of the buy too.
    EXPECT_EQ(calls("msg Dog"), (std::vector<std::string>{"msg Dog StartAnimationPurchase", "msg Dog IsBuy 3"}));
}

// The first part starts at 0.15 and each further one a second later. A name without an object is
// passed over and takes up no second, so H2 follows H1 at 1.15 rather than 2.15.
TEST_F(GardenBuying, TheHivesPartsStartOneSecondApart)
{
    addPurchase("Hive", {{}, {"H1", "Missing", "H2", "H3"}});
    // The object is deleted and its entry erased together. With the entry left behind, the garden
    // would find a pointer to freed memory under this name.
    delete garden->objects["Missing"];
    garden->objects.erase("Missing");
    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    garden->AcceptMessage(Buy("0"));
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy H1 0.15", "buy H2 1.15", "buy H3 2.15"}));
}

// As with a buy, the shop's number is one less than the variant, so "2" previews variant 3.
// Letting go with "-1" starts a short wait instead of ending the preview at once.
TEST_F(GardenBuying, ThePreviewEndsAFifthOfASecondAfterTheShopLetsGo)
{
    addPurchase("Bench", {{"B0"}, {"B1"}, {"B2"}, {"B3"}});
    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    garden->AcceptMessage(Message("ChangeTexOfPurchase", "2"));
    EXPECT_TRUE(garden->previewVariantOn);
    EXPECT_EQ(garden->previewVariant, 3);
    garden->AcceptMessage(Message("ChangeTexOfPurchase", "-1"));
    // 0.15 of the 0.2 seconds have passed, so the preview still stands. The next update brings the
    // sum to 0.25 and ends it.
    garden->Update(0.15f);
    EXPECT_EQ(garden->previewVariant, 3);
    garden->Update(0.1f);
    EXPECT_FALSE(garden->previewVariantOn);
    EXPECT_EQ(garden->previewVariant, -1);
}

// Choosing a purchase remembers its variant in activeVariant, and giving it up writes that variant
// back and clears both active fields.
TEST_F(GardenBuying, ChoosingAndGivingUpAPurchase)
{
    addPurchase("Bench", {{"B0"}, {"B1"}});
    garden->purchases[0].chosenVariant = 1;
    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    EXPECT_EQ(garden->activeVariant, 1);
    // Changed behind the garden's back after the choice, so the 1 found below can only come from
    // the remembered variant.
    garden->purchases[0].chosenVariant = 0;
    garden->AcceptMessage(Message("SetDisActivePurchase"));
    EXPECT_EQ(garden->purchases[0].chosenVariant, 1);
    EXPECT_EQ(garden->activePurchase, -1);
    EXPECT_EQ(garden->activeVariant, -1);

    // Past the purchases: logged, nothing chosen.
    garden->AcceptMessage(Message("SetActivePurchase", "1"));
    EXPECT_EQ(garden->activePurchase, -1);
    // With one purchase the last valid index is 0, so 1 is the smallest index that must be
    // refused.
    EXPECT_NE(log.logged().find("the shop chose the purchase 1 of 1"), std::string::npos);
    // -1 only records that nothing is chosen; a "Buy" then stops early.
    garden->AcceptMessage(Message("SetActivePurchase", "-1"));
    garden->AcceptMessage(Buy("0"));
    // Still the variant that was put back above: neither the refused choice nor the stopped buy
    // touched it.
    EXPECT_EQ(garden->purchases[0].chosenVariant, 1);
}

// Selling returns the chosen purchase to variant 0 and ends the choice. The second half covers
// entering and leaving design mode.
TEST_F(GardenBuying, SellingAndDesignMode)
{
    addPurchase("Bench", {{"B0"}, {"B1"}});
    garden->purchases[0].chosenVariant = 1;
    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    garden->AcceptMessage(Message("Sell"));
    EXPECT_EQ(garden->purchases[0].chosenVariant, 0);
    EXPECT_EQ(garden->activePurchase, -1);

    garden->AcceptMessage(Message("SetDesignMode"));
    EXPECT_TRUE(garden->IsDesignMode());
    EXPECT_FLOAT_EQ(garden->peopleFade, 0.999f);
    // A value between the two ends stands for a fade under way. Sending SetDesignMode again while
    // the mode is already on must leave it alone, or the fade would jump back to 0.999.
    garden->peopleFade = 0.5f;
    garden->AcceptMessage(Message("SetDesignMode"));
    EXPECT_FLOAT_EQ(garden->peopleFade, 0.5f);
    // Set by hand so that leaving design mode has a hovered purchase to forget.
    garden->hoverPurchase = 0;
    garden->AcceptMessage(Message("SetNormalMode"));
    EXPECT_EQ(garden->hoverPurchase, -1);
    EXPECT_FLOAT_EQ(garden->peopleFade, 0.001f);
}

// In this rain the persons miss the IsBuy message with its pause, but they still hear
// BuyNewPurchase, and the purchase itself goes through.
TEST_F(GardenBuying, HeavyRainKeepsThePersonsOutOfTheBuying)
{
    addPerson<LittlePeople>("LittlePeople", "littlePeople");
    addPurchase("Bench", {{"B0"}, {"B1"}});
    // The rain's fields are set directly, which spares the test from running the garden until a
    // real rain has grown this strong.
    garden->rainRunning = true;
    garden->rainStrength = 0.5f;
    garden->AcceptMessage(Message("SetActivePurchase", "0"));
    garden->AcceptMessage(Buy("0"));
    EXPECT_EQ(calls("msg LittlePeople"), (std::vector<std::string>{"msg LittlePeople StartAnimationPurchase",
                                                                   "msg LittlePeople BuyNewPurchase Bench"}));
    EXPECT_EQ(garden->purchases[0].chosenVariant, 1);
}

} // namespace
