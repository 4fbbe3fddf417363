// The shop's developer keys with a hall that records what reaches it: the
// pass before the other names (F7 and the tutorial list), the key table,
// the next purchase bought and the last one sold, the panels read again,
// and the level finished at once from the script's parameters and undone
// from the saved state kept before it. Without "DevMode" no key acts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Interface/CheckList.h"
#include "People/MessageValues.h"
#include "ShopFlowSupport.h"
#include "Shop/EyeButton.h"
#include "Shop/SlidingPanel.h"

namespace {

using Strings = std::vector<std::string>;

// Reads in binary so that no line ending is translated and two saves can be compared byte for
// byte. A path that can't be opened gives an empty string, not an error, so a caller that needs a
// real file must check for that first.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parameters of a level whose perfect play is worth
// (20 + 5 + 10 + 15) x 6 + 2 x 7 x 2 + 5 x 11 + 3 x 4 = 395.
const char* const kParameters =
    "levelsAsked = ''\n"
    "function GetISpyParameters(n)\n"
    "  levelsAsked = levelsAsked .. n .. ';'\n"
    "  return parametersTable\n"
    "end\n"
    "parametersTable = {Money_Base = 20, Money_1_Heart = 5, Money_2_Heart = 10, Money_3_Heart = 15,\n"
    "  customerAtLevel = 6, Money_Base_Excess = 7, groupCustomer = 2, Money_Hint = 11, countCoins = 3,\n"
    "  Money_Field_Coin = 4, Time_1_Heart = 20}\n"
    "hallStory = 'No Story'\n"
    "function StartHall() return Message(hallStory) end\n";

class ShopDevKeys : public ShopFlowTest
{
protected:
    // The order matters: the scripting has to be up before the parameter script runs, and the
    // progress and the money are set before "InitShop" so that the shop is set up from them.
    // Twenty zeros mean that nothing is bought yet.
    void SetUp() override
    {
        ShopFlowTest::SetUp();
        EnsureGameScripting();
        Core::DoString(kParameters);
        makeHall();
        make();
        game.info.setBool("DevMode", true);
        game.info.SetGardenProgress(std::string(20, '0'));
        game.info.getGardenIter();
        giveMoney(100);
        send("InitShop");
        // "InitShop" may send messages to the hall too. They are dropped here because the tests
        // compare the whole recorded list with what their own keys cause.
        hall->record.clear();
        Core::inputState.setListener(nullptr);
        // The input state is global, so a key left held by one test would choose a design or turn
        // a finish into an undo in the next. It is reset here and again in TearDown.
        Core::inputState.reset();
    }
    void TearDown() override
    {
        Core::inputState.reset();
        // Takes away the layer that registerTutorialList put in the global registry, so that no
        // later test finds it there.
        Core::guiManager.clear();
        ShopFlowTest::TearDown();
    }
    void send(const std::string& name, const std::string& data = "") { shop->AcceptMessage(Message(name, data)); }
    // The code travels as decimal text, which is how the hall's record shows it: '+' is
    // "KeyPress/43" and F7 is "KeyPress/-118".
    void key(int code) { send("KeyPress", std::to_string(code)); }
    // The "-" stands for a mode that was never set, so a test can tell that from one set to some
    // text.
    std::string mode() const { return game.info.getLocalString("ISpyMode", "-"); }
    // The digits bought, as the slots show them: 1 bought, 0 not.
    std::string bought() const
    {
        // A slot that is still available has not been bought, so the digits follow the slots in
        // order. After buyFirst(2) the result is "110000000000"; whatever lies past the twelfth
        // slot is cut off.
        std::string s;
        for (const PurchaseSlot& slot : shop->slots)
            s += slot.IsAvailable() ? '0' : '1';
        return s.substr(0, 12);
    }
    void buyFirst(int n)
    {
        // Builds the twenty digits of progress with the first n bought, so n must lie between 0
        // and 20: a larger one would make the second length wrap to a huge number. The shop reads
        // the digits when it is set up, hence the "InitShop" after it, and the record is emptied
        // of what that sent.
        game.info.SetGardenProgress(std::string(std::size_t(n), '1') + std::string(std::size_t(20 - n), '0'));
        send("InitShop");
        hall->record.clear();
    }
    // A layer "Shop" in the registry with the tutorial list, as the demo's.
    CheckList* registerTutorialList()
    {
        // The test never deletes the layer or the list itself; TearDown just clears the registry.
        // The returned pointer is therefore for use within the test body.
        auto* layer = new Layer("Shop");
        auto* list = new CheckList("TutorualList", static_cast<const Core::XmlNode*>(nullptr));
        layer->addWidget(list);
        Core::guiManager.addLayer(layer);
        return list;
    }
};

// Presses the keys the other tests rely on, and some more, with the mode switched off, then checks
// each kind of trace a key could leave: the hall's record, the mode, the purchases, the lines on
// screen, the money and the tutorial list.
TEST_F(ShopDevKeys, WithoutDevModeNoKeyActsAndTheHallHearsNothing)
{
    CheckList* list = registerTutorialList();
    game.info.setBool("DevMode", false);
    const std::string before = bought();
    for (int code : std::initializer_list<int>{-118, '>', 'c', 'l', 'L', 'o', 'v', 'k', '[', '/', '*', '.', 'b', '+', '-', ']', 'm', 'h',
                     'n', 'f', 'F'})
        key(code);
    EXPECT_EQ(hall->record.messages, Strings{});
    EXPECT_EQ(mode(), "-");
    EXPECT_EQ(bought(), before);
    EXPECT_TRUE(shop->devLines.empty());
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 100);
    EXPECT_FALSE(list->shown);
    EXPECT_EQ(shop->mode, ModeShop);
}

