// Buying and designing hall purchases as the shop drives them: the look a
// "Buy" chooses, what the people, the animals and the shop are told on a
// first purchase, a re-design and a mini-game purchase, the roof designed
// part by part, the preview, giving up and selling.
#include "HallSceneSupport.h"

#include <filesystem>

namespace {

using HallBuying = HallScene;

// The player's progress string with the first n purchases bought.
std::string BoughtProgress(int n, int length)
{
    // One digit for each purchase: n = 3 of 20 gives "111" and seventeen zeros. n must lie between
    // 0 and length, as a negative count would turn into a huge size.
    return std::string(static_cast<std::size_t>(n), '1') + std::string(static_cast<std::size_t>(length - n), '0');
}

TEST_F(HallBuying, TheBuyTextChoosesABoughtLookAndTheMoneyIsNeverWasted)
{
    addPurchase("Table", {{"T0"}, {"T1"}, {"T2"}});
    struct Case
    {
        const char* text;
        int look;
        bool logged;
    };
    // The text counts designs without the old look 0, so "0" gives look 1 and "1" gives look 2.
    // With three looks "7" is held to the last one, 2, and "-3" to the first new one, 1, both with
    // a log entry. "x" ends as "0" does, with no entry.
    const Case cases[] = {{"0", 1, false}, {"1", 2, false}, {"7", 2, true}, {"-3", 1, true}, {"x", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Back to unbought, so that each case is a first purchase and not a re-design of the look
        // the case before left.
        hall->Purchases()[0].chosenVariant = 0;
        // The log keeps growing over the cases, so a new complaint shows only as a count higher
        // than the one taken here.
        const std::size_t complaints = GlobalLogCapture::count(log.logged(), "asks for its look");
        // A Buy leaves no purchase active, so every case has to choose the purchase again first.
        send("SetActivePurchase", "0");
        send("Buy", c.text);
        EXPECT_EQ(hall->GetPurchaseVariant(0), c.look);
        EXPECT_EQ(game.info.GetGardenProgress(), std::to_string(c.look));
        EXPECT_EQ(hall->GetActivePurchase(), -1);
        EXPECT_EQ(GlobalLogCapture::count(log.logged(), "asks for its look") > complaints, c.logged);
    }
}

TEST_F(HallBuying, AFirstPurchaseAppearsAndTellsThePeopleTheShopAndTheSave)
{
    for (const char* person : {"LittlePeople", "Tom", "Dog"})
        add(person);
    // The 1.5 is the pause of the purchase. It comes back in the "IsBuy" sent to the people and in
    // the shop's "BackUpPanel".
    addPurchase("Roof", {{"RoofOld"}, {"RoofNew", "RoofBeam"}}, 1.5f);
    // Any save already there is removed, so the file found at the end can only have been written
    // by this purchase.
    std::filesystem::remove(folder.file("GameInfo.xml"));
    send("SetActivePurchase", "0");
    EXPECT_EQ(told("LittlePeople", "BeginShopping"), (std::vector<std::string>{"msg LittlePeople BeginShopping"}));
    EXPECT_EQ(told("Dog", "BeginShopping"), (std::vector<std::string>{})) << "no kennel, no dog";
    // The calls of the opening are dropped, so the exact lists below hold only what the Buy itself
    // caused.
    HallCalls().clear();

    send("Buy", "0");
    EXPECT_EQ(hall->GetPurchaseVariant(0), 1);
    EXPECT_EQ(game.info.getLocalString("LastBuying", ""), "Roof");
    for (const char* person : {"LittlePeople", "Tom"})
        EXPECT_EQ(told(person, "IsBuy"), (std::vector<std::string>{"msg " + std::string(person) + " IsBuy 1.5"}));
    EXPECT_EQ(told("Dog", "IsBuy"), (std::vector<std::string>{}));
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy RoofNew -1000", "buy RoofBeam -1000"}));
    EXPECT_EQ(calls("shop"), (std::vector<std::string>{"shop BackUpPanel 1.5"}));
    EXPECT_EQ(told("LittlePeople", "BuyNewPurchase"),
              (std::vector<std::string>{"msg LittlePeople BuyNewPurchase Roof"}));
    // Both people hear "IsBuy", but only one of them is named the buyer. Here that is
    // LittlePeople, so Tom gets no "BuyNewPurchase".
    EXPECT_EQ(told("Tom", "BuyNewPurchase"), (std::vector<std::string>{}));
    EXPECT_EQ(game.info.GetGardenProgress(), "1");
    EXPECT_EQ(game.info.getLocalInt("ShowMinigameNow", -1), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("GameInfo.xml"))) << "the game is saved after a purchase";
}

TEST_F(HallBuying, EveryFourthFirstPurchaseStartsAMiniGameAndHidesThePanel)
{
    for (const char* person : {"LittlePeople", "Tom"})
        add(person);
    // Twenty purchases, so that the case with 19 bought buys the last one and finishes the game.
    addPlainPurchases(20);
    for (HallPurchase& p : hall->Purchases())
        p.buyPause = 1.5f;
    struct Case
    {
        // Also the index of the purchase the case buys: with 3 bought it is P3, the fourth, and
        // ShowMinigameNow becomes 3. With 8 bought it is P8, the ninth, and the value is 0, no
        // mini-game.
        int boughtBefore;
        int minigame;
        const char* buyer;
    };
    // The count is read before this purchase is saved; the mini-game's
    // buyer goes by the iteration after the save, the others' before it.
    const Case cases[] = {{0, 0, "LittlePeople"}, {3, 3, "LittlePeople"}, {7, 7, "LittlePeople"},
                          {8, 0, "Tom"},          {11, 11, "Tom"},        {19, 19, "LittlePeople"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boughtBefore);
        for (int i = 0; i < 20; ++i)
            hall->Purchases()[static_cast<std::size_t>(i)].chosenVariant = i < c.boughtBefore ? 1 : 0;
        // The saved progress must tell the same story as the looks set just above: with 3 bought,
        // the first three purchases have look 1 and the string starts with three ones.
        game.info.SetGardenProgress(BoughtProgress(c.boughtBefore, 20));
        // Cleared for each case, so a true value afterwards comes from this Buy, which is expected
        // only when 19 were bought before.
        game.info.setLocalBool("GameFinished", false);
        std::filesystem::remove(folder.file("GameInfo.xml"));
        send("SetActivePurchase", std::to_string(c.boughtBefore));
        HallCalls().clear();

        send("Buy", "0");
        const std::string name = "P" + std::to_string(c.boughtBefore);
        EXPECT_EQ(game.info.getLocalInt("ShowMinigameNow", -1), c.minigame);
        // With a mini-game the panel is hidden at once. Otherwise it comes back with the
        // purchase's own pause, the 1.5 given to all twenty above.
        EXPECT_EQ(calls("shop"),
                  (std::vector<std::string>{c.minigame ? "shop HidePanelNow" : "shop BackUpPanel 1.5"}));
        EXPECT_EQ(calls("msg " + std::string(c.buyer) + " BuyNewPurchase"),
                  (std::vector<std::string>{"msg " + std::string(c.buyer) + " BuyNewPurchase " + name}));
        // The buyer was checked by name above; the sum of 1 shows that the other person was not
        // told as well.
        EXPECT_EQ(calls("msg Tom BuyNewPurchase").size() + calls("msg LittlePeople BuyNewPurchase").size(), 1u);
        EXPECT_EQ(game.info.GetGardenProgress(), BoughtProgress(c.boughtBefore + 1, 20));
        EXPECT_EQ(game.info.getLocalBool("GameFinished", false), c.boughtBefore == 19);
        EXPECT_TRUE(std::filesystem::exists(folder.file("GameInfo.xml")))
            << "a purchase is saved before its little game starts, so that the game's end or a crash in it never "
               "takes it back";
        EXPECT_EQ(hall->GetActivePurchase(), -1);
    }
}

TEST_F(HallBuying, ARedesignedKennelKeepsItsDogAndFadesItsAlphaObjectsIn)
{
    for (const char* person : {"LittlePeople", "Tom"})
        add(person);
    // Four plain purchases come first, so the Kennel gets index 4, the number the shop sends
    // below.
    addPlainPurchases(4);
    // The Dog is listed in both new looks. Going from look 1 to look 2 therefore changes only the
    // kennel itself, which is what the second Buy checks. KennelShadow is the alpha object, and
    // 2.0 is the pause.
    addPurchase("Kennel", {{"KennelOld"}, {"KennelNew", "Dog"}, {"KennelRed", "Dog"}}, 2.0f, {"KennelShadow"});
    send("SetActivePurchase", "4");
    HallCalls().clear();
    send("Buy", "0");
    // On the first purchase both objects of the new look appear and the dog is told "SturtBuy".
    // The alpha object gets no call yet; its fade belongs to the re-design.
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy KennelNew -1000", "buy Dog -1000"}));
    EXPECT_EQ(told("Dog", "SturtBuy"), (std::vector<std::string>{"msg Dog SturtBuy"}));
    EXPECT_EQ(calls("alpha"), (std::vector<std::string>{}));

    send("SetActivePurchase", "4");
    HallCalls().clear();
    // Design 1 is look 2. As look 1 was already bought, this Buy is a re-design: the people hear
    // "DesignPurchase" instead of "BuyNewPurchase", and the shop gets "#3" instead of the pause.
    send("Buy", "1");
    EXPECT_EQ(hall->GetPurchaseVariant(4), 2);
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy KennelRed -1000"})) << "the dog does not come again";
    EXPECT_EQ(calls("alpha"), (std::vector<std::string>{"alpha KennelShadow 2"}));
    EXPECT_EQ(told("Dog", "SturtBuy"), (std::vector<std::string>{}));
    EXPECT_EQ(told("Dog", "IsBuy"), (std::vector<std::string>{"msg Dog IsBuy 2"})) << "the kennel is bought now";
    EXPECT_EQ(calls("shop"), (std::vector<std::string>{"shop BackUpPanel #3"}));
    EXPECT_EQ(told("LittlePeople", "DesignPurchase"),
              (std::vector<std::string>{"msg LittlePeople DesignPurchase Kennel"}));
    EXPECT_EQ(told("LittlePeople", "BuyNewPurchase"), (std::vector<std::string>{}));
}

TEST_F(HallBuying, TheCowhousesHayIsHiddenWheneverItIsBought)
{
    // Twelve plain purchases put the Cowhouse at index 12, the number sent in the loop.
    addPlainPurchases(12);
    addPurchase("Cowhouse", {{"CowhouseOld"}, {"CowhouseNew"}, {"CowhouseRed"}});
    for (const char* hay : {"Cowhouse_Hay_first", "Cowhouse_Hay_second", "Cowhouse_Hay_third"})
        add(hay);
    // The first round buys look 1 for the first time and the second re-designs it to look 2, so
    // both ways of buying are covered.
    for (const char* design : {"0", "1"}) {
        send("SetActivePurchase", "12");
        HallCalls().clear();
        send("Buy", design);
        // Three hay objects with two messages each make the six.
        EXPECT_EQ(calls("msg Cowhouse_Hay_").size(), 6u) << "each is told \"Buy\" and \"HideHay\"";
        EXPECT_EQ(calls("msg Cowhouse_Hay_second HideHay"),
                  (std::vector<std::string>{"msg Cowhouse_Hay_second HideHay"}));
    }
}

// The roof designed part by part: six objects in each of three looks.
class HallRoofDesign : public HallBuying
{
protected:
    // The base makes the folder and a first hall. That hall was made before the Roof was listed as
    // bought part by part, so it is made again once the file is written.
    void SetUp() override
    {
        HallBuying::SetUp();
        folder.write("NewPurchases.xml", "<New><Purchases name='Roof'/></New>");
        makeHall(HallFile(""));
    }
    // Objects are named by look and part: "r23" is part 3 of look 2. The roof starts as already
    // bought in look 1, with every part in that look, so a Buy on it is a re-design.
    void makeRoof(int parts)
    {
        std::vector<std::vector<std::string>> looks(3);
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < parts; ++k)
                looks[static_cast<std::size_t>(v)].push_back("r" + std::to_string(v) + std::to_string(k));
        // The look is chosen before InitObjectVariants, which fills the list of parts from it.
        addPurchase("Roof", looks).chosenVariant = 1;
        hall->InitObjectVariants(0);
    }
    // Each pair holds the look in x and the object number in y, and its place in the list is the
    // part. {1, 1, 2} thus means that only part 2 has changed to look 2.
    std::vector<int> looks() const
    {
        std::vector<int> out;
        for (const IPoint& pair : hall->ObjectVariants()["Roof"])
            out.push_back(pair.x);
        return out;
    }
};

