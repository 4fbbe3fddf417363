// The vevez game's controller inside a shop that records what it is sent,
// with a recording hall in the layer registry: the counter text through a
// level, the "Nails" quake and its late dialog, the wrong-click tutorial,
// the hammer cursor of "Nails", the dialogs around a level and the end of a
// level and of the game, and counts from scripts and data that make no
// sense.
#include <gtest/gtest.h>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "People/MessageValues.h"
#include "Shop/ShopFlowSupport.h"
#include "Support/TestTexts.h"
#include "Support/WorkingFolder.h"
#include "VevezTestSupport.h"

namespace {

// The shop as the controller sees it: it keeps what it is sent and answers
// its queries from the record, and hands the game the two messages the real
// shop hands it back in the vevez mode (its dialog's end, the panel's
// coming in).
class RecordingShop : public Shop
{
public:
    explicit RecordingShop(const Core::XmlNode* element) : Shop("Shop", element) {}
    // Recorded first, so a message the controller sends in reply stands after the one that caused
    // it. The base class is not called, so nothing else of the shop reacts. The controller is
    // entered again here while it may still be sending, just as with the real shop.
    void AcceptMessage(const Message& m) override
    {
        record.record(m);
        if (m.is("OnKillDialog") || m.is("VevezISpyPanelIn"))
            vevez.AcceptMessage(m);
    }
    // Counts queries of every name; the tests use it to see how often the controller asks for a
    // hint position.
    Message QueryState(const Message& query) override
    {
        ++asked;
        return record.answer(query);
    }

    SceneRecord record;
    int asked = 0;
};

// The text's place is relative to the panel: x 300 plus 250 puts the counter at 550, which is
// where found items are sent.
const char* const kSettings = "<VevezISpy><settings x='300' y='0' texture='#VevezTestPanel' font='VevezTestFont'>"
                              "<text textId='tFind' x='250' y='34' width='430'/><end_text x='250' y='34'/>"
                              "</settings></VevezISpy>";

// Each level's own dialog, and one for after a level.
const char* const kDialogs = "<DialogsFile>"
                             "<Dialogs Name='Leafs'><Phrase nameWindow='DialogLeft' textId='tOne'/></Dialogs>"
                             "<Dialogs Name='Nails'><Phrase nameWindow='DialogLeft' textId='tOne'/></Dialogs>"
                             "<Dialogs Name='Bee'><Phrase nameWindow='DialogLeft' textId='tOne'/></Dialogs>"
                             "<Dialogs Name='Paint'><Phrase nameWindow='DialogLeft' textId='tOne'/></Dialogs>"
                             "<Dialogs Name='LeafsDone'><Phrase nameWindow='DialogLeft' textId='tOne'/></Dialogs>"
                             "</DialogsFile>";

// The controller under test is the one inside the shop, reached through game(). Shop and hall are
// raw pointers handed over to layers in the GUI manager, so the fixture does not delete them
// itself. Messages a test sends go straight to the controller and do not show up in the shop's
// record; what is recorded there came from the controller.
class VevezISpyTest : public VevezTest
{
protected:
    static void SetUpTestSuite()
    {
        VevezTest::SetUpTestSuite();
        RegisterBlockFont("VevezTestFont", 200);
        LoadTexts({{"tFind", "", "Find"},
                   {"tOne", "", "one leaf"},
                   {"tTwo", "", "two leaves"},
                   {"tThree", "", "three leaves"},
                   {"tLast", "", "The last leaf!"},
                   {"tLast2", "", "The last spot!"},
                   {"tEnd", "", "All done!"}});
    }
    void SetUp() override
    {
        // The base fixture comes first, then the files, then the shop: the settings have been read
        // by the end of the set-up, so they must be in the folder before the shop is made.
        VevezTest::SetUp();
        folder.write("SlotIcons.xml", CatalogueXml(20));
        folder.write("Shop_Settings.xml", SettingsXml(SettingsElements()));
        folder.write("VevezISpy_Settings.xml", kSettings);
        folder.write("DialogWindowBeforeISpy.xml", kDialogs);
        // Stands in for the script function that leads to the hall and counts its calls in a
        // global, which the tests read back.
        Core::DoString("wentToHall = 0\nfunction GoToHallRightNow() wentToHall = wentToHall + 1 end");
        XmlText element("<Shop name='Shop'><position x='0' y='0'/></Shop>");
        shop = new RecordingShop(element.root());
        hall = new RecordingHall;
        // Each widget gets a layer of its own name, which is how showHall finds the hall's.
        // Registering a layer does not put it on the screen, and the quake test depends on that
        // difference.
        for (GUI::Widget* widget : std::initializer_list<GUI::Widget*>{shop, hall}) {
            Layer* layer = new Layer(widget->name);
            layer->addWidget(widget);
            Core::guiManager.addLayer(layer);
        }
        // The text for a count of n is entry n - 1, so 3 picks tThree. The list is passed by
        // pointer and is therefore a member that lasts as long as the test.
        names = {VevezNameText("tOne"), VevezNameText("tTwo"), VevezNameText("tThree")};
        game().SetNameTexts(&names);
        game().SetLastTexts("tLast", "tLast2");
        game().SetEndText("tEnd");
        // Reading the calls also empties the log, so a test sees just the calls it caused itself.
        logicCalls();
    }
    void TearDown() override
    {
        // The screen lets go of its layers before the manager drops them.
        Core::screen.Clear();
        Core::guiManager.clear();
        VevezTest::TearDown();
    }