TEST_F(ShopDevKeys, F7RunsThePrePassThenTheMainPassWhereItMatchesNoKey)
{
    CheckList* list = registerTutorialList();
    // The file is written before the key is pressed, so finding "DevStep" afterwards shows that F7
    // itself read it. "Old" is queued for the same reason: an empty queue proves something only if
    // it held a name before.
    folder.write("Tutorial_Shop.xml", "<Tutorial><tutorials><tutorial_info name='DevStep' textId='x'>"
                                      "<pos x='10' y='10'/></tutorial_info></tutorials></Tutorial>");
    shop->tutorial.AddTutorial("Old", false);
    key(-118);
    EXPECT_TRUE(list->shown);
    EXPECT_EQ(list->QueryState(Message("Check")).getPublisher(), "showed");
    EXPECT_NE(shop->tutorial.FindStep("DevStep"), nullptr) << "the shop's tutorial file read again";
    EXPECT_TRUE(shop->tutorial.QueuedNames().empty()) << "what was queued went";
    EXPECT_EQ(hall->record.messages, Strings{"KeyPress/-118"}) << "the main pass hands the scene its key";
    EXPECT_EQ(shop->mode, ModeShop);
    key(-118);
    EXPECT_FALSE(list->shown) << "F7 again puts it away";
}

// The ring is normal, siluet, mistery, group, wordMix and back to normal. The mode is unset at the
// start and the first press gives "siluet", so unset counts as normal, while an unknown name goes
// to "normal" itself. Small and capital L alternate to show that both step forward.
TEST_F(ShopDevKeys, TheModeKeyStepsThroughTheFiveModesAndCTurnsToTheCollectionLevel)
{
    const Strings expected = {"siluet", "mistery", "group", "wordMix", "normal"};
    Strings seen;
    for (int i = 0; i < 5; ++i) {
        key(i % 2 ? 'L' : 'l');
        seen.push_back(mode());
    }
    EXPECT_EQ(seen, expected) << "five presses come back to normal";
    game.info.setLocalString("ISpyMode", "strange");
    key('l');
    EXPECT_EQ(mode(), "normal") << "an unknown mode starts again";

    // A collector level is set beforehand so that its clearing can be seen: the key must leave the
    // name empty while it turns the mode to "group".
    game.info.setLocalString("CollectorLevel", "Attic");
    key('c');
    EXPECT_EQ(mode(), "group");
    EXPECT_EQ(game.info.getLocalString("LevelName", ""), "PogrebDop");
    EXPECT_EQ(game.info.getLocalString("CollectorLevel", "-"), "");
    key('C');
    EXPECT_EQ(game.info.getLocalString("LevelName", ""), "PogrebDop") << "only the small c";
}

