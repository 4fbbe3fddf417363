// The shop's message handler with a hall that records what reaches it: the
// dispatch of names, the flow from the main menu into the shop, the strip
// and back with its panel hand-shakes, the shop set up from the saved
// progress, and the stories with their script calls.
#include <gtest/gtest.h>

#include "Interface/HandButton.h"
#include "People/MessageValues.h"
#include "ShopFlowSupport.h"
#include "Shop/SlidingPanel.h"
#include "math/Random.h"

namespace {

// Drives a shop by messages and checks its answers in three places: the shop's own fields, what
// the recording scenes were told, and the script calls gathered in the Lua global storyCalls. A
// test makes the hall and then the shop, sends messages straight to the shop's handler and looks
// at the result at once. Panels and timers move only while run() plays frames, so a step that
// waits for a half-second slide runs for 0.6 s. Where a situation would take long to reach, the
// test writes the shop's fields by hand before the message.
class ShopFlow : public ShopFlowTest
{
protected:
    void SetUp() override
    {
        ShopFlowTest::SetUp();
        EnsureGameScripting();
        Core::DoString("storyCalls = ''\n"
                       "function AfterHistory(name) storyCalls = storyCalls .. 'after:' .. name .. ';' end\n"
                       "function SkipHistory(name) storyCalls = storyCalls .. 'skip:' .. name .. ';' end\n"
                       "function TalkNewPurchase(text) storyCalls = storyCalls .. 'talk:' .. text .. ';' end\n");
    }
    // Reading empties the list, so a check sees just the calls made since the read before it. Two
    // reads with nothing between them give "" the second time.
    std::string storyCalls()
    {
        const std::string calls = LuaGlobal<std::string>("storyCalls");
        Core::DoString("storyCalls = ''");
        return calls;
    }
    // Calls the handler directly instead of posting to the message manager, so the effects can be
    // checked on the next line without running a frame.
    void send(const std::string& name, const std::string& data = "") { shop->AcceptMessage(Message(name, data)); }
    // One digit for each of the 20 purchases, the rest filled with '0': "02001" gets 15 zeros
    // behind it. The start must not be longer than 20 characters, because the subtraction is
    // unsigned and would wrap to a huge count.
    static std::string progress(const std::string& start) { return start + std::string(20 - start.size(), '0'); }
};

TEST_F(ShopFlow, NamesTheShopDoesNotKnowGoToTheHallUnchangedAndItsOwnGoNowhere)
{
    makeHall();
    make();
    // Text, integer and a variable are all filled in, so the comparison below has more than the
    // name to go by.
    Message sell("Sell", "0", 7);
    sell.getVariables().setString("why", "test");
    shop->AcceptMessage(sell);
    ASSERT_EQ(hall->record.full.size(), 1u);
    EXPECT_EQ(hall->record.full[0].toString(), sell.toString());

    hall->record.clear();
    // The data is the same for each name, so it is the name that decides here. For "TutSkipBtn"
    // the data decides: "press" stops at the shop, while "down" goes on to the hall.
    for (const char* name : {"StartSavedVevezISpy", "CheckShopOnThridIter", "OnCrosFadeOut", "SaveGameInfo",
                             "LetterStand", "KeyPress"})
        send(name, "-118");
    send("TutSkipBtn", "press");
    EXPECT_TRUE(hall->record.messages.empty()) << "dropped by the shop";

    send("TutSkipBtn", "down");
    send("OnStartPressed");
    EXPECT_EQ(hall->record.messages, (std::vector<std::string>{"TutSkipBtn/down", "OnStartPressed"}));
}

TEST_F(ShopFlow, TheGameGoesFromTheMainMenuToTheShopTheStripAndBackAsThePanelsArrive)
{
    struct Step
    {
        // Empty when the step just lets time pass for panels already on their way.
        const char* message;
        float seconds; // run afterwards
        ShopMode mode;
        ShopMode previousMode;
        int panelShift;
        std::vector<std::string> hallHeard;
    };
    // Each row starts from the state the row before left, so the order cannot be changed. Leaving
    // the menu takes two slides: panelShift becomes 2 at once, the mode changes after the first
    // 0.6 s when the menu panels are out, and panelShift returns to 0 after the second, when the
    // shop's panels are in.
    const Step steps[] = {
        {"InitMainMenu", 0.0f, ModeMainMenu, ModeMainMenu, 0, {"StartMainMenuMode"}},
        {"StartMainMenuPanel", 0.6f, ModeMainMenu, ModeMainMenu, 0, {}},
        {"FromMainMenuToShop", 0.0f, ModeMainMenu, ModeMainMenu, 2, {"EndMainMenuMode"}},
        // The three menu panels arrive: the shop's four slide in.
        {"", 0.6f, ModeShop, ModeMainMenu, 2, {}},
        {"", 0.6f, ModeShop, ModeMainMenu, 0, {}},
        {"StartDesignMode", 0.0f, ModeShop, ModeMainMenu, 0, {"StopAnimationPurchase"}},
        {"", 0.6f, ModeDesign, ModeShop, 0, {"SetDesignMode"}},
        {"BackButtonPress", 0.0f, ModeDesign, ModeShop, 0, {"StartAnimationPurchase"}},
        {"", 0.6f, ModeShop, ModeDesign, 0, {"SetNormalMode"}},
        {"FromShopToMainMenu", 0.0f, ModeShop, ModeShop, 2, {"StartMainMenuMode"}},
        {"", 0.6f, ModeMainMenu, ModeShop, 2, {}},
        {"", 0.6f, ModeMainMenu, ModeShop, 0, {}},
    };
    makeHall();
    make();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.message) + " then " + std::to_string(step.seconds) + " s");
        hall->record.clear();
        if (*step.message)
            send(step.message);
        // A step of 0 seconds plays no frame, so its row shows what the message alone did.
        run(step.seconds);
        EXPECT_EQ(shop->mode, step.mode);
        EXPECT_EQ(shop->previousMode, step.previousMode);
        EXPECT_EQ(shop->panelShift, step.panelShift);
        std::vector<std::string> heard;
        for (const std::string& m : hall->record.messages)
            if (m != "SetDisActivePurchase") // the strip's preview, on every move
                heard.push_back(m);
        EXPECT_EQ(heard, step.hallHeard);
    }
    // The fallback is "", so "noscene" can only come from a stored value.
    EXPECT_EQ(game.info.getLocalString("CurrentHallScene", ""), "noscene");
    EXPECT_EQ(shop->menuPanelRight->GetState(), SlidingPanel::kIn);
    EXPECT_EQ(shop->shopPanel->GetState(), SlidingPanel::kOut);
}

