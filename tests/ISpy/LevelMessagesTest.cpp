// The level widget's messages beyond a level's stages: where a tutorial
// step puts its arrow and dialog, the tutorial's messages that let the
// customers come, the preparation of the next level and its intro screen,
// the level test mode, the developer keys and the counter text.
#include <cmath>

#include "LevelLifeTestSupport.h"

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "GUI/TText.h"
#include "ISpy/ISpyTuning.h"
#include "Tasks/TutorialStep.h"

namespace {

// Fixture on top of LevelLife, which supplies the widget, the game state and send(). The tests
// drive the widget by message and then read its members, the messages it received, or the log. The
// helpers below cover three recurring needs: showing a step at a point, counting freed places, and
// walking the list of test levels.
class LevelMessages : public LevelLife
{
protected:
    // The step as the tutorial placed it after "ShowTutorial".
    const TutorialStep& shown(const std::string& step, IPoint pos)
    {
        // The position travels as a message variable, so the message is built by hand; send() is
        // used in these tests for a name with at most one piece of data.
        Message show("ShowTutorial", step);
        show.getVariables().setPoint("pos", pos);
        widget->AcceptMessage(show);
        const TutorialStep* placed = widget->tutorial.FindStep(step);
        EXPECT_NE(placed, nullptr);
        return *placed;
    }
    // Counts each "OnFreeCustomer" the widget has received since the list was last cleared,
    // including one that a test sends itself.
    int freed() const { return CountNamed(widget->received, "OnFreeCustomer"); }
    // The level test mode over the list's levels, in file order.
    void testMode()
    {
        // The flag goes up before "FirstStartLayer", because the list of test levels is expected
        // to be full right after that message.
        state.info.setBool("TEST_ISPY_MODE", true);
        send("FirstStartLayer");
        // Valid indices are therefore 0 to 6. A failed ASSERT in a helper returns only from the
        // helper, so the calling test would still run on.
        ASSERT_EQ(widget->testLevelIds.size(), 7u);
    }
    int edited() const { return state.info.getInt("EditISpyLevel"); }
};

TEST_F(LevelMessages, ATutorialStepPointsAtItsTargetAndKeepsItsDialogClearOfIt)
{
    // The arrow stands 30 from the target towards (400, 300), rounded. For (200, 500) the
    // direction from the centre is (-200, 200), so the arrow moves by (21.2, -21.2) to (221, 479),
    // and the angle is 135 + 90 = 225. For (700, 200) it is 341.57 + 90 = 431.57. On the centre
    // there is no direction to normalise, and the offset is a full 30 on both axes.
    const struct
    {
        IPoint pos;
        float angle;
        bool left;
        IPoint arrow, dialog;
    } cases[] = {
        // On the centre: the direction (1, 1).
        {{400, 300}, 90.0f, false, {370, 270}, {280, 180}},
        {{200, 500}, 225.0f, true, {221, 479}, {700, 215}},
        // Not reduced below 360.
        {{700, 200}, 431.57f, false, {672, 209}, {450, 238}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos.x);
        // A reference to the widget's own step, not a copy, so it is read before the next row
        // places the same step again.
        const TutorialStep& step = shown("StepA", c.pos);
        ASSERT_EQ(step.arrows.size(), 1u);
        EXPECT_NEAR(step.arrows.front().angle, c.angle, 0.01f);
        EXPECT_EQ(step.arrows.front().position, c.arrow);
        EXPECT_EQ(step.dialogPosition, c.dialog);
        EXPECT_EQ(step.orientation, c.left ? 0 : 1);
        // Empties the queue between rows, so each one starts without the step of the row before.
        send("ClearTutorial");
    }
    EXPECT_EQ(widget->taskQueue.CurrentTaskName(), "");
}

TEST_F(LevelMessages, ATutorialStepWithItsTargetsSizeFramesTheTarget)
{
    Message show("OnClickTutorialList", "StepA");
    // The position is the target's middle and "hw" its full width and height: the left edge is 600
    // - 20 - 3 = 577, the top 400 - 10 - 3 = 387, and the size 40 + 6 by 20 + 6.
    show.getVariables().setPoint("pos", IPoint(600, 400));
    show.getVariables().setPoint("hw", IPoint(40, 20));
    widget->AcceptMessage(show);
    const TutorialStep* step = widget->tutorial.FindStep("StepA");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->field, IRect(577, 387, 46, 26)) << "the target's own rectangle, 3 wider on each side";
    EXPECT_EQ(widget->tutorial.QueuedNames(), std::vector<std::string>{"StepA"});