TEST_F(ShopDevKeys, PlusBuysTheNextUnboughtPurchaseInTheDesignTheFunctionKeyChooses)
{
    // With slots 0 and 1 bought, the next one is index 2, which is the number "SetActivePurchase"
    // carries. "Buy" carries the design instead, and that is 0 when no function key is held.
    buyFirst(2);
    key('+');
    EXPECT_EQ(bought(), "111000000000");
    EXPECT_TRUE(shop->designSlots[2].IsAvailable());
    EXPECT_TRUE(game.info.getLocalBool("PlusBuy", false));
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/43", "SetActivePurchase/2", "Buy/0"}));
    EXPECT_FALSE(MessageValues::Bool(hall->record.named("Buy")[0], "from_designe", true));
    EXPECT_EQ(shop->mode, ModeShop);

    hall->record.clear();
    // The held key is looked up in the input state, not in the message, so it has to be set down
    // before '+' is sent. Key 115 chooses design 3, and it is marked released afterwards, so the
    // next '+' buys design 0 again.
    Core::inputState.SetKeyDown(115, true); // F4
    key('+');
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/43", "SetActivePurchase/3", "Buy/3"}));
    EXPECT_FALSE(Core::inputState.IsKeyDown(115)) << "the key found is marked released";

    // From the design strip the shop goes back first; the buy is the strip's.
    hall->record.clear();
    // The mode is set by hand, without opening the strip. The purchase must still be marked as
    // coming from the design strip although the shop is back in its own mode by the end, so the
    // mark has to follow the mode at the time of the key press.
    shop->mode = ModeDesign;
    key('+');
    EXPECT_EQ(hall->record.messages.back(), "Buy/0");
    EXPECT_TRUE(MessageValues::Bool(hall->record.named("Buy")[0], "from_designe", false));
    EXPECT_TRUE(hall->record.got("StartAnimationPurchase")) << "the strip's back";
    EXPECT_EQ(shop->mode, ModeShop);
    EXPECT_EQ(shop->panelShift, 0);

    hall->record.clear();
    shop->mode = ModeVevez;
    key('+');
    EXPECT_EQ(hall->record.messages, Strings{"KeyPress/43"}) << "not in the vevez game";
}

// A page starts at a multiple of four slots. With four bought the iteration is 2 and its page
// starts at slot 4, so the first '+' buys slot 4 and moves the page from 0 to 4. The second buys
// slot 5 and finds the page already there.
TEST_F(ShopDevKeys, PlusMovesThePageOnUpToTheIterationsAndBuysNothingWhenAllAreBought)
{
    buyFirst(4);
    ASSERT_EQ(game.info.getGardenIter(), 2);
    shop->firstPageSlot = 0;
    key('+');
    EXPECT_EQ(bought(), "111110000000");
    EXPECT_EQ(shop->firstPageSlot, 4) << "below the iteration's page it moves on";
    key('+');
    EXPECT_EQ(shop->firstPageSlot, 4) << "never past it";

    // With all twenty digits set there is no slot to find, so the key goes to the hall but neither
    // a purchase nor a page move follows.
    buyFirst(20);
    shop->firstPageSlot = 0;
    key('+');
    EXPECT_EQ(hall->record.messages, Strings{"KeyPress/43"}) << "nothing left to buy";
    EXPECT_EQ(shop->firstPageSlot, 0);
}

