// The level widget's game modes and level tutorials: what "init level"
// queues by the player's progress, the level and its mode, what finishing
// or leaving a level of a mode records, and the prompts for an idle player.
#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "GUI/TText.h"
#include "ISpy/ISpyWidget.h"
#include "ISpyTestSupport.h"
#include "ItemTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// Keeps what the widget sends itself, and handles it as the widget does.
class PromptedWidget : public ISpyWidget
{
public:
    PromptedWidget() : ISpyWidget("ISpyField") {}
    void AcceptMessage(const Message& message) override
    {
        // Recorded before it is handled, so messages that the handling causes come after their
        // cause in the list.
        received.push_back(message);
        ISpyWidget::AcceptMessage(message);
    }
    std::vector<Message> received;
};

// Fixture that calls the widget's tutorial methods directly, without running a level. Its inputs
// are the progress, the mode and the shown hints in gameInfo, plus the global LevelState. The
// results are read from the widget's tutorial queue, its flags, and the prompts it sent itself.
class LevelModes : public ISpyTest
{
protected:
    void SetUp() override
    {
        std::string steps;
        // Each step needs only a name here, as the tests compare names. The file is written before
        // the widget is created, so the steps are there whenever the widget loads them.
        for (const char* name :
             {"TrainISpyHello1", "TrainISpyHelloTime", "TrainISpyHello2", "TrainISpyHello3", "TrainISpyPhoto1",
              "TrainISpyPhoto2", "TrainISpyTermo1", "TrainISpyTermo2", "TrainISpySiluet1", "TrainISpySiluet2",
              "TrainISpyWordmix1", "TrainISpyWordmix2", "TrainISpyMistery1", "TrainISpyMistery2", "TrainISpyGroup1",
              "TrainISpyGroup2", "TrainISpyHint2", "TrainISpyHint3"})
            steps += std::string("<tutorial_info name='") + name + "'/>";
        write("Tutorial_HO.xml", "<Tutorial><tutorials>" + steps + "</tutorials></Tutorial>");
        widget = std::make_unique<PromptedWidget>();
        // LevelState is a global that outlives the widget, so it is put back to Idle both before
        // and after each test.
        LevelState = LevelState::Idle;
    }
    void TearDown() override
    {
        widget.reset();
        LevelState = LevelState::Idle;
    }

    // "init level" for the level after n completed levels.
    Names initLevel(const std::string& levelId, int completed)
    {
        // InitLevel takes no arguments: the level comes from the widget and the progress from
        // gameInfo, so both must be set before the call.
        widget->levelId = levelId;
        gameInfo->setLocalInt("AbsoluteLevelNumber", completed);
        widget->InitLevel();
        return widget->tutorial.QueuedNames();
    }
    // Picks the "ShowTutorial" messages out of the received ones and gives their step names in the
    // order they came.
    Names prompts() const
    {
        Names names;
        for (const Message& m : widget->received)
            if (m.is("ShowTutorial"))
                names.push_back(m.getData());
        return names;
    }
    void idleFor(float seconds, float dt = 0.1f)
    {
        // Half a step of slack keeps rounding in the summed floats from adding or losing a call:
        // 9.9 s at 0.1 s makes 99 calls.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            widget->PromptIdleHintTutorials(dt);
    }

    std::unique_ptr<PromptedWidget> widget;
};

// One row of the table: the level, the number completed, the collector level and the mode go in,
// along with the hints already shown. Out come the names queued, in order, and the two pending
// flags that hold the customers back.
struct InitCase
{
    const char* what;
    std::string levelId;
    int completed;
    std::string collector;
    std::string mode;
    Names shown;
    Names queued;
    bool hello;
    bool termo;
};