    // Without a name nothing is queued; without "pos" the step keeps its place.
    send("ClearTutorial");
    send("ShowTutorial", "");
    EXPECT_TRUE(widget->tutorial.QueuedNames().empty());
    send("ShowTutorial", "StepA");
    EXPECT_EQ(widget->tutorial.QueuedNames(), std::vector<std::string>{"StepA"});
    // The pointer found before "ClearTutorial" is still used here: clearing empties the queue but
    // keeps the step, together with the frame it was last given.
    EXPECT_EQ(step->field, IRect(577, 387, 46, 26));
}

TEST_F(LevelMessages, SkippingTheTutorialLetsTheCustomersComeOncePerPendingTutorial)
{
    const struct
    {
        // Which tutorials still hold the customers back. Each pending one adds two freed places,
        // so both together give four.
        bool hello, termo;
        int freed;
    } cases[] = {{false, false, 0}, {true, false, 2}, {false, true, 2}, {true, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hello) + std::to_string(c.termo));
        // Both flags are set anew in each row, since a press clears only the thermometer's and
        // would leave the greeting's from the row before.
        widget->helloTutorialPending = c.hello;
        widget->termoTutorialPending = c.termo;
        widget->received.clear();
        send("SkipTrainYes", "press");
        // The two places after the first are freed by each "StartCustomers".
        EXPECT_EQ(freed(), c.freed);
        EXPECT_EQ(widget->helloTutorialPending, c.hello) << "the greeting waits for its own step";
        EXPECT_FALSE(widget->termoTutorialPending);
    }
    widget->received.clear();
    widget->termoTutorialPending = true;
    // The same message without "press" as its data must leave the flag and the customers alone.
    send("SkipTrainYes");
    EXPECT_EQ(freed(), 0) << "only the press counts";
    EXPECT_TRUE(widget->termoTutorialPending);
}