TEST_F(ShopDevKeys, MinusSellsTheLastBoughtAndOnAPagesLastSlotMovesThePageBack)
{
    struct Case
    {
        int bought;
        int firstPage;
        int pageAfter;
    };
    // The page goes back by four when the slot sold is the last of a page, and never below 0. With
    // 8 bought, slot 7 is sold and page 4 becomes 0; with 7 bought, slot 6 is in the middle and
    // page 4 stays. With 4 bought, slot 3 is sold: page 4 goes to 0, and page 0 has nowhere to go.
    for (const Case& c : {Case{8, 4, 0}, Case{7, 4, 4}, Case{12, 8, 4}, Case{4, 4, 0}, Case{4, 0, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.bought);
        buyFirst(c.bought);
        shop->firstPageSlot = c.firstPage;
        shop->mode = ModeShop;
        key('-');
        const int sold = c.bought - 1;
        EXPECT_EQ(shop->firstPageSlot, c.pageAfter);
        // The sold slot can be bought again, while its design slot closes, since a design can be
        // chosen only for something that is owned.
        EXPECT_TRUE(shop->slots[std::size_t(sold)].IsAvailable());
        EXPECT_FALSE(shop->designSlots[std::size_t(sold)].IsAvailable());
        EXPECT_EQ(hall->record.messages,
                  (Strings{"KeyPress/45", "SetActivePurchase/" + std::to_string(sold), "Sell/0"}));
    }
    buyFirst(0);
    key('-');
    EXPECT_EQ(hall->record.messages, Strings{"KeyPress/45"}) << "nothing bought, nothing sold";
}

TEST_F(ShopDevKeys, TheSmallKeysEachDoTheirOneThing)
{
    // The garden has to exist before '.' is pressed, because the snow that this key switches on
    // and off is the garden's.
    makeGarden();
    // The two delays are given different values so that the copy is visible: '>' puts the stored 3
    // seconds in place of the 100.
    shop->mainMenuLogo.storedDelay = 3.0f;
    shop->mainMenuLogo.startDelay = 100.0f;
    key('>');
    EXPECT_EQ(shop->mainMenuLogo.startDelay, 3.0f);

    key('.');
    EXPECT_TRUE(garden->snowOn);
    key('.');
    EXPECT_FALSE(garden->snowOn);

    const int kind = shop->letterText.kind;
    key('m');
    EXPECT_NE(shop->letterText.kind, kind);

    hall->record.clear();
    game.info.setLocalInt("FirstDialogWindowShow", 1);
    key('h');
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/104", "TutorialReset"}));
    EXPECT_EQ(game.info.getLocalInt("FirstDialogWindowShow", -1), 0);

    hall->record.clear();
    // The same key is expected twice in the record, because the key's own action sends it to the
    // hall once more after the main pass has handed it to the scene.
    key('k');
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/107", "KeyPress/107"})) << "the scene's, then the hall's";
    EXPECT_TRUE(shop->HasSettings());

    hall->record.clear();
    key('r');
    key('q');
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/114", "KeyPress/113"})) << "no key of the table";

    // With one purchase made, slot 0 is taken and slot 1 is the first free one. Its design slot is
    // opened by hand so that its closing can be seen. The timer is checked as a range from 30 to
    // 60, since no single value is promised.
    buyFirst(1);
    shop->wiggleTimer = 0.0f;
    shop->designSlots[1].SetAvailable(true);
    key('b');
    EXPECT_GE(shop->wiggleTimer, 30.0f);
    EXPECT_LE(shop->wiggleTimer, 60.0f);
    EXPECT_FALSE(shop->designSlots[1].IsAvailable()) << "the first free slot of the page is slot 1";
}

TEST_F(ShopDevKeys, TheNewspaperKeyWorksOnlyInTheShopAndTheVevezKeyStartsALevelInTheSceneOnScreen)
{
    // The key is tried from the design strip first, where the mode must stay as it is. Only then
    // does the shop's own mode show that the key works at all.
    shop->mode = ModeDesign;
    key('/');
    EXPECT_EQ(shop->mode, ModeDesign);
    shop->mode = ModeShop;
    key('/');
    EXPECT_EQ(shop->mode, ModeStory);
    EXPECT_EQ(shop->storyKind, StoryNewspaper);
    EXPECT_TRUE(hall->record.got("StartNewspaper"));

    hall->record.clear();
    shop->mode = ModeShop;
    // The scene has to be on screen before 'o', since the level starts there. The start message
    // carries no data; the level's name is found in "VevezISpy", and "start_debug" marks a start
    // made by the key.
    showScene("Hall");
    key('o');
    EXPECT_EQ(shop->mode, ModeVevez);
    const std::vector<Message> starts = hall->record.named("StartVevezISpy");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].getData(), "");
    EXPECT_TRUE(MessageValues::Bool(starts[0], "start_debug", false));
    EXPECT_EQ(game.info.getLocalString("VevezISpy", "-"), shop->vevez.GetLevelName());

    hall->record.clear();
    // Key 16 is Shift. With it held the same letter finishes the running level instead of starting
    // one, and Shift is then marked released so that it doesn't alter the next key.
    Core::inputState.SetKeyDown(16, true);
    key('O');
    EXPECT_TRUE(hall->record.got("FinishVevezISpy"));
    EXPECT_FALSE(Core::inputState.IsKeyDown(16)) << "Shift is marked released";
}