TEST_F(ShopFlow, HandShakesCountTheirArrivalsAndTheBuyHandShakeShowsBackOnEachOne)
{
    makeHall();
    make();
    send("FromMainMenuToShop");
    EXPECT_EQ(shop->movingPanels, 3) << "the two menu panels and the users panel";
    // Three arrivals are awaited, and each message stands for one of them; these two leave one
    // open.
    send("CrossMenuMode");
    send("CrossMenuMode");
    EXPECT_EQ(shop->mode, ModeShop) << "not yet: one to come";
    // The mode is already ModeShop here. Setting it back to the menu lets the third arrival show
    // that it is the one that changes the mode.
    shop->mode = ModeMainMenu;
    send("CrossMenuMode");
    EXPECT_EQ(shop->mode, ModeShop);

    // The buy hand-shake is set up by hand with two arrivals to come. The first one already swaps
    // the "Design" button for "Back", but the mode waits for the second.
    shop->movingPanels = 2;
    shop->nextMode = ModeVariants;
    send("CrossBuyMode");
    EXPECT_TRUE(shop->shopPanelLeft->FindItem("Back")->IsVisible()) << "on the first arrival";
    EXPECT_FALSE(shop->shopPanelLeft->FindItem("Design")->IsVisible());
    EXPECT_EQ(shop->mode, ModeShop);
    send("CrossBuyMode");
    EXPECT_EQ(shop->mode, ModeVariants);
}

TEST_F(ShopFlow, LeavingTheMainMenuWithItsPanelsAlreadyOutDoesNotWaitForThem)
{
    makeHall();
    make();
    // "InitMainMenu" alone leaves the menu panels out; it is "StartMainMenuPanel" that slides them
    // in. Leaving now finds nothing to slide, and a shop that waited for an arrival would stay in
    // the menu for good.
    send("InitMainMenu");
    send("FromMainMenuToShop");
    EXPECT_EQ(shop->mode, ModeShop) << "no panel moved, no \"CrossMenuMode\" will come";
    EXPECT_EQ(shop->movingPanels, 4) << "the shop's panels are on their way in";
    run(0.6f);
    EXPECT_EQ(shop->panelShift, 0);
}