    VevezISpy& game() { return shop->vevez; }
    void send(const std::string& name, const std::string& data = "") { game().AcceptMessage(Message(name, data)); }
    void init(const std::string& level, int count)
    {
        Message init("Init", level);
        init.getVariables().setInt("count_item", count);
        game().AcceptMessage(init);
    }
    void run(float seconds, float dt = 0.05f)
    {
        // The small margin absorbs rounding in the sum: 0.1 seconds in steps of 0.05 should be two
        // updates, not a third because the sum fell a hair short.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            game().Update(dt);
    }
    // A level started and its dialog played out: the panel in, the count
    // laid out, the clicks counting.
    void playLevel(const std::string& level, int count)
    {
        // The failed assertions in here leave this helper but not the test that called it. It
        // suits levels whose dialog starts right after Init and is in the dialog file, so neither
        // Nails nor Moles can be started with it.
        init(level, count);
        run(0.1f);
        ASSERT_TRUE(game().dialogPlayer.IsActive()) << "the level's own dialog";
        game().dialogPlayer.Stop();
        // Long enough for the stopped dialog to end and for the panel, which needs a third of a
        // second, to come in.
        run(2.0f);
        ASSERT_FALSE(game().dialogPlayer.IsActive());
        ASSERT_EQ(game().panelState, VevezISpy::PanelIn);
        send("SetCount", std::to_string(count));
        logicCalls();
        // Clearing drops the recorded messages but keeps the prepared answers, so a test may set
        // an answer before it starts the level.
        shop->record.clear();
        hall->record.clear();
    }
    std::string counter() { return game().text.getText(); }
    void showHall() { Core::screen.pushLayer("Hall"); }