TEST_F(ShopDevKeys, TheBracketReadsThePanelsAgainAndAFileThatCannotBeReadLeavesThem)
{
    std::map<std::string, std::string> e = FlowSettingsElements();
    // Just the panel's place differs from the fixture's settings, so the position (150, 250) can
    // come only from a second reading of the file.
    e["ShopPanel"] = InPanel("ShopPanel", 150, 250, "<Textures><Texture texture=\"#ShopBack\"/></Textures>");
    folder.write("Shop_Settings.xml", SettingsXml(e));
    const std::size_t slotCount = shop->slots.size();
    key(']');
    ASSERT_NE(shop->shopPanel, nullptr);
    EXPECT_EQ(shop->shopPanel->GetPosition().ToIPoint(), IPoint(150, 250));
    // The slots must be replaced, not added to: a second reading that appended them would double
    // the count.
    EXPECT_EQ(shop->slots.size(), slotCount);
    ASSERT_NE(shop->designLeftButton, nullptr);
    // The shop keeps plain pointers into its panels. When the panels are built anew, those
    // pointers and the tutorial's targets have to be fetched again, or they would point at buttons
    // that no longer exist.
    EXPECT_EQ(shop->designLeftButton, dynamic_cast<EyeButton*>(shop->designPanel->FindItem("left")));
    EXPECT_EQ(shop->tutorialTargets.at("StartGame"), shop->shopPanelRight->FindItem("StartGame"))
        << "the tutorial points at the new panel's button";
    EXPECT_FALSE(shop->shopPanelLeft->FindItem("Back")->IsVisible()) << "the shop's page shows Design";

    folder.remove("Shop_Settings.xml");
    // The address is kept to show that the very same panel object survives, not an equal one built
    // again from old values.
    SlidingPanel* kept = shop->shopPanel.get();
    GlobalLogCapture log;
    key(']');
    EXPECT_EQ(shop->shopPanel.get(), kept);
    EXPECT_NE(log.logged().find("the panels stay as they were"), std::string::npos) << log.logged();
}

// ---- the fast-finish

class ShopFastFinish : public ShopDevKeys
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because it starts the game state that is changed here. The
        // level's values are then saved, so that there is a file on disk for the finish to keep as
        // its snapshot.
        ShopDevKeys::SetUp();
        game.info.setLocalString("LevelName", "Barn");
        game.info.setLocalInt("AbsoluteLevelNumber", 4);
        game.info.setLocalInt("LevelNumber", 2);
        game.info.Save();
        hall->record.clear();
    }
    static std::string levelsAsked()
    {
        // Reads the log that GetISpyParameters writes and empties it, so each call tells just what
        // was asked since the last one. One request for level 4 reads "4;".
        const std::string asked = LuaGlobal<std::string>("levelsAsked");
        Core::DoString("levelsAsked = ''");
        return asked;
    }
};

TEST_F(ShopFastFinish, TheLevelPaysItsPerfectMoneyAndCountsByItsKind)
{
    struct Case
    {
        const char* iSpyMode;
        const char* collector;
        int levelNumber;
        int absolute;
        const char* line;
    };
    // Each round starts from level 2, absolute level 4. A normal level raises both, to 3 and 5; a
    // siluet level raises only the absolute one; a collector level raises neither and is named
    // "Collector" in the line whatever its mode. The money is 395 each time, so 100 becomes 495.
    const Case cases[] = {
        {"normal", "", 3, 5, "Type:normal  LevelN:5  Location:Barn  Money:395"},
        {"siluet", "", 2, 5, "Type:siluet  LevelN:5  Location:Barn  Money:395"},
        {"group", "PogrebDop", 2, 4, "Type:Collector  LevelN:4  Location:Barn  Money:395"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iSpyMode);
        game.info.setLocalString("ISpyMode", c.iSpyMode);
        game.info.setLocalString("CollectorLevel", c.collector);
        // All of this is set again in each round because the finish changes it: without it the
        // second round would start from level 3 and 495 coins.
        game.info.setLocalInt("AbsoluteLevelNumber", 4);
        game.info.setLocalInt("LevelNumber", 2);
        game.info.setLocalInt("LevelsAfterCollector", 1);
        game.info.setLocalBool("FastFinishLevel", true);
        game.info.setLocalBool("AfterISpy", false);
        giveMoney(100);
        shop->devLines.clear();
        key('f');
        EXPECT_EQ(levelsAsked(), "4;") << "the parameters of the level before it counts";
        EXPECT_EQ(shop->moneyCounter.GetMoney(), 495);
        EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", 0), 395);
        EXPECT_EQ(game.info.getLocalInt("LevelNumber", 0), c.levelNumber);
        EXPECT_EQ(game.info.getLocalInt("AbsoluteLevelNumber", 0), c.absolute);
        EXPECT_EQ(game.info.getLocalString("CollectorLevel", "-"), "");
        EXPECT_EQ(game.info.getLocalInt("LevelsAfterCollector", 0), 2);
        EXPECT_FALSE(game.info.getLocalBool("FastFinishLevel", true));
        EXPECT_TRUE(game.info.getLocalBool("AfterISpy", false));
        EXPECT_EQ(shop->devLines, Strings{c.line});
    }
    // Three levels were finished but only the normal one counts here, which takes the iteration
    // from 2 to 3. The snapshots, on the other hand, grow by one with every finish, whatever the
    // kind.
    EXPECT_EQ(game.info.GetIterLevels().at(0), 3) << "the normal level counted in its iteration";
    EXPECT_EQ(game.info.GetCostLevel("Barn"), 1);
    EXPECT_EQ(shop->devSnapshots.size(), 3u);
}