TEST_F(ShopFlow, AMiniGameDueWhenLeavingTheMenuOpensTheShopAtOnceAndKeepsIt)
{
    makeHall();
    make();
    send("InitMainMenu");
    send("StartMainMenuPanel");
    run(0.6f);
    // The menu panels are in at this point, so leaving would normally wait for them to slide out.
    // With the mini-game due the mode changes within the message itself, and the script is called
    // with an empty text.
    game.info.setLocalInt("ShowMinigameNow", 1);
    send("FromMainMenuToShop");
    EXPECT_EQ(shop->mode, ModeShop);
    EXPECT_EQ(storyCalls(), "talk:;");
    // Long enough for two slides of 0.5 s one after the other, so late arrivals of the menu panels
    // fall within it.
    run(1.2f);
    EXPECT_EQ(shop->mode, ModeShop) << "the menu panels' arrival does not bring the menu back";
}

TEST_F(ShopFlow, TheStripWithItsPageAlreadyOutOpensAtOnceAndBackComplainsOutsideItsModes)
{
    makeHall();
    make();
    // Puts the panel out without a slide, so no arrival can follow and the mode has to change
    // within the message.
    shop->shopPanel->SetStateNow("out");
    send("StartDesignMode");
    EXPECT_EQ(shop->mode, ModeDesign) << "the page panel will bring no \"CrossDesignMode\"";
    game.info.setLocalBool("GameFinished", true);
    shop->mode = ModeShop;
    send("StartDesignMode");
    EXPECT_EQ(shop->mode, ModeDesign) << "a finished game has no page to slide";

    shop->mode = ModeMainMenu;
    // Begun just before the message, so that the failed assertion found below belongs to this
    // press. The press is reported and the mode stays as it was.
    GlobalLogCapture log;
    send("BackButtonPress");
    EXPECT_EQ(shop->mode, ModeMainMenu);
    EXPECT_NE(log.logged().find("Color = Green Face = Verdana>Assertion failed"), std::string::npos);
}

TEST_F(ShopFlow, InitShopSetsTheSlotsFromTheSavedProgress)
{
    // Purchase 1's second design has a picture of its own.
    std::string catalogue = CatalogueXml(20);
    const std::string second = "tex=\"icon1\" text=\"P1_1\"";
    // The search text must match the catalogue's wording exactly: if it is not found, replace
    // throws for a position past the end.
    catalogue.replace(catalogue.find(second), second.size(), "tex=\"icon11\" text=\"P1_1\"");
    folder.write("SlotIcons.xml", catalogue);
    makeHall();
    make();
    // Read by position, purchase 1 has its second design, purchase 4 its first, and the others are
    // not bought. A bought purchase leaves the page and becomes available in the strip, so the two
    // kinds of slot are checked as opposites.
    game.info.SetGardenProgress(progress("02001"));
    giveMoney(0);
    // Starts away from ModeShop, so that the set-up's change of mode can be seen.
    shop->mode = ModeDesign;
    send("InitShop");
    EXPECT_EQ(shop->mode, ModeShop);
    EXPECT_TRUE(shop->slots[0].IsAvailable());
    EXPECT_FALSE(shop->designSlots[0].IsAvailable());
    EXPECT_FALSE(shop->slots[1].IsAvailable()) << "bought";
    EXPECT_TRUE(shop->designSlots[1].IsAvailable());
    EXPECT_FALSE(shop->slots[4].IsAvailable());
    EXPECT_TRUE(shop->slots[19].IsAvailable());
    // Four slots belong to an iteration, and the iterations count from 1: the first begins at slot
    // 0, the second at slot 4.
    EXPECT_EQ(shop->firstPageSlot, 4 * game.info.getGardenIter() - 4);
    EXPECT_EQ(shop->designFirst, -1);
    EXPECT_TRUE(hall->record.got("EndMainMenuMode"));
    EXPECT_TRUE(hall->record.got("StartAnimationPurchase"));

    // Digit 2 is the second design: its icon shows on both of purchase 1's slots.
    ASSERT_NE(shop->slotIcons.GetIcon(1, 1), shop->slotIcons.GetIcon(1, 0));
    EXPECT_EQ(shop->slots[1].GetIcon(), shop->slotIcons.GetIcon(1, 1));
    EXPECT_EQ(shop->designSlots[1].GetIcon(), shop->slotIcons.GetIcon(1, 1));

    hall->record.clear();
    // The same set-up from the main menu leaves the mode alone. It notes the saved level in
    // previousMode and currentHistory instead, and the hall is not told that the menu ended.
    shop->mode = ModeMainMenu;
    game.info.setLocalString("VevezISpy", "Attic");
    send("InitShop");
    EXPECT_EQ(shop->mode, ModeMainMenu) << "the menu stays";
    EXPECT_EQ(shop->previousMode, ModeVevez) << "a saved vevez level is next";
    EXPECT_EQ(shop->currentHistory, "Attic");
    EXPECT_FALSE(hall->record.got("EndMainMenuMode"));
}