TEST_F(LevelModes, InitLevelQueuesTheFirstLevelsAndTheModesTutorialsTheTableGives)
{
    const Names hello = {"TrainISpyHello1", "TrainISpyHelloTime", "TrainISpyHello2", "TrainISpyHello3"};
    // What the table gives for the progress comes first and the mode's own tutorial after it, so
    // "group" on the very first level queues five steps.
    Names helloAndGroup = hello;
    helloAndGroup.push_back("TrainISpyGroup1");
    const std::vector<InitCase> cases = {
        {"the greeting on the first level", "FirePlace2", 0, "", "normal", {}, hello, true, false},
        {"a first level elsewhere: the table stops, the mode's tutorial still comes",
         "Kitchen1_1", 0, "", "siluet", {}, {"TrainISpySiluet1"}, false, false},
        {"the greeting and a mode together", "FirePlace2", 0, "", "group", {}, helloAndGroup, true, false},
        {"the greeting once only", "FirePlace2", 0, "", "normal", {"TrainISpyHello1"}, {}, false, false},
        {"the photo at three levels", "Kitchen1_1", 3, "", "normal", {}, {"TrainISpyPhoto1", "TrainISpyPhoto2"},
         false, false},
        {"no photo while a collector level waits", "Kitchen1_1", 3, "Barn", "normal", {}, {}, false, false},
        {"the thermometer at six", "TreeHouse1_1", 6, "", "normal", {}, {"TrainISpyTermo1", "TrainISpyTermo2"},
         false, true},
        {"the thermometer skipped for good after either step",
         "TreeHouse1_1", 6, "", "normal", {"TrainISpyTermo2"}, {}, false, false},
        {"the second of the mode's pair", "Barn", 9, "", "wordMix", {"TrainISpyWordmix1"}, {"TrainISpyWordmix2"},
         false, false},
        {"a mode whose pair was shown", "Barn", 9, "", "mistery", {"TrainISpyMistery1", "TrainISpyMistery2"}, {},
         false, false},
        {"a mode outside the table", "Barn", 9, "", "backwards", {}, {}, false, false},
    };
    for (const InitCase& c : cases) {
        // gameInfo lives through the whole loop, so the hints that rows mark as shown are cleared
        // first; otherwise one row's "shown" list would silence the tutorials of a later one.
        gameInfo->HintClear("TrainISpyHello1");
        for (const char* hint : {"TrainISpyTermo1", "TrainISpyTermo2", "TrainISpyWordmix1", "TrainISpyMistery1",
                                 "TrainISpyMistery2"})
            gameInfo->HintClear(hint);
        for (const std::string& hint : c.shown)
            gameInfo->ShowHint(hint);
        gameInfo->setLocalString("CollectorLevel", c.collector);
        gameInfo->setLocalString("ISpyMode", c.mode);
        // Both flags are lowered before the call, so a true value after it comes from this row's
        // InitLevel.
        widget->helloTutorialPending = widget->termoTutorialPending = false;
        EXPECT_EQ(c.queued, initLevel(c.levelId, c.completed)) << c.what;
        // The task queue must be busy exactly when a tutorial was queued.
        EXPECT_EQ(!c.queued.empty(), !widget->taskQueue.IsIdle()) << c.what;
        // front() of an empty vector is undefined, so rows that queue nothing skip this check.
        if (!c.queued.empty()) {
            EXPECT_EQ(c.queued.front(), widget->tutorial.GetTag()) << c.what;
        }
        EXPECT_EQ(c.hello, widget->helloTutorialPending) << c.what;
        EXPECT_EQ(c.termo, widget->termoTutorialPending) << c.what;
    }
}

TEST_F(LevelModes, InitLevelClearsTheLastLevelsTutorialAndSetsUpTheCounterAndTheCustomers)
{
    // Leftovers of a previous level: a queued step, a started effect and a running idle clock.
    // InitLevel has to remove all three, and the empty result below shows that the step is gone.
    widget->tutorial.AddTutorial("TrainISpyHint3", false);
    widget->completeEffectStarted = true;
    widget->tutorialIdleTime = 7.0f;
    widget->servedCustomers = 0;
    // The counter's total comes from the level's own entry, hence "0 of 4".
    widget->levels["Barn"].count = 4;
    gameInfo->setRelaxMode(true);
    EXPECT_TRUE(initLevel("Barn", 9).empty());
    EXPECT_FALSE(widget->completeEffectStarted);
    EXPECT_EQ(0.0f, widget->tutorialIdleTime);
    ASSERT_NE(nullptr, widget->customersText);
    EXPECT_EQ("Served 0 of 4", widget->customersText->getText());
    EXPECT_EQ(1, widget->field.relaxedCustomers);
    // The relaxed setting is taken over at each InitLevel, so the field changes back only after
    // the second call.
    gameInfo->setRelaxMode(false);
    initLevel("Barn", 9);
    EXPECT_EQ(0, widget->field.relaxedCustomers);
}