TEST_F(ShopFastFinish, AFieldMissingOrNotANumberIsLoggedAndReadsAsZero)
{
    GlobalLogCapture log;
    // Without the hint price the 5 x 11 = 55 is lost, and with a word for the coin count the 3 x 4
    // = 12 as well. What remains of the 395 is 300 + 28 = 328.
    Core::DoString("parametersTable.Money_Hint = nil; parametersTable.countCoins = 'three'");
    key('f');
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 300 + 28);
    EXPECT_NE(log.logged().find("has no number \"Money_Hint\": it reads as 0"), std::string::npos) << log.logged();
    EXPECT_NE(log.logged().find("has no number \"countCoins\""), std::string::npos);

    // A set of the script's own is read by name the same way.
    Core::DoString("parametersTable = VariableSet(); parametersTable:setInt('Money_Base', 10);"
                   "parametersTable:setInt('customerAtLevel', 2); parametersTable:setString('Money_Hint', 'x')");
    key('f');
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 20);

    // No parameters at all: no money, and the line says none.
    Core::DoString("parametersTable = nil");
    shop->devLines.clear();
    key('f');
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 0);
    ASSERT_EQ(shop->devLines.size(), 1u);
    EXPECT_EQ(shop->devLines[0].find("Money"), std::string::npos) << shop->devLines[0];
}

TEST_F(ShopFastFinish, TheStoryAfterTheLevelGoesToTheShopUnlessThereIsNone)
{
    // The script answers "No Story" at first, and that name must not reach the hall. When there is
    // a story its message comes before "SaveHall".
    key('f');
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/102", "SaveHall"})) << "no story; the save tells the hall";
    hall->record.clear();
    Core::DoString("hallStory = 'TheFarmersStory'");
    key('f');
    EXPECT_EQ(hall->record.messages, (Strings{"KeyPress/102", "TheFarmersStory", "SaveHall"}))
        << "a name the shop does not know goes on to the hall";
}

TEST_F(ShopFastFinish, FourFinishesKeepTheLastThreeLines)
{
    // The absolute level starts at 4, so the four finishes are numbers 5 to 8. The line for 5 is
    // the oldest and is dropped, while the others keep their order.
    for (int i = 0; i < 4; ++i)
        key('f');
    EXPECT_EQ(shop->devLines, (Strings{"Type:normal  LevelN:6  Location:Barn  Money:395",
                                       "Type:normal  LevelN:7  Location:Barn  Money:395",
                                       "Type:normal  LevelN:8  Location:Barn  Money:395"}));
}