TEST_F(ShopFlow, ProgressDigitsAreReadOnlyWhereSlotsExistAndAForeignDigitIsNotBought)
{
    folder.write("SlotIcons.xml", CatalogueXml(3));
    makeHall();
    make();
    // Twenty characters for a catalogue of three purchases. The 'x' is logged and counts as not
    // bought, the '1' after it still counts as bought, and the 17 digits behind have no slot to go
    // to.
    game.info.SetGardenProgress("0x1" + std::string(17, '2'));
    GlobalLogCapture log;
    send("InitShop");
    EXPECT_TRUE(shop->slots[1].IsAvailable());
    EXPECT_FALSE(shop->slots[2].IsAvailable());
    EXPECT_NE(log.logged().find("the progress digit 1 is \"x\""), std::string::npos) << log.logged();
}

TEST_F(ShopFlow, AboutSixtyInAHundredSetUpsLetNoSlotWiggle)
{
    makeHall();
    make();
    game.info.SetGardenProgress(progress(""));
    giveMoney(100000);
    // A fixed seed gives the same draws on each run, so the count below does not vary by chance.
    math::SeedRandom(12345);
    int still = 0;
    for (int i = 0; i < 100; ++i) {
        send("InitShop");
        bool any = false;
        // A set-up counts as still when not one of its slots wiggles, however many slots there
        // are.
        for (const PurchaseSlot& slot : shop->slots)
            any = any || slot.GetWiggle() > 0.0f;
        still += any ? 0 : 1;
    }
    // The bounds are 60 plus and minus 12. For 100 draws at 0.6 the standard deviation is about
    // 4.9, so this allows roughly two and a half of them on either side.
    EXPECT_GE(still, 48);
    EXPECT_LE(still, 72);
    // The set-up again for a developer revert always picks one.
    send("StartInitShop");
    EXPECT_GT(shop->slots[0].GetWiggle(), 0.0f);
}