TEST_F(LevelModes, LeavingAfterTheFirstTutorialOfAModeShowsItAgainAndFinishingKeepsIt)
{
    struct Record
    {
        // The mode, the hints already shown with the pair's first in front, and whether that first
        // one still counts as shown after the player leaves.
        std::string mode;
        Names shown;
        bool firstAfterLeaving;
    };
    const std::vector<Record> records = {
        {"siluet", {"TrainISpySiluet1"}, false},
        {"siluet", {"TrainISpySiluet1", "TrainISpySiluet2"}, true},
        {"group", {"TrainISpyGroup1"}, false},
    };
    for (const Record& r : records) {
        // Starts each record without the hints of the one before; the second record differs from
        // the first only in "TrainISpySiluet2".
        for (const char* hint : {"TrainISpySiluet1", "TrainISpySiluet2", "TrainISpyGroup1"})
            gameInfo->HintClear(hint);
        for (const std::string& hint : r.shown)
            gameInfo->ShowHint(hint);
        gameInfo->setLocalString("ISpyMode", r.mode);
        const std::string first = r.shown.front();
        // Finishing is tried before leaving, on the same hints. It must change nothing, or the
        // check on leaving would start from the wrong state.
        widget->RecordModeTutorialOnComplete();
        EXPECT_TRUE(gameInfo->HintWasShowed(first)) << r.mode << ": finishing changes nothing";
        // Leaving with only the first of the pair shown clears it, so the mode's tutorial begins
        // again next time. With both shown, the first stays recorded.
        widget->RecordModeTutorialOnLeave();
        EXPECT_EQ(r.firstAfterLeaving, gameInfo->HintWasShowed(first)) << r.mode << " " << r.shown.size();
    }
    // A normal level records nothing.
    gameInfo->ShowHint("TrainISpySiluet1");
    // The silhouette hint stands alone, as in the first record, but the mode is "normal", so
    // leaving does not clear it.
    gameInfo->setLocalString("ISpyMode", "normal");
    widget->RecordModeTutorialOnLeave();
    EXPECT_TRUE(gameInfo->HintWasShowed("TrainISpySiluet1"));
}

TEST_F(LevelModes, AnIdlePlayerWithHintsIsShownTheHintAfterTenSeconds)
{
    LevelState = LevelState::Playing;
    gameInfo->setLocalInt("HintsCount", 2);
    // The clock reaches 9.9 s, just short of the limit; the 0.2 s step after it brings 10.1 s and
    // the prompt.
    idleFor(9.9f);
    EXPECT_TRUE(prompts().empty());
    widget->PromptIdleHintTutorials(0.2f);
    EXPECT_EQ(Names{"TrainISpyHint3"}, prompts());

    // Only while nothing else goes on: the clock starts again.
    widget->received.clear();
    // A state other than Playing sets the clock to zero instead of merely pausing it, so the
    // player's ten seconds begin anew.
    LevelState = LevelState::OpeningDialog;
    widget->PromptIdleHintTutorials(0.1f);
    EXPECT_EQ(0.0f, widget->tutorialIdleTime);
    LevelState = LevelState::Playing;
    widget->tutorial.AddTutorial("TrainISpyHint2", false);
    widget->PromptIdleHintTutorials(0.1f);
    EXPECT_EQ(0.0f, widget->tutorialIdleTime) << "a step is queued";
    // Empties the queue, since a queued step would also hold the clock at zero and hide the effect
    // of the recorded hint tested next.
    widget->tutorial.AcceptMessage(Message("Clear"));

    // Once shown, never again.
    gameInfo->ShowHint("TrainISpyHint3");
    idleFor(11.0f);
    EXPECT_TRUE(prompts().empty());
    // A recorded hint keeps the clock at zero. When only the hint item is missing, the clock runs
    // on, as the next test shows.
    EXPECT_EQ(0.0f, widget->tutorialIdleTime);
}

TEST_F(LevelModes, AnIdlePlayerWithoutHintsIsPointedAtAHintItemOnlyWhenOneIsLeft)
{
    LevelState = LevelState::Playing;
    // With no hints left the prompt is a different one, "TrainISpyHint2", and it needs an item on
    // the board to point at.
    gameInfo->setLocalInt("HintsCount", 0);
    idleFor(12.0f);
    EXPECT_TRUE(prompts().empty()) << "no hint item on the board";
    EXPECT_GT(widget->tutorialIdleTime, 10.0f) << "though the clock runs";

    // The "ShowHint" attribute is what makes this item count as a hint item.
    PictureXml element("<picture textureId='none' x='30' y='40' objectId='h'><attributes type='ShowHint'/></picture>");
    widget->field.objects.push_back(ISpyItemPtr(new ISpyItem(element.root(), &widget->field)));
    // One short step is enough: the clock already stands past ten seconds, so the prompt comes as
    // soon as there is an item.
    widget->PromptIdleHintTutorials(0.1f);
    ASSERT_EQ(Names{"TrainISpyHint2"}, prompts());
    // The prompt is the last message received, so its variables can be read from the end of the
    // list.
    Message prompt = widget->received.back();
    const IRect rect = widget->field.objects.back()->GetRect();
    EXPECT_EQ(widget->field.objects.back()->GetPosition(), prompt.getVariables().getPoint("pos"));
    // The prompt carries the item's position and full size, the two variables from which a
    // tutorial step frames its target.
    EXPECT_EQ(IPoint(rect.width, rect.height), prompt.getVariables().getPoint("hw"));

    widget->received.clear();
    // The hint that silences this prompt is "TrainISpyHint1", not the "TrainISpyHint2" that the
    // prompt shows.
    gameInfo->ShowHint("TrainISpyHint1");
    idleFor(11.0f);
    EXPECT_TRUE(prompts().empty()) << "the hint item's tutorial was seen";
}

} // namespace