TEST_F(LevelMessages, TheGreetingLetsTheCustomersComeAtItsSecondOrThirdStep)
{
    const struct
    {
        const char* step;
        bool pending;
        int freed;
    } cases[] = {{"TrainISpyHello2", false, 2}, {"StepA", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Removes the previous row's step, so that the step added next is the current one when the
        // message arrives.
        send("ClearTutorial");
        widget->tutorial.AddTutorial(c.step, true);
        widget->helloTutorialPending = true;
        widget->tutorialIdleTime = 5.0f;
        widget->received.clear();
        // Freeing a place is the moment at which the widget looks at the current step. With the
        // greeting's step on, it drops the pending flag and lets the customers come; with another
        // step the flag stays.
        send("OnFreeCustomer");
        EXPECT_EQ(widget->helloTutorialPending, c.pending);
        // The one is the test's own message, which the widget records as well: 1 + 2 = 3 for the
        // greeting, 1 + 0 for the other step.
        EXPECT_EQ(freed(), 1 + c.freed);
        // The idle clock restarts in both rows, whether or not the greeting was let go.
        EXPECT_FLOAT_EQ(widget->tutorialIdleTime, 0.0f);
    }
}

TEST_F(LevelMessages, AServedCustomerDuringTheSecondMagnetStepRecordsTheFirstThenLetsCustomersCome)
{
    widget->StartLevel("Plain");
    // With ten customers to serve, the two finds below stay far from completing the level.
    widget->levels["Plain"].count = 10;
    widget->tutorial.AddTutorial("TrainISpyTermo2", false);
    widget->received.clear();
    // The same message has two effects in turn: the first find only records "TrainISpyTermo1" as
    // shown, and the second, finding it recorded, frees the two places.
    send("Find Item");
    EXPECT_TRUE(state.info.HintWasShowed("TrainISpyTermo1"));
    EXPECT_EQ(freed(), 0);
    send("Find Item");
    EXPECT_EQ(freed(), 2);
    EXPECT_EQ(widget->servedCustomers, 2);
}

TEST_F(LevelMessages, ThePreparationChoosesThePlayersLevelAndHandsItToTheIntroScreen)
{
    // The widget looks the intro up by layer name and widget name, and both are "ISpyLoadScreen",
    // so the recording double must carry the name twice.
    Layer* intro = new Layer("ISpyLoadScreen");
    auto* screen = new RecordingWidget("ISpyLoadScreen");
    intro->addWidget(screen);
    Core::guiManager.addLayer(intro);

    // The tuning is taken afresh for the level to come.
    Core::DoString("local old = GetISpyParameters\nfunction GetISpyParameters(level) local t = old(level) "
                   "t.Money_Hint = 25 return t end");
    send("preinit level");
    EXPECT_EQ(ISpyTuning::Int("Money_Hint"), 25);
    EXPECT_EQ(state.info.getLocalString("LevelName", ""), "Den") << "the first name of the iteration";
    EXPECT_EQ(widget->levelId, "Plain");
    // One preparation sends exactly one message to the intro.
    ASSERT_EQ(screen->received.size(), 1u);
    EXPECT_TRUE(screen->received.back().is("Init", "Plain"));

    // "LevelName" is still "Den" from the first preparation; the matching collector name is what
    // turns the choice from "Plain" to "Gift".
    state.info.setLocalString("CollectorLevel", "Den");
    send("preinit level");
    EXPECT_EQ(widget->levelId, "Gift") << "the name's collector level";

    // A bonus level names its level directly, overriding the iteration's choice, and resets the
    // collector and the mode that the earlier steps left.
    send("preinit bonus level", "Other");
    EXPECT_EQ(widget->levelId, "Other");
    // The default "?" tells an emptied value from one that was never stored.
    EXPECT_EQ(state.info.getLocalString("CollectorLevel", "?"), "");
    EXPECT_EQ(state.info.getLocalString("LevelName", ""), "Other");
    EXPECT_EQ(state.info.getLocalString("ISpyMode", ""), "normal");
    EXPECT_TRUE(screen->received.back().is("Init", "Other"));
}

TEST_F(LevelMessages, AStoredNameWithoutALevelIsDroppedForTheNextAndAMissingIntroIsLogged)
{
    state.info.setLocalString("LevelName", "Cellar");
    state.info.setLocalBool("FastFinishLevel", true);
    send("preinit level");
    EXPECT_EQ(state.info.getLocalString("LevelName", ""), "Den");
    // The default is true, so the check passes only if false was really stored.
    EXPECT_FALSE(state.info.getLocalBool("FastFinishLevel", true));
    EXPECT_EQ(widget->levelId, "Plain");
    // This test adds no intro layer. The level is still chosen, and only the handover to the
    // screen fails, with a log line.
    EXPECT_TRUE(logHas("no intro screen (widget \"ISpyLoadScreen\" of the layer \"ISpyLoadScreen\") to show the "
                       "level \"Plain\""))
        << logged();
}

TEST_F(LevelMessages, TheTestModeWalksTheListWrappingAtBothEnds)
{
    testMode();
    // With seven levels the start clamps its index (12 to 6, -3 to 0), while a step wraps at the
    // ends (0 back to 6, 6 on to 0). An index already beyond the list comes back to the last
    // level: 9 - 1 = 8 gives 6. "end level" acts as a step forward, and a restart stays where it
    // is.
    const struct
    {
        const char* message;
        int from, to;
    } cases[] = {
        {"StartTestMode", 12, 6}, {"StartTestMode", -3, 0}, {"PrevLevelTest", 0, 6},
        {"NextLevelTest", 6, 0},  {"NextLevelTest", 2, 3},  {"PrevLevelTest", 9, 6},
        {"end level", 3, 4},      {"RestartLevel", 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " from " + std::to_string(c.from));
        state.info.setInt("EditISpyLevel", c.from);
        // Set in each row so that the check below can see the load clear it.
        state.info.setLocalString("CollectorLevel", "Den");
        send(c.message);
        EXPECT_EQ(edited(), c.to);
        EXPECT_EQ(widget->levelId, widget->testLevelIds[std::size_t(c.to)]);
        EXPECT_EQ(state.info.getLocalString("CollectorLevel", "?"), "");
    }
    // Checked after the whole walk, "end level" included, so finishing a test level neither saves
    // statistics nor moves the player's progress.
    EXPECT_FALSE(state.info.getBool("IsSaveStat"));
    EXPECT_EQ(local("AbsoluteLevelNumber"), 0) << "a test level is never counted";
}

TEST_F(LevelMessages, LoadingALevelInTestModeFindsItInTheListOrKeepsTheIndex)
{
    testMode();
    state.info.setInt("EditISpyLevel", 2);
    send("LoadLevel", "Quiet");
    EXPECT_EQ(edited(), 4);
    EXPECT_EQ(widget->levelId, "Quiet");
    EXPECT_EQ(LevelState, LevelState::Playing) << "through \"OnHideCrossISpy\"";
    // "Cellar" is not in the list, so the index stays at 4, the place of "Quiet".
    send("LoadLevel", "Cellar");
    EXPECT_EQ(edited(), 4);

    // A test mode without levels loads nothing.
    widget->testLevelIds.clear();
    send("StartTestMode");
    send("NextLevelTest");
    EXPECT_EQ(widget->levelId, "Quiet");
    EXPECT_TRUE(logHas("\"NextLevelTest\" in test mode without levels: nothing loads")) << logged();
}

TEST_F(LevelMessages, DeveloperKeysWorkOnlyInDeveloperModeAndEachRunsTheDeveloperScript)
{
    // The script counts its own runs in a Lua global, which the end of the test reads back.
    write("VevezISpy_Logic.lua", "developerScriptRuns = (developerScriptRuns or 0) + 1");
    Core::DoString("developerScriptRuns = 0");
    widget->StartLevel("Plain");
    send("OnHideCrossISpy");
    // The key code travels as decimal text; characters are positive, and the function keys used
    // here are negated codes.
    const auto key = [this](int code) { send("KeyPress", std::to_string(code)); };

    key(-113);
    EXPECT_EQ(LevelState, LevelState::Playing) << "not in developer mode";
    state.info.setBool("DevMode", true);
    key(-113);
    EXPECT_EQ(LevelState, LevelState::Intro) << "F2";
    // The two keys are checked as a pair: after both, the next level is chosen and already being
    // played.
    key('x');
    key('*');
    EXPECT_EQ(local("LevelNumber"), 1);
    EXPECT_EQ(local("AbsoluteLevelNumber"), 1);
    EXPECT_EQ(widget->levelId, "Other") << "the second name of the iteration";
    EXPECT_EQ(LevelState, LevelState::Playing);
    key('q');
    EXPECT_EQ(LevelState, LevelState::Ending);
    EXPECT_TRUE(widget->forceComplete);
    key(-115);
    EXPECT_EQ(LevelState, LevelState::Playing) << "F4 restarts the level";
    // Five keys were pressed in developer mode: F2, x, *, q and F4. The first F2, pressed before
    // the mode was on, ran nothing.
    EXPECT_EQ(luabind::object_cast<int>(luabind::globals(Core::MainLuaState)["developerScriptRuns"]), 5);
    state.info.setBool("DevMode", false);
}

TEST_F(LevelMessages, TheCounterTextShowsTheServedAndTheCustomersToServe)
{
    widget->StartLevel("Plain");
    // The same message is sent twice: without "max_count" it changes only the number served, and
    // with it the total as well, from 6 to 9.
    Message counted("CalcCountCostumers", 4);
    widget->AcceptMessage(Message("SetCustParams", 6));
    EXPECT_EQ(widget->customersText->getText(), "Served 0 of 6");
    widget->AcceptMessage(counted);
    EXPECT_EQ(widget->servedCustomers, 4);
    counted.getVariables().setInt("max_count", 9);
    widget->AcceptMessage(counted);
    widget->customersText->update();
    EXPECT_EQ(widget->customersText->getText(), "Served 4 of 9");
}

TEST_F(LevelMessages, TheWidgetsSwitchesAndItsQueuedMessages)
{
    send("LockField");
    EXPECT_TRUE(widget->locked);
    send("UnlockField");
    EXPECT_FALSE(widget->locked);
    send("HelpMode");
    EXPECT_EQ(widget->fieldActive, 0);
    send("EndHelpMode");
    EXPECT_EQ(widget->fieldActive, 1);
    // A value other than zero, so that the reset by "ClearResource" can be seen.
    widget->field.boardClock = 3.0f;
    send("ClearResource");
    EXPECT_EQ(widget->field.boardClock, 0.0f);
    send("Show statistic");
    send("start next level");
    // "start next level" goes into the queue under another name, "end level"; "Show statistic"
    // keeps its own.
    EXPECT_EQ(queued(), (std::vector<std::string>{"Show statistic", "end level"}));
    send("StartNewIter");
    EXPECT_TRUE(logHas("\"StartNewIter\" in garden iteration 1: there is no earlier iteration's set to close"))
        << logged();
}

} // namespace