TEST_F(ShopFlow, EachTypeOfStoryStartsItsModeLogsItsNameAndTellsTheHall)
{
    struct Case
    {
        const char* type;
        ShopMode mode;
        // 0 where the type starts no story mode.
        int kind;
        const char* log; // with the colour
        const char* hallTold;
    };
    // The three newspapers share a kind and a log line and differ in what the hall is told. A
    // letter is put aside for the post, and "postcard" stands for a type the shop does not know:
    // it starts nothing, yet is marked shown and still hides the reward timer.
    const Case cases[] = {
        {"newspaper", ModeStory, StoryNewspaper, "Green Face = Verdana>GetNewspaper S", "StartNewspaper"},
        {"newspaper2", ModeStory, StoryNewspaper, "Green Face = Verdana>GetNewspaper S", "StartNewspaper2"},
        {"newspaperTom", ModeStory, StoryNewspaper, "Green Face = Verdana>GetNewspaper S", "StartNewspaperTom"},
        {"mult", ModeStory, StoryMult, "Green Face = Verdana>StartMult S", ""},
        {"letter", ModeShop, 0, "Letter Face = Verdana>StartLetter S", ""},
        {"phone", ModeStory, StoryPhone, "Green Face = Verdana>StartPhone S", ""},
        {"endgame", ModeStory, StoryEndGame, "", ""},
        {"dialog", ModeStory, StoryDialog, "Green Face = Verdana>StartDialog S", ""},
        {"postcard", ModeShop, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        makeHall();
        make();
        // The rows share the name "S", so a mark left by the row before could satisfy the check
        // that this one was marked.
        game.info.ClearShowedHistories();
        GlobalLogCapture log;
        Message story("HistoryInfo");
        story.getVariables().setString("nameHistory", "S");
        story.getVariables().setString("typeHistory", c.type);
        story.getVariables().setInt("Money", 75);
        shop->AcceptMessage(story);
        EXPECT_EQ(shop->mode, c.mode);
        EXPECT_EQ(shop->storyKind, c.kind);
        if (*c.log) {
            EXPECT_NE(log.logged().find(c.log), std::string::npos) << log.logged();
        }
        // The order counts: the hall hears of the newspaper before the reward timer is hidden.
        std::vector<std::string> told = {"HideRewardTimer"};
        if (*c.hallTold)
            told.insert(told.begin(), c.hallTold);
        EXPECT_EQ(hall->record.messages, told);
        EXPECT_TRUE(game.info.HistoryWasShow("S")) << "marked shown, whatever the type";
        // No frame has been played, so the page panel must be out at once and not sliding.
        if (c.mode == ModeStory) {
            EXPECT_EQ(shop->shopPanel->GetState(), SlidingPanel::kOut);
        }
        if (std::string(c.type) == "letter") {
            EXPECT_EQ(game.info.getLocalString("LetterArrived", ""), "S") << "it waits in the post";
            EXPECT_EQ(game.info.getLocalInt("LetterMoney", 0), 75);
        }
        if (std::string(c.type) == "endgame") {
            EXPECT_EQ(shop->finishPanel->GetStateName(), "go in");
        }
    }
}

TEST_F(ShopFlow, AStoryThatComesInTheMainMenuIsKeptAndNotMarkedShown)
{
    makeHall();
    make();
    send("InitMainMenu");
    Message story("HistoryInfo");
    story.getVariables().setString("nameHistory", "Later");
    story.getVariables().setString("typeHistory", "mult");
    shop->AcceptMessage(story);
    EXPECT_EQ(shop->mode, ModeMainMenu);
    EXPECT_FALSE(game.info.HistoryWasShow("Later"));
    // The whole message is kept, variables included, so the story can be started from it later.
    // Leaving it unmarked goes with that: it has not been shown yet.
    EXPECT_EQ(shop->deferredStory.toString(), story.toString());

    Message vevez("StartVevezISpy");
    vevez.getVariables().setString("nameHistory", "Attic");
    shop->AcceptMessage(vevez);
    EXPECT_EQ(shop->mode, ModeMainMenu) << "the vevez game waits too";
    EXPECT_EQ(shop->deferredVevezStart.getPublisher(), "StartVevezISpy");
    // A change of player drops the waiting start, and an empty name means that none is waiting.
    send("PlayerChanged");
    EXPECT_EQ(shop->deferredVevezStart.getPublisher(), "");
}

TEST_F(ShopFlow, AStoryEndsOnceWithItsScriptAndTheSkipCallsSkipHistoryEvenWithoutAName)
{
    makeHall();
    make();
    Message story("HistoryInfo");
    story.getVariables().setString("nameHistory", "Barn");
    story.getVariables().setString("typeHistory", "mult");
    shop->AcceptMessage(story);
    // Drops what the hall heard at the story's start, so the checks below see its end alone.
    hall->record.clear();
    send("EndHistoryMode");
    EXPECT_EQ(shop->mode, ModeShop);
    EXPECT_EQ(shop->storyKind, 0);
    EXPECT_EQ(storyCalls(), "after:Barn;");
    EXPECT_TRUE(hall->record.got("ShowRewardTimer"));
    EXPECT_TRUE(hall->record.got("EndHistory"));
    // Time for the skip panel to finish its slide and send its own "EndHistory". The list was
    // emptied by the read above, so a second run of the ending script would show here.
    run(0.6f);
    EXPECT_EQ(storyCalls(), "") << "the skip panel's \"EndHistory\" finds the story gone";

    // The story has been shown by now, yet "HistoryInfo" starts it again. "StartSavedStory" would
    // not.
    shop->AcceptMessage(story);
    send("SkipHistoryButtonPress");
    EXPECT_EQ(storyCalls(), "skip:Barn;");
    // The skip has already used up the name, so the script is called once more with an empty one.
    send("EndHistory", "skip");
    EXPECT_EQ(storyCalls(), "skip:;");

    story.getVariables().setString("typeHistory", "dialog");
    shop->AcceptMessage(story);
    send("SkipHistoryButtonPress");
    EXPECT_EQ(shop->mode, ModeStory) << "a dialog has no skip button";
}

TEST_F(ShopFlow, AStorySavedForLaterIgnoresTheModeAndKnowsFewerTypes)
{
    struct Case
    {
        const char* type;
        ShopMode modeBefore;
        ShopMode modeAfter;
        std::vector<std::string> hallHeard;
    };
    // Unlike "HistoryInfo", which the main menu holds back, this message starts a story from the
    // menu as well. The last three types do start with "HistoryInfo" but not here.
    const Case cases[] = {
        {"newspaperTom", ModeMainMenu, ModeStory, {"StartNewspaperTom"}},
        {"newspaper", ModeDesign, ModeStory, {"StartNewspaper"}},
        {"phone", ModeMainMenu, ModeStory, {}},
        // Not among the saved kinds: marked shown, nothing starts.
        {"newspaper2", ModeShop, ModeShop, {}},
        {"endgame", ModeShop, ModeShop, {}},
        {"dialog", ModeShop, ModeShop, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        makeHall();
        make();
        // The rows share one name, and a story already shown does not start from this message, so
        // an old mark could keep a later row from starting.
        game.info.ClearShowedHistories();
        Message story("StartSavedStory");
        story.getVariables().setString("nameHistory", "Saved");
        story.getVariables().setString("typeHistory", c.type);
        shop->mode = c.modeBefore;
        shop->AcceptMessage(story);
        EXPECT_EQ(shop->mode, c.modeAfter);
        EXPECT_EQ(hall->record.messages, c.hallHeard) << "no \"HideRewardTimer\" either";
        EXPECT_TRUE(game.info.HistoryWasShow("Saved"));

        // Once shown it does not start again.
        shop->mode = ModeShop;
        hall->record.clear();
        shop->AcceptMessage(story);
        EXPECT_EQ(shop->mode, ModeShop);
        EXPECT_TRUE(hall->record.messages.empty());
    }
}

TEST_F(ShopFlow, MessagesForTheSceneGoToTheOneOnScreenOrToTheOneTheyName)
{
    struct Case
    {
        const char* what;
        const char* layer; // on screen under the shop
        ShopMode mode;
        const char* message;
        std::vector<std::string> hallHeard;
        std::vector<std::string> gardenHeard;
    };
    // The end of a story and a restart go to the scene whose layer is on screen, and to nobody
    // when that is "Board". A level's way to the menu names the garden, which hears it even with
    // the hall shown; a vevez level adds its restart.
    const Case cases[] = {
        {"a story ends over the hall", "Hall", ModeStory, "EndHistory", {"ShowRewardTimer", "EndHistory"}, {}},
        {"a story ends over the garden", "Garden", ModeStory, "EndHistory", {}, {"EndHistory"}},
        {"restart outside the vevez game", "Hall", ModeShop, "RestartLevel", {}, {}},
        {"restart in the hall's vevez game", "Hall", ModeVevez, "RestartLevel", {"RestartVevezISpy"}, {}},
        {"restart in the garden's vevez game", "Garden", ModeVevez, "RestartLevel", {}, {"RestartVevezISpy"}},
        {"restart with neither scene shown", "Board", ModeVevez, "RestartLevel", {}, {}},
        {"a level's menu over the hall", "Hall", ModeShop, "FromISpyToMainMenu", {},
         {"StartMainMenuMode", "HideAllQuestToolTips"}},
        {"a vevez level's menu", "Hall", ModeVevez, "FromISpyToMainMenu", {},
         {"StartMainMenuMode", "HideAllQuestToolTips", "RestartVevezISpy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both scenes exist in each row, so a message sent to the wrong one is recorded there and
        // fails the row. The layer's name alone tells the shop which is on screen, as the layer
        // holds no widget.
        makeHall();
        makeGarden();
        make();
        showScene(c.layer);
        shop->mode = c.mode;
        shop->storyKind = c.mode == ModeStory ? StoryMult : 0;
        // Cleared so that the 0.7 s set over the garden can be told from a value left before.
        shop->panelsDelay = 0.0f;
        send(c.message);
        EXPECT_EQ(hall->record.messages, c.hallHeard);
        EXPECT_EQ(garden->record.messages, c.gardenHeard);
        if (std::string(c.message) == "EndHistory") {
            EXPECT_EQ(shop->mode, ModeShop);
            // Over the garden the panels come a little later.
            EXPECT_FLOAT_EQ(shop->panelsDelay, std::string(c.layer) == "Garden" ? 0.7f : 0.0f);
        }
    }
}

TEST_F(ShopFlow, ALetterOpenedFromThePostReturnsToTheModeItInterrupted)
{
    makeHall();
    make();
    // Any other story here ends in ModeShop, so starting from the strip shows that the letter goes
    // back to where it was opened.
    shop->mode = ModeDesign;
    game.info.setLocalString("LetterArrived", "Note");
    send("StartLetter");
    EXPECT_EQ(shop->mode, ModeStory);
    EXPECT_EQ(shop->storyKind, StoryLetter);
    // The fallback "?" tells an emptied value from a missing one: the letter has been taken from
    // the post, and the key is still there.
    EXPECT_EQ(game.info.getLocalString("LetterArrived", "?"), "");
    EXPECT_TRUE(shop->veilOn);
    send("UnFadeGarden");
    EXPECT_FALSE(shop->veilOn);
    send("EndHistory");
    EXPECT_EQ(shop->mode, ModeDesign);
}

TEST_F(ShopFlow, SmallMessagesMoveThePageTheHelpAndTheMoney)
{
    makeHall();
    make();
    game.info.SetGardenProgress(progress("1111"));
    const int iteration = game.info.getGardenIter();
    // With iteration 1 the start below would be slot -4. For iteration 2 it is slot 0, and the
    // first message moves it on by one page of four to slot 4.
    ASSERT_GT(iteration, 1);
    shop->firstPageSlot = 4 * iteration - 8;
    send("UploadResourses");
    EXPECT_EQ(shop->firstPageSlot, 4 * iteration - 4);
    send("UploadResourses");
    EXPECT_EQ(shop->firstPageSlot, 4 * iteration - 4) << "never past the current iteration";

    send("HelpMode");
    EXPECT_TRUE(shop->helpMode);
    // Above the full value of 1. Ending the help cuts it back to 1, so the fade-out starts from
    // there and is over within the 0.4 s below.
    shop->helpFade = 1.5f;
    send("EndHelpMode");
    EXPECT_FALSE(shop->helpMode);
    EXPECT_FLOAT_EQ(shop->helpFade, 1.0f);
    EXPECT_TRUE(hall->record.got("HelpMode"));
    EXPECT_TRUE(hall->record.got("EndHelpMode"));
    run(0.4f);
    EXPECT_FLOAT_EQ(shop->helpFade, 0.0f) << "the help page fades out";

    // Each of the two messages adds 1000: 10 becomes 1010 and then 2010.
    giveMoney(10);
    send("Reward");
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 1010);
    send("HelpRadur");
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 2010);

    shop->modeTimer = -1.0f;
    shop->mode = ModeVariants;
    // The mode to come back to is taken from here: "BackUpPanel" copies it to nextMode and sends
    // the panels out while the timer runs.
    shop->previousMode = ModeShop;
    send("BackUpPanel", "0.5");
    EXPECT_FLOAT_EQ(shop->modeTimer, 0.5f);
    EXPECT_EQ(shop->nextMode, ModeShop);
    EXPECT_EQ(shop->shopPanelLeft->GetStateName(), "go out");
    // Outlasts the 0.5 s of the timer by a little, so the left panel is caught on its way back in.
    run(0.6f);
    EXPECT_EQ(shop->mode, ModeShop) << "the timer ran out and the panels come in";
    EXPECT_EQ(shop->shopPanelLeft->GetStateName(), "go in");
}

TEST_F(ShopFlow, TheHallsPauseIsReadFromTheTextOrElseFromTheInteger)
{
    struct Case
    {
        const char* form;
        Message message;
        float seconds;
    };
    // The third row gives both forms with different values, so the result shows which one is used:
    // 0.5 from the text and not 3 from the integer.
    const Case cases[] = {
        {"a first purchase's text", Message("BackUpPanel", "1.5"), 1.5f},
        {"a restyle's integer", Message("BackUpPanel", 3), 3.0f},
        {"a text that is a number wins", Message("BackUpPanel", "0.5", 3), 0.5f},
        {"neither", Message("BackUpPanel"), 0.0f},
    };
    makeHall();
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Set below zero before each row, so that the 0 expected of the last one is a value the
        // message wrote and not an untouched timer.
        shop->modeTimer = -1.0f;
        shop->AcceptMessage(c.message);
        EXPECT_FLOAT_EQ(shop->modeTimer, c.seconds);
    }
}

} // namespace