    WorkingFolder folder;
    RecordingShop* shop = nullptr;
    RecordingHall* hall = nullptr;
    std::vector<VevezNameText> names;
};

// The panel travels between -150 and 0. After 0.2 seconds it is on its way, and after 0.35 it has
// passed the third of a second and stands exactly at 0, without overshooting.
TEST_F(VevezISpyTest, TheSettingsPlaceThePanelAndItsTextAndItSlidesInAThirdOfASecond)
{
    EXPECT_FLOAT_EQ(game().panelPos.x, 300.0f);
    EXPECT_EQ(game().textPos, IPoint(250, 34));
    EXPECT_EQ(game().font, "VevezTestFont");
    EXPECT_EQ(game().width, "430");
    EXPECT_NE(game().panelTexture, nullptr);

    init("Leafs", 3);
    EXPECT_FLOAT_EQ(game().panelY, -150.0f);
    EXPECT_EQ(logicCalls(), "Init/Leafs/0;");
    EXPECT_FLOAT_EQ(VevezISpy::flyTarget.x, 550.0f) << "found items fly to the counter's text";
    EXPECT_FLOAT_EQ(VevezISpy::flyTarget.y, 34.0f);
    send("VevezISpyPanelIn");
    run(0.2f);
    EXPECT_GT(game().panelY, -150.0f);
    EXPECT_LT(game().panelY, 0.0f);
    run(0.15f);
    EXPECT_FLOAT_EQ(game().panelY, 0.0f);

    // Sending the panel out reports the end of the level at once, with its name, and then forgets
    // the name. That is why the second report, once the panel is gone, is a plain one.
    send("VevezISpyPanelOut");
    const std::vector<Message> finished = shop->record.named("FinishVevezISpy");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(MessageValues::String(finished[0], "game"), "Leafs");
    EXPECT_EQ(game().GetLevelName(), "");
    run(0.4f);
    EXPECT_FLOAT_EQ(game().panelY, -150.0f);
    EXPECT_EQ(shop->record.named("FinishVevezISpy").size(), 2u) << "a plain one once it has left";
}

// The count goes 3, 2, 1, back to 2, then 1 and 0. At 1 and 0 the last and end texts take the
// place of the name texts, and going back up restores them.
TEST_F(VevezISpyTest, TheCounterNamesWhatIsLeftThenSaysTheLastAndTheEndTexts)
{
    playLevel("Leafs", 3);
    EXPECT_EQ(counter(), "Find 3 three leaves");
    send("DecrementItems");
    EXPECT_EQ(counter(), "Find 2 two leaves");
    send("DecrementItems");
    EXPECT_EQ(counter(), "The last leaf!");
    send("IncrementItems");
    EXPECT_EQ(counter(), "Find 2 two leaves");
    send("DecrementItems");
    send("DecrementItems");
    EXPECT_EQ(counter(), "All done!");
    // OnFindItem carries the count after the find, which is why 1 appears twice; the increment
    // between them makes no call.
    EXPECT_EQ(logicCalls(), "OnFindItem//2;OnFindItem//1;OnFindItem//1;OnFindItem//0;");
}

// Five has no entry in a list of three, so the end text stands in and the mismatch is logged. Two
// finds later the count is 3, the list reaches it, and the counter reads normally again.
TEST_F(VevezISpyTest, ACountBeyondTheLevelsNameTextsShowsTheEndText)
{
    playLevel("Leafs", 5);
    EXPECT_EQ(counter(), "All done!");
    EXPECT_NE(log.logged().find("3 counter texts for a count of 5"), std::string::npos);
    send("DecrementItems");
    send("DecrementItems");
    EXPECT_EQ(counter(), "Find 3 three leaves");
}

// PaintQuest starts the second stage inside the running level: it renames the level to Paint2,
// takes a new count and switches to the second list and the second last-item text.
TEST_F(VevezISpyTest, InPaintTheLastItemOfEachStageHasItsOwnText)
{
    std::vector<VevezNameText> second = {VevezNameText("tOne"), VevezNameText("tTwo")};
    game().SetNameTextLists(&names, &second);
    playLevel("Paint", 2);
    send("DecrementItems");
    EXPECT_EQ(counter(), "The last leaf!");
    send("DecrementItems");

    Message stage("PaintQuest");
    stage.getVariables().setInt("count_items", 2);
    game().AcceptMessage(stage);
    EXPECT_EQ(game().GetLevelName(), "Paint2");
    EXPECT_EQ(counter(), "Find 2 two leaves");
    send("DecrementItems");
    EXPECT_EQ(counter(), "The last spot!");
}

TEST_F(VevezISpyTest, NailsShakesTheHallOnceItShowsAndPlaysItsDialog22SecondsLater)
{
    init("Nails", 4);
    // Thirty seconds are more than the dialog's delay of 22, so this shows that the delay does not
    // start before the hall is on the screen.
    run(30.0f);
    EXPECT_FALSE(hall->record.got("EarthQuake")) << "the hall is not on the screen";
    EXPECT_FALSE(game().dialogPlayer.IsActive());

    showHall();
    run(0.05f);
    EXPECT_EQ(hall->record.named("EarthQuake").size(), 1u);
    // With the 0.05 before it this makes 21.95 seconds, just short of 22; the next 0.25 goes past
    // it.
    run(21.9f);
    EXPECT_FALSE(game().dialogPlayer.IsActive());
    EXPECT_FALSE(VevezISpy::dialogShown);
    run(0.25f);
    EXPECT_EQ(game().dialogPlayer.CurrentName(), "Nails");
    EXPECT_TRUE(VevezISpy::dialogShown);
    EXPECT_EQ(hall->record.named("EarthQuake").size(), 1u);
}

// The fifth wrong click in a row makes the controller ask the shop for a hint position, and the
// answer decides whether the tutorial is offered. An Empty answer starts the row of clicks again,
// so ten clicks ask twice.
TEST_F(VevezISpyTest, FiveWrongClicksInARowOfferTheButterflyTutorialWhenThereIsSomethingToHint)
{
    const struct
    {
        const char* what;
        const char* answer;
        int clicks;
        bool findAfterFour;
        int asked;
        bool tutorial;
    } cases[] = {
        {"five in a row", "NotEmpty", 5, false, 1, true},
        {"four, then a find, then four", "NotEmpty", 8, true, 0, false},
        {"nothing left to hint", "Empty", 5, false, 1, false},
        {"nothing left, five more ask again", "Empty", 10, false, 2, false},
        {"the tutorial runs: no more asking", "NotEmpty", 9, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the level starts, so the expected numbers also require that starting a level
        // asks nothing.
        shop->asked = 0;
        shop->record.answers["GetHintPosition"] = Message(c.answer);
        playLevel("Leafs", 3);
        for (int i = 0; i < c.clicks; ++i) {
            if (c.findAfterFour && i == 4) {
                // The pair registers a find yet leaves the count at 3, so eight clicks fall into
                // two rows of four and neither reaches five.
                send("IncrementItems");
                send("DecrementItems");
            }
            send("WrongClick");
        }
        EXPECT_EQ(shop->asked, c.asked);
        EXPECT_EQ(shop->record.got("StartTutorialAboutButterfly"), c.tutorial);
    }
}

// Each case breaks one condition after the level has been brought to where clicks count. The click
// counter itself must stay at 0, so clicks made in such a state can't add up and set off the
// tutorial later.
TEST_F(VevezISpyTest, WrongClicksCountOnlyWhileThePanelIsInNoDialogRunsAndTheJarIsNew)
{
    shop->record.answers["GetHintPosition"] = Message("NotEmpty");
    const struct
    {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"the panel is out", [this] { send("Out"); }},
        {"nothing is left", [this] { send("SetCount", "0"); }},
        {"the jar has been used", [] { gameInfo->ShowHint("TrainQuestDialog20"); }},
        {"a dialog runs", [this] { game().dialogPlayer.Start("LeafsDone", "", 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hint shown by one case stays in the global game info and would keep the next case
        // from counting clicks for the wrong reason.
        gameInfo->HintClear("TrainQuestDialog20");
        playLevel("Leafs", 3);
        shop->asked = 0;
        c.arrange();
        for (int i = 0; i < 5; ++i)
            send("WrongClick");
        EXPECT_EQ(game().wrongClicks, 0);
        EXPECT_EQ(shop->asked, 0);
    }
}

TEST_F(VevezISpyTest, InNailsTheHammerComesWithThePanelAndGoesWithTheMenu)
{
    // The wait gives the cursor time to change after the message.
    const auto cursorAfter = [this](const char* message) {
        send(message);
        run(0.6f);
        return game().jar.cursorMode;
    };
    playLevel("Leafs", 3);
    EXPECT_EQ(cursorAfter("VevezISpyPanelIn"), VevezQuestBanka::CursorNormal) << "only Nails has the hammer";

    // Started without playLevel, because the dialog of Nails comes 22 seconds after the hall shows
    // and the helper expects it within 0.1. The steps below take about three seconds, so the
    // dialog does not get in their way.
    init("Nails", 3);
    showHall();
    // The steps build on one another: each starts from the panel and cursor the one before it
    // left.
    const struct
    {
        const char* message;
        int cursor;
    } steps[] = {{"VevezISpyPanelIn", VevezQuestBanka::CursorHammer},
                 {"MenuPressed", VevezQuestBanka::CursorNormal},
                 {"ResumePressed", VevezQuestBanka::CursorHammer},
                 {"Out", VevezQuestBanka::CursorNormal}};
    for (const auto& step : steps)
        EXPECT_EQ(cursorAfter(step.message), step.cursor) << step.message;

    // What the jar itself takes comes through the controller.
    game().AcceptMessage(Message("SetCursorType", "hammer"));
    run(0.6f);
    EXPECT_EQ(game().jar.cursorMode, VevezQuestBanka::CursorHammer);
}

// Paint is ended in its second stage, when the level is called Paint2, yet Paint is what gets
// marked as played. The hall hears of the finished painting in that case alone.
TEST_F(VevezISpyTest, TheEndOfALevelMarksItPlayedAndTurnsAwayAButterflyOnItsWay)
{
    std::vector<VevezNameText> second = {VevezNameText("tOne")};
    game().SetNameTextLists(&names, &second);
    const struct
    {
        const char* level;
        bool secondStage;
        bool paintDone;
    } cases[] = {{"Leafs", false, false}, {"Paint", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        playLevel(c.level, 1);
        if (c.secondStage) {
            Message stage("PaintQuest");
            stage.getVariables().setInt("count_items", 1);
            game().AcceptMessage(stage);
        }
        VevezButterfly& butterfly = game().jar.butterfly;
        butterfly.FlyOut();
        // Brings the butterfly to its way home, the state in which the end of the level has to
        // turn it round.
        run(1.3f);
        ASSERT_EQ(butterfly.GetState(), VevezButterfly::FlyingHome);
        // Throws away the calls from starting the level and its stage, so OnEmptyItems is the one
        // left to compare.
        logicCalls();
        send("OnEmptyItems");
        EXPECT_TRUE(game().itemsEmpty);
        EXPECT_EQ(butterfly.GetState(), VevezButterfly::FlyingAway);
        EXPECT_TRUE(gameInfo->GameShowed(c.level)) << "a second stage counts as its first";
        EXPECT_FALSE(gameInfo->GameShowed("Paint2"));
        EXPECT_EQ(hall->record.got("FinishPaintQuest"), c.paintDone);
        EXPECT_EQ(logicCalls(), "OnEmptyItems//0;");
    }
}

// With a dialog set for afterwards, the win starts it and the finish waits until it has ended.
// With none, the finish is reported within the win message itself, with no update in between.
TEST_F(VevezISpyTest, AWonLevelPlaysItsAfterDialogThenThePanelLeaves)
{
    const struct
    {
        const char* level;
        const char* after;
        bool gotoHall;
        bool hive;
    } cases[] = {{"Bee", "", false, true}, {"Leafs", "LeafsDone", true, false}, {"Leafs", "", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + "/" + c.after);
        // The script's counter and the controller's flag both outlast a level, so each case starts
        // by resetting them.
        Core::DoString("wentToHall = 0");
        game().gotoHall = false;
        playLevel(c.level, 1);
        send("SetDialog", c.after);
        send("DecrementItems");
        send("OnEmptyItems");
        Message win("VevezISpyWin");
        win.getVariables().setBool("GotoHall", c.gotoHall);
        game().AcceptMessage(win);
        if (*c.after) {
            EXPECT_EQ(game().dialogPlayer.CurrentName(), c.after);
            EXPECT_TRUE(VevezISpy::dialogShown);
            // While the dialog plays the shop must not hear of the finish yet, or the level would
            // be closed under it.
            EXPECT_EQ(game().panelState, VevezISpy::PanelOut);
            EXPECT_FALSE(shop->record.got("FinishVevezISpy"));
            game().dialogPlayer.Stop();
            run(2.0f);
            EXPECT_FALSE(VevezISpy::dialogShown);
        }
        const std::vector<Message> finished = shop->record.named("FinishVevezISpy");
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(MessageValues::String(finished[0], "game"), c.level);
        EXPECT_EQ(game().panelState, VevezISpy::PanelLeaving);
        EXPECT_EQ(shop->record.got("HiveQuestEnd"), c.hive);
        EXPECT_EQ(LuaGlobal<int>("wentToHall"), c.gotoHall ? 1 : 0);
    }
}

// The dialog file has neither Moles nor MolesDone. In both places the controller must go on as if
// the dialog had ended, or the level would neither start nor finish.
TEST_F(VevezISpyTest, ADialogMissingFromTheFileIsLoggedAndTheGameGoesOnWithoutIt)
{
    // Before: the panel comes in as if the dialog had ended.
    init("Moles", 2);
    run(0.1f);
    EXPECT_FALSE(VevezISpy::dialogShown);
    EXPECT_EQ(game().panelState, VevezISpy::PanelIn);
    EXPECT_EQ(logicCalls(), "Init/Moles/0;OnKillDialog//0;");
    EXPECT_NE(log.logged().find("Moles"), std::string::npos);

    // After: the level ends as if it had been played.
    send("SetDialog", "MolesDone");
    send("OnEmptyItems");
    send("VevezISpyWin");
    EXPECT_FALSE(VevezISpy::dialogShown);
    EXPECT_NE(log.logged().find("MolesDone"), std::string::npos);
    EXPECT_EQ(shop->record.named("FinishVevezISpy").size(), 1u);
}

// A count that is missing, negative or not a number leaves the old one in place. The five cases
// and the Init with -4 below make the six log lines expected at the end.
TEST_F(VevezISpyTest, CountsThatAreNoCountsAreLoggedAndKeepTheCount)
{
    playLevel("Leafs", 3);
    const struct
    {
        const char* what;
        Message message;
    } cases[] = {
        {"SetCount with words", Message("SetCount", "many")},
        {"SetCount below zero", Message("SetCount", "-2")},
        {"SetCount empty", Message("SetCount", "")},
        {"Init without a count", Message("Init", "Leafs")},
        {"PaintQuest without a count", Message("PaintQuest")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set directly, so a case that wrongly changed the count does not spoil the ones after it.
        game().count = 3;
        game().AcceptMessage(c.message);
        EXPECT_EQ(game().GetCount(), 3);
    }
    Message negative("Init", "Leafs");
    negative.getVariables().setInt("count_item", -4);
    game().AcceptMessage(negative);
    EXPECT_EQ(game().GetCount(), 3);
    EXPECT_GE(GlobalLogCapture::count(log.logged(), "the count stays 3"), 6u);
}

} // namespace
