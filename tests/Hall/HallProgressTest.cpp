// The hall's state in the player's progress, written and read back, the
// frame update, the message handler's order, and the game state's calls
// into the hall (a save, a new player, a continued game).
#include "HallSceneSupport.h"

#include "App/LayerWidgets.h"

namespace {

using HallProgress = HallScene;

// What ApplyProgress tells the fittings while the player has none of them. The lists are compared
// whole, so the order counts too.
const std::vector<std::string> kSceneSetUp = {
    "msg Phone Disappear",          "msg Grammophone Disappear",     "msg Surrealism HideSurrealism",
    "msg PaintBox HideBox",         "msg Cowhouse_Hay_first HideHay", "msg Cowhouse_Hay_second HideHay",
    "msg Cowhouse_Hay_third HideHay"};

class HallProgressScene : public HallProgress
{
protected:
    void SetUp() override
    {
        HallProgress::SetUp();
        for (const char* name : {"Phone", "Grammophone", "Surrealism", "PaintBox", "Cowhouse_Hay_first",
                                 "Cowhouse_Hay_second", "Cowhouse_Hay_third", "Dog"})
            add(name);
        // Four plain purchases come first, which puts the kennel at index 4. It has three looks
        // where the plain ones have two, so the fifth digit of a progress can be 2.
        addPlainPurchases(4);
        addPurchase("Kennel", {{"KennelOld"}, {"KennelNew"}, {"KennelRed"}});
        HallCalls().clear();
    }
};

TEST_F(HallProgressScene, AnEmptyProgressKeepsTheLooksButStillSetsUpTheFittings)
{
    // Only the field is set, no object is switched. That P2_new is enabled and P2_old is not in
    // the end is therefore the work of LoadHall, even though the progress is empty.
    hall->Purchases()[2].chosenVariant = 1;
    game.info.SetGardenProgress("");
    send("LoadHall");
    EXPECT_EQ(hall->GetPurchaseVariant(2), 1);
    EXPECT_EQ(messages(), kSceneSetUp) << "and nothing reaches the objects as \"LoadHall\"";
    EXPECT_TRUE(hall->FindObject("P2_new")->IsEnabled());
    EXPECT_FALSE(hall->FindObject("P2_old")->IsEnabled());
}

TEST_F(HallProgressScene, EachDigitIsAPurchasesLook)
{
    struct Case
    {
        const char* progress;
        std::vector<int> looks;
        bool dogSits;
        bool logged;
    };
    // The cases build on each other. "0100" says nothing about the kennel, which still has look 2
    // from "30009" before it. In that case 3 becomes 1 for a purchase with two looks, and 9
    // becomes 2 for the kennel with three. The 'x' in the first case counts as 0.
    const Case cases[] = {
        {"10x02", {1, 0, 0, 0, 2}, true, false},
        {"00000", {0, 0, 0, 0, 0}, false, false},
        // A digit past the purchase's looks keeps it bought in its last.
        {"30009", {1, 0, 0, 0, 2}, true, true},
        // Digits past the purchases are ignored; purchases past the digits
        // keep their look.
        {"0100", {0, 1, 0, 0, 2}, false, false},
        {"000001111", {0, 0, 0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        HallCalls().clear();
        // The log grows through all the cases, so a complaint is recognised by the count going up
        // and not by the text being there.
        const std::size_t complaints = GlobalLogCapture::count(log.logged(), "is past its looks");
        game.info.SetGardenProgress(c.progress);
        hall->ApplyProgress();
        std::vector<int> looks;
        for (const HallPurchase& p : hall->GetPurchases())
            looks.push_back(p.chosenVariant);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(told("Dog", "SatInKennel").size(), c.dogSits ? 1u : 0u);
        EXPECT_EQ(GlobalLogCapture::count(log.logged(), "is past its looks") > complaints, c.logged);
    }
}

TEST_F(HallProgressScene, ThePlayersStateDecidesWhatTheFittingsShow)
{
    struct Case
    {
        const char* value;
        int state;
        // Null where the object must hear nothing at all, not even the message that hides it in
        // state 0.
        const char* told;
        const char* object;
    };
    const Case cases[] = {
        {"StatePhone", 1, "msg Phone PhoneAppear", "Phone"},
        {"StatePhone", 2, "msg Phone PhoneActive", "Phone"},
        {"StatePhone", 3, nullptr, "Phone"},
        {"StateSurreal", 1, "msg Surrealism ShowSurrealism", "Surrealism"},
        {"StateSurreal", 2, nullptr, "Surrealism"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.state));
        game.info.setLocalInt(c.value, c.state);
        HallCalls().clear();
        hall->ApplyProgress();
        EXPECT_EQ(told(c.object), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        // Back to 0, so that the next case starts with only its own value set.
        game.info.setLocalInt(c.value, 0);
    }
    // With the flag set the gramophone hears Visible in place of the Disappear it gets otherwise.
    game.info.setLocalBool("Gramm", true);
    HallCalls().clear();
    hall->ApplyProgress();
    EXPECT_EQ(told("Grammophone"), (std::vector<std::string>{"msg Grammophone Visible"}));
}

TEST_F(HallProgressScene, ThePaintBoxShowsInTheThirdIterationUntilItsGameWasShown)
{
    addPlainPurchases(12);
    for (int i = 0; i < 8; ++i)
        hall->Purchases()[static_cast<std::size_t>(i)].chosenVariant = 1;
    // ApplyProgress takes the looks from the saved text, so the eight set by hand are saved first.
    // Otherwise an older text could put them back.
    hall->SaveProgress();
    struct Case
    {
        int levelNumber, minigame;
        const char* told;
    };
    // Either a level number of 1 or the minigame 11 is enough to show the box. With level 0 and
    // minigame 7 it is hidden.
    const Case cases[] = {
        {1, 0, "msg PaintBox ShowBox"}, {0, 11, "msg PaintBox ShowBox"}, {0, 7, "msg PaintBox HideBox"}};
    for (const Case& c : cases) {
        game.info.setLocalInt("CurrentIter", 3);
        game.info.setLocalInt("LevelNumber", c.levelNumber);
        game.info.setLocalInt("ShowMinigameNow", c.minigame);
        HallCalls().clear();
        hall->ApplyProgress();
        EXPECT_EQ(told("PaintBox"), (std::vector<std::string>{c.told})) << c.levelNumber << " " << c.minigame;
    }
}

TEST_F(HallProgressScene, TheProgressHasOneDigitPerPurchaseWhateverTheLook)
{
    // 12 would take two digits and push the kennel's 2 from the fifth place to the sixth. It is
    // written as 9 instead, giving "90002", and reported.
    hall->Purchases()[0].chosenVariant = 12;
    hall->Purchases()[4].chosenVariant = 2;
    send("SaveHall");
    EXPECT_EQ(game.info.GetGardenProgress(), "90002") << "the later digits stay where they belong";
    EXPECT_EQ(assertions(), 1);
    EXPECT_TRUE(logHas("Variant 12 of purchase P0 does not fit one digit")) << log.logged();

    // Changed between the two messages so that ReleaseResources can be seen to save by itself: the
    // first digit goes from 9 to 1.
    hall->Purchases()[0].chosenVariant = 1;
    send("ReleaseResources");
    EXPECT_EQ(game.info.GetGardenProgress(), "10002");
    EXPECT_EQ(messages(), (std::vector<std::string>{})) << "the hall's own messages go to no object";
}

TEST_F(HallProgressScene, OtherMessagesReachEveryObjectInNameOrderBeforeThePurchaseMessages)
{
    send("ShowSomething", "7");
    const std::vector<std::string> all = calls("msg");
    // Stops the test here if the number of calls is already wrong, before the lists are compared
    // one by one.
    ASSERT_EQ(all.size(), hall->GetObjects().size());
    std::vector<std::string> expected;
    for (const auto& entry : hall->GetObjects())
        expected.push_back("msg " + entry.first + " ShowSomething 7");
    EXPECT_EQ(all, expected);

    HallCalls().clear();
    // The farmer is added only now, to show the order within one object: he hears
    // SetActivePurchase handed on first and BeginShopping, which comes of acting on it, second.
    add("LittlePeople");
    send("SetActivePurchase", "0");
    EXPECT_EQ(told("LittlePeople"),
              (std::vector<std::string>{"msg LittlePeople SetActivePurchase 0", "msg LittlePeople BeginShopping"}));

    // While the object editor is open the objects hear nothing passed on,
    // yet the purchase messages still act.
    hall->SetEditorMode(2);
    HallCalls().clear();
    send("ShowSomething", "7");
    EXPECT_EQ(calls("msg"), (std::vector<std::string>{}));
    // The farmer hears EndBuy but not SetDisActivePurchase itself: the editor stops the handing
    // on, not the action.
    send("SetDisActivePurchase");
    EXPECT_EQ(hall->GetActivePurchase(), -1);
    EXPECT_EQ(told("LittlePeople"), (std::vector<std::string>{"msg LittlePeople EndBuy"}));
}

TEST_F(HallProgressScene, TheUpdateRunsWhatTheSceneShows)
{
    for (const char* name : {"LittlePeople", "Tom", "Linda", "Cow", "Chicken1", "Basket", "Ball"})
        add(name);
    addPlainPurchases(13);
    // Purchases 1, 4 and 12 are bought, so the list below has P1_new, KennelNew and P12_new where
    // the others show their old object.
    hall->Purchases()[1].chosenVariant = 1;
    hall->Purchases()[4].chosenVariant = 1;
    hall->Purchases()[12].chosenVariant = 1;
    game.info.setLocalBool("ActiveJoe", true);
    game.info.setLocalBool("ActiveLinda", true);

    // Runs one frame and returns only what that frame updated, since the log is cleared first. It
    // is used again for the newspaper below.
    auto updated = [this] {
        HallCalls().clear();
        hall->Update(0.02f);
        return calls("update");
    };
    const std::vector<std::string> everything = {
        "update P0_old",     "update P1_new",   "update P2_old",       "update P3_old",     "update KennelNew",
        "update P5_old",     "update P6_old",   "update P7_old",       "update P8_old",     "update P9_old",
        "update P10_old",    "update P11_old",  "update P12_new",      "update Basket",     "update Ball",
        "update LittlePeople", "update Linda",  "update Dog",          "update Cow",        "update Cow",
        "update Phone",      "update Surrealism", "update PaintBox",   "update Grammophone"};
    EXPECT_EQ(updated(), everything) << "Tom is not active, the coop not bought, the cow twice as fast";

    hall->SetNewspaperMode(true);
    // The first 15 entries are the objects of purchases 0 to 12, then the basket and the ball.
    std::vector<std::string> scenery(everything.begin(), everything.begin() + 15);
    EXPECT_EQ(updated(), scenery) << "under the newspaper only the purchases, the basket and the ball move";
}

TEST_F(HallProgressScene, TheGameStateSavesAndClearsTheHall)
{
    add("LittlePeople");
    // No SaveHall is sent after this, so the 2 can reach the progress only if the save itself asks
    // the hall for its looks.
    hall->Purchases()[4].chosenVariant = 2;
    game.info.Save();
    EXPECT_EQ(game.info.GetGardenProgress(), "00002") << "a save writes the hall's looks first";

    HallCalls().clear();
    game.info.AddNewPlayer("Bo");
    EXPECT_EQ(calls("shop"), (std::vector<std::string>{"shop ClearShop"}));
    EXPECT_EQ(told("LittlePeople"), (std::vector<std::string>{"msg LittlePeople Reset"}));
    // Twenty zeros although this hall has five purchases, so this text is not one the hall wrote
    // from its own looks.
    EXPECT_EQ(game.info.GetGardenProgress(), "00000000000000000000") << "the new player starts afresh";
}

TEST_F(HallProgressScene, AContinuedGameLoadsTheHallOnItsLayer)
{
    // The layer takes the hall over, and the fixture's own pointer is null from here on. The test
    // therefore goes on with the hall it finds by layer and widget name.
    Layer* layer = new Layer("Hall");
    layer->addWidget(hall.release());
    Core::guiManager.addLayer(layer);
    Hall* onLayer = dynamic_cast<Hall*>(FindLayerWidget("Hall", "Hall"));
    ASSERT_NE(onLayer, nullptr);
    // Digits 1 and 4 are set. The second of them is the kennel, so loading must also seat the dog
    // in it.
    game.info.SetGardenProgress("01001");
    HallCalls().clear();
    game.info.ContinueSavedGame();
    EXPECT_EQ(onLayer->GetPurchaseVariant(1), 1);
    EXPECT_EQ(onLayer->GetPurchaseVariant(4), 1);
    EXPECT_EQ(told("Dog", "SatInKennel"), (std::vector<std::string>{"msg Dog SatInKennel"}));
}

} // namespace