TEST_F(HallRoofDesign, APartBoughtAloneBringsItsNeighboursAlong)
{
    struct Case
    {
        int part;
        std::vector<int> looks;
        std::vector<std::string> appearing;
    };
    // A part brings the later parts of its group: 3 brings 4 and 5, 1 brings 2, and 5 comes alone.
    // The other parts keep look 1, and only the changed ones are in the list of appearing objects.
    const Case cases[] = {
        {3, {1, 1, 1, 2, 2, 2}, {"buy r23 0", "buy r24 0", "buy r25 0"}},
        {1, {1, 2, 2, 1, 1, 1}, {"buy r21 0", "buy r22 0"}},
        {5, {1, 1, 1, 1, 1, 2}, {"buy r25 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // A new hall for each case, as the Buy before left a roof of mixed looks and a second Roof
        // would get index 1.
        makeHall(HallFile(""));
        makeRoof(6);
        // The ref holds the look first and the object number second, so this is the given part of
        // the roof's present look 1.
        hall->SelectedRef() = PurchaseRef{1, c.part};
        send("SetActivePurchase", "0");
        HallCalls().clear();
        send("Buy", "1");
        EXPECT_EQ(looks(), c.looks);
        EXPECT_EQ(calls("buy"), c.appearing);
        EXPECT_EQ(calls("shop"), (std::vector<std::string>{"shop BackUpPanel 1", "shop BackUpPanel #3"}));
        EXPECT_EQ(hall->GetDisplayVariant(0), -1) << "the roof now mixes its looks";
        EXPECT_FALSE(hall->SelectedRef().IsValid());
    }
}

TEST_F(HallRoofDesign, PartsTheRoofDoesNotHaveAreSkippedAndLogged)
{
    // Part 3 would bring 4 and 5 along, but a roof of four parts ends at 3. Only r23 appears, and
    // each of the two missing neighbours gets its own log entry.
    makeRoof(4);
    hall->SelectedRef() = PurchaseRef{1, 3};
    send("SetActivePurchase", "0");
    HallCalls().clear();
    send("Buy", "1");
    EXPECT_EQ(looks(), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy r23 0"}));
    EXPECT_TRUE(logHas("has no designed object 4")) << log.logged();
    EXPECT_TRUE(logHas("has no designed object 5"));
}

TEST_F(HallRoofDesign, WithoutAChosenPartTheWholeRoofTakesTheLook)
{
    // No SelectedRef is set here, so all three parts change together. As they agree,
    // GetDisplayVariant gives the common look 2 and not the -1 of a mixed roof.
    makeRoof(3);
    send("SetActivePurchase", "0");
    HallCalls().clear();
    send("Buy", "1");
    EXPECT_EQ(looks(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(calls("buy"), (std::vector<std::string>{"buy r20 -1000", "buy r21 -1000", "buy r22 -1000"}));
    EXPECT_EQ(hall->GetDisplayVariant(0), 2);
}

TEST_F(HallBuying, AFirstBoughtPerObjectPurchaseStartsItsDesignList)
{
    folder.write("NewPurchases.xml", "<New><Purchases name='Lantern'/></New>");
    makeHall(HallFile(""));
    addPurchase("Lantern", {{"L0"}, {"La", "Lb"}});
    send("SetActivePurchase", "0");
    send("Buy", "0");
    // Look 1 was bought and has two objects, so the list holds the pairs look 1, object 0 and look
    // 1, object 1. The saved progress has one entry for each of them.
    EXPECT_EQ(hall->ObjectVariants()["Lantern"], (std::vector<IPoint>{IPoint(1, 0), IPoint(1, 1)}));
    EXPECT_EQ(game.info.GetPurchaseProgress("Lantern").size(), 2u) << "saved with the progress";
}

// The names of the last draw's list, back to front.
std::vector<std::string> Drawn(const Hall& hall)
{
    // The list is the one the last draw left, so a test has to draw again after a change before it
    // reads the names.
    std::vector<std::string> names;
    for (const GardenObject* object : hall.DrawList())
        names.push_back(object->name);
    return names;
}

TEST_F(HallBuying, ThePreviewShowsADesignUntilTheShopLetsGo)
{
    for (const char* person : {"LittlePeople", "Tom"})
        add(person);
    addPurchase("Table", {{"T0"}, {"T1"}, {"T2"}, {"T3"}}).chosenVariant = 1;
    send("SetActivePurchase", "0");
    // A preview counts designs as Buy does: 2 means look 3, so T3 is drawn in place of the bought
    // T1.
    send("ChangeTexOfPurchase", "2");
    hall->DrawScene();
    EXPECT_EQ(Drawn(*hall), (std::vector<std::string>{"T3"}));
    HallCalls().clear();
    // The update follows the preview too: T3 is updated, and the bought but covered T1 is not.
    hall->Update(0.1f);
    EXPECT_EQ(calls("update T"), (std::vector<std::string>{"update T3"}));
    EXPECT_EQ(hall->GetPurchaseVariant(0), 1) << "a preview chooses nothing";

    // -1 ends the preview while the purchase stays active, so the bought look is drawn again.
    send("ChangeTexOfPurchase", "-1");
    hall->DrawScene();
    EXPECT_EQ(Drawn(*hall), (std::vector<std::string>{"T1"}));

    // Design 0 is look 1, the look already bought. The drawn names would be the same with or
    // without the preview, so IsVariantPreview is asked as well.
    send("ChangeTexOfPurchase", "0");
    HallCalls().clear();
    send("SetDisActivePurchase");
    EXPECT_EQ(hall->GetPurchaseVariant(0), 1);
    EXPECT_FALSE(hall->IsVariantPreview());
    EXPECT_EQ(hall->GetActivePurchase(), -1);
    EXPECT_EQ(told("LittlePeople", "EndBuy"), (std::vector<std::string>{"msg LittlePeople EndBuy"}));
    hall->DrawScene();
    EXPECT_EQ(Drawn(*hall), (std::vector<std::string>{"T1"}));
}

TEST_F(HallBuying, SellingTakesThePurchaseBackAndEndsTheBuyingEvenWithNoneActive)
{
    for (const char* person : {"LittlePeople", "Tom"})
        add(person);
    addPurchase("Table", {{"T0"}, {"T1"}}).chosenVariant = 1;
    // A preview with no active purchase: the Sell below has no look to take back, but it must
    // still end the preview and tell the people "EndBuy".
    send("ChangeTexOfPurchase", "0");
    HallCalls().clear();
    send("Sell");
    EXPECT_FALSE(hall->IsVariantPreview());
    EXPECT_EQ(hall->GetPreviewVariant(), -1);
    EXPECT_EQ(told("Tom", "EndBuy"), (std::vector<std::string>{"msg Tom EndBuy"}));
    EXPECT_EQ(hall->GetPurchaseVariant(0), 1);

    // With the purchase active the same message puts it back to look 0, and the progress string
    // follows with "0".
    send("SetActivePurchase", "0");
    send("Sell");
    EXPECT_EQ(hall->GetPurchaseVariant(0), 0);
    EXPECT_EQ(hall->GetActivePurchase(), -1);
    EXPECT_EQ(game.info.GetGardenProgress(), "0");
}

TEST_F(HallBuying, APurchasePastTheHallsIsIgnoredAndLogged)
{
    add("LittlePeople");
    addPurchase("Roof", {{}, {"R1"}});
    // The purchase chosen before is given up: the next "Buy" reaches neither.
    send("SetActivePurchase", "0");
    HallCalls().clear();
    // There is one purchase, so 0 is the only valid index and 1 is the first past the end.
    send("SetActivePurchase", "1");
    EXPECT_EQ(hall->GetActivePurchase(), -1);
    EXPECT_EQ(told("LittlePeople", "BeginShopping"), (std::vector<std::string>{}));
    EXPECT_TRUE(logHas("the shop chose the purchase 1 of 1; ignored")) << log.logged();
    send("Buy", "0");
    EXPECT_EQ(hall->GetPurchaseVariant(0), 0) << "no purchase is active";
    EXPECT_EQ(calls("shop"), (std::vector<std::string>{}));
}

TEST_F(HallBuying, ThePeopleFadeOutForTheDesignAndBackAfterIt)
{
    RecordingObject* farmer = add("LittlePeople");
    RecordingObject* cow = add("Cow");
    struct Case
    {
        const char* message;
        float before, after;
    };
    // Out in about a fifth of a second, back in about a third.
    const Case cases[] = {{"SetDesignMode", 0.15f, 0.2f}, {"SetNormalMode", 0.3f, 0.34f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        send(c.message);
        const float end = std::string(c.message) == "SetDesignMode" ? 0.0f : 1.0f;
        float time = 0.0f;
        // The steps of 0.01 add up with small float errors; the margin of 0.0001 keeps such an
        // error from adding one step too many.
        while (time < c.before - 1e-4f) {
            hall->Update(0.01f);
            time += 0.01f;
        }
        // At the "before" time the fade must still be under way, and at the "after" time it must
        // have reached its end exactly. Together the two checks bound how long it takes.
        EXPECT_NE(farmer->appearAlpha, end);
        while (time < c.after - 1e-4f) {
            hall->Update(0.01f);
            time += 0.01f;
        }
        EXPECT_EQ(farmer->appearAlpha, end);
        EXPECT_EQ(cow->appearAlpha, end);
    }
    EXPECT_EQ(hall->GetMode(), Hall::kNormalMode);
    EXPECT_EQ(hall->GetDesignHoverPurchase(), -1);
}

TEST_F(HallBuying, TheDesignStripsLastSlideUnderTheMainMenuLeavesTheHallInTheMenu)
{
    RecordingObject* farmer = add("LittlePeople");
    send("SetDesignMode");
    // Half a second is longer than the fade out needs, so the people are fully hidden before the
    // menu opens.
    hall->Update(0.5f);
    ASSERT_EQ(farmer->appearAlpha, 0.0f);
    // The shop leaves the strip for the menu; its panels end their slide
    // after the hall went under the menu.
    send("StartMainMenuMode");
    // This message arrives late, with the menu already open. It must end the design and bring the
    // people back without taking the hall out of the menu; only "EndMainMenuMode" does that.
    send("SetNormalMode");
    EXPECT_EQ(hall->GetMode(), Hall::kMainMenuMode);
    EXPECT_FALSE(hall->IsDesignMode());
    hall->Update(0.5f);
    EXPECT_EQ(farmer->appearAlpha, 1.0f) << "the people are back under the menu";
    send("EndMainMenuMode");
    EXPECT_EQ(hall->GetMode(), Hall::kNormalMode);
}

} // namespace