TEST_F(ShopFastFinish, ShiftFRestoresTheSavedStateExactlyAndAnEmptyStackDoesNothing)
{
    const std::string before = ReadBytes(GameInfo::SaveFilePath());
    // An unreadable file would read as empty both times and the comparison at the end would prove
    // nothing, so the test stops here if there is no save.
    ASSERT_FALSE(before.empty());
    key('f');
    ASSERT_NE(ReadBytes(GameInfo::SaveFilePath()), before) << "the finish was saved";
    ASSERT_EQ(game.info.getLocalInt("Cash", 0), 495);
    hall->record.clear();

    // The undo takes the snapshot that the finish kept before changing anything. It writes the
    // file back, reads the state from it and sets the shop up again, so the file, the game's
    // values and the counter are checked separately.
    Core::inputState.SetKeyDown(16, true);
    key('F');
    EXPECT_EQ(ReadBytes(GameInfo::SaveFilePath()), before) << "byte for byte";
    EXPECT_EQ(game.info.getLocalInt("AbsoluteLevelNumber", 0), 4) << "the state read back";
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 100);
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 100) << "the shop set up again";
    EXPECT_TRUE(shop->devSnapshots.empty());
    EXPECT_EQ(shop->devLines.back(), "Revert");
    EXPECT_FALSE(Core::inputState.IsKeyDown(16));
    EXPECT_TRUE(hall->record.got("KeyPress/121"));
    EXPECT_EQ(hall->record.messages.back(), "ToAllClearAction");

    hall->record.clear();
    Core::inputState.SetKeyDown(16, true);
    // The small f is used on purpose: with Shift held it is still an undo and not another finish,
    // which is why the save remains as it was.
    key('f');
    EXPECT_TRUE(Core::inputState.IsKeyDown(16)) << "nothing to undo: Shift stays held";
    EXPECT_EQ(shop->devLines.back(), "Revert");
    EXPECT_EQ(ReadBytes(GameInfo::SaveFilePath()), before);
}

TEST_F(ShopFastFinish, WithoutAReadableSaveTheFinishStillRunsButKeepsNothingToUndo)
{
    // Removes the save written in SetUp, so there is nothing to keep a copy of. The finish must go
    // on all the same and write a new file.
    std::filesystem::remove(GameInfo::SaveFilePath());
    GlobalLogCapture log;
    key('f');
    EXPECT_TRUE(shop->devSnapshots.empty());
    EXPECT_NE(log.logged().find("this fast-finish cannot be undone"), std::string::npos) << log.logged();
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", 0), 395);
    EXPECT_TRUE(std::filesystem::exists(GameInfo::SaveFilePath())) << "saved as usual";
}

TEST_F(ShopFastFinish, AnUndoThatCannotWriteTheSaveKeepsTheStateAndTheSnapshot)
{
    // The finish has to come first, while the path is still a normal file, so that one snapshot
    // exists. After the undo fails, the level stays at 5 and the snapshot is still there for
    // another try.
    key('f');
    // A folder where the save should be: nothing can be renamed over it.
    std::filesystem::remove(GameInfo::SaveFilePath());
    std::filesystem::create_directory(GameInfo::SaveFilePath());
    GlobalLogCapture log;
    Core::inputState.SetKeyDown(16, true);
    key('F');
    EXPECT_NE(log.logged().find("the fast-finish stays"), std::string::npos) << log.logged();
    EXPECT_EQ(shop->devSnapshots.size(), 1u);
    EXPECT_EQ(game.info.getLocalInt("AbsoluteLevelNumber", 0), 5);
    EXPECT_NE(shop->devLines.back(), "Revert");
    // Takes the empty folder away again so that a later save can use the path.
    std::filesystem::remove(GameInfo::SaveFilePath());
}

// ---- the vevez level names

TEST_F(ShopDevKeys, AVevezLevelNameWithASeparatorOrTwoDotsIsRefused)
{
    // Each name is tried by both ways in: the start message and the name kept in the saved state.
    for (const char* name : {"../Nails", "a/b", "a\\b", ".."}) {
        SCOPED_TRACE(name);
        // The capture is made anew for each name, so a refusal logged for an earlier name can't
        // satisfy the check for this one.
        GlobalLogCapture log;
        hall->record.clear();
        // Needs setting in every round, because the second half of the round leaves the shop in
        // the main menu.
        shop->mode = ModeShop;
        Message start("StartVevezISpy");
        start.getVariables().setString("nameHistory", name);
        start.getVariables().setString("layer", "Hall");
        shop->AcceptMessage(start);
        EXPECT_EQ(shop->mode, ModeShop);
        EXPECT_TRUE(hall->record.messages.empty());
        EXPECT_NE(log.logged().find("holds a separator or \"..\": it is refused"), std::string::npos);

        // The second way in: "InitShop" looks at the saved name. The previous mode is set to the
        // shop beforehand, and a level started from that name would have changed it.
        game.info.setLocalString("VevezISpy", name);
        shop->mode = ModeMainMenu;
        shop->previousMode = ModeShop;
        send("InitShop");
        EXPECT_EQ(shop->previousMode, ModeShop) << "the saved name starts no level";
    }
}

} // namespace
