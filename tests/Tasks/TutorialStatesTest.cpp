// The tutorial's dialog states on a step clock of 1/8 s: the avatar's wait
// and appearance, the short pause, the dialog's appearance, showing and
// hiding, the next step with and without the avatar hiding (and the glide
// from the last place), the hold, closing early, the timed close, and the
// show and hide functions.
#include <gtest/gtest.h>

#include <algorithm>

#include "App/GameFixture.h"
#include "Core/LuaHost.h"
#include "TutorialTestSupport.h"

namespace {

using S = TaskTutorial::DialogState;

// The states in the order they were entered, repeats dropped.
std::vector<int> Distinct(const std::vector<int>& states)
{
    // An empty result has no back(), so the first state is taken without a comparison; after that
    // a state is taken when it differs from the last. {6, 6, 7, 7, 6} gives {6, 7, 6}, so a state
    // entered twice shows twice.
    std::vector<int> out;
    for (int s : states)
        if (out.empty() || out.back() != s)
            out.push_back(s);
    return out;
}

// Each test builds its own tutorial from these five steps, queues some of them by name and reads
// the state between updates. In the number lists 1 is waiting, 2 the avatar's appearance, 3 the
// pause, 4 the dialog's appearance, 5 shown, 6 the dialog's hiding and 7 the avatar's.
class TutorialStates : public TutorialTest
{
protected:
    // A: anchor 444, 367; B: at the same place; C: elsewhere; Waits: a wait
    // of 2 s; Held: paused.
    std::unique_ptr<TaskTutorial> FiveSteps()
    {
        // A and B share a place, so going from one to the other needs no glide, while C lies
        // elsewhere. The two Lua functions matter to the test that defines them, which sees its
        // show function called through the attribute spelled funciton_on_show.
        return Tutorial(TutorialXml("<tutorial_info name='A' textId='tutShort'><pos x='300' y='400'/></tutorial_info>"
                                    "<tutorial_info name='B' textId='tutShort'><pos x='300' y='400'/></tutorial_info>"
                                    "<tutorial_info name='C' textId='tutShort'><pos x='100' y='200'/></tutorial_info>"
                                    "<tutorial_info name='Waits'><timers wait='2'/></tutorial_info>"
                                    "<tutorial_info name='Held' paused='true'/>",
                                    "funciton_on_show='TutShown' function_on_hide='TutHidden'"));
    }
};

TEST_F(TutorialStates, AStepWithoutWaitShowsItsAvatarFromTheSecondUpdateAndPausesOneUpdate)
{
    auto tutorial = FiveSteps();
    // Queue also starts the tutorial, so step A is current and waiting before the first update.
    Queue(*tutorial, {"A"});
    EXPECT_EQ(tutorial->GetState(), S::kWaiting);
    EXPECT_EQ(tutorial->GetCurrentStep(), tutorial->FindStep("A"));

    // With no wait this update only leaves the waiting state; the fade begins with the next one,
    // hence alpha 0 here.
    tutorial->Update(0.125f);
    EXPECT_EQ(tutorial->GetState(), S::kAvatarAppears);
    EXPECT_FLOAT_EQ(tutorial->GetAvatarAlpha(), 0.0f);
    tutorial->Update(0.125f);
    EXPECT_FLOAT_EQ(tutorial->GetAvatarAlpha(), 0.25f) << "0.125 s of the avatar's 0.5";
    EXPECT_FLOAT_EQ(tutorial->GetAvatarScale(), 0.25f);
    EXPECT_FLOAT_EQ(tutorial->GetDialogAlpha(), 0.0f);

    // Three more to reach 1, one past it; then the pause of one update and
    // the dialog's 0.5 s.
    const std::vector<int> states = States(*tutorial, 11);
    // Of the five 4s the first enters the state with nothing shown yet, four more bring the dialog
    // to 1 in steps of 0.25, and the update after that gives 5.
    EXPECT_EQ(states, (std::vector<int>{2, 2, 2, 3, 4, 4, 4, 4, 4, 5, 5}));
    EXPECT_FLOAT_EQ(tutorial->GetDialogAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(tutorial->GetDialogScale(), 1.0f);
    EXPECT_FLOAT_EQ(tutorial->GetAvatarAlpha(), 1.0f);
    EXPECT_TRUE(tutorial->IsDialogActive());
    EXPECT_FALSE(tutorial->IsDialogNotShown());
    EXPECT_EQ(tutorial->CurrentStepName(), "A");

    // Shown, it stays: the step's "show" time closes nothing by itself.
    Run(*tutorial, 10.0f);
    EXPECT_EQ(tutorial->GetState(), S::kShown);
    // The clock stands at 0 after the update that enters the shown state. The second 5 above added
    // 0.125 s and this run added 10.
    EXPECT_FLOAT_EQ(tutorial->GetShownClock(), 10.125f);
}

TEST_F(TutorialStates, AStepThatNeedsTheSwitchWaitsForTheAvatarToHide)
{
    auto tutorial = FiveSteps();
    // Both steps are queued with the need switch on, the default of Queue, so C comes after A's
    // avatar has hidden.
    Queue(*tutorial, {"A", "C"});
    ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
    tutorial->CloseDialog();
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
    // 25 updates are 3.125 s, enough to hide A, bring C on and reach the shown state, where C then
    // stays.
    const std::vector<int> states = States(*tutorial, 25);
    EXPECT_EQ(Distinct(states), (std::vector<int>{6, 7, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(tutorial->IsCurrentStep("C"));
    EXPECT_FLOAT_EQ(tutorial->GetMoveFade(), 1.0f) << "after a switch the dialog does not glide";
}

TEST_F(TutorialStates, WithoutTheSwitchTheAvatarStaysAndTheDialogGlidesFromAnotherPlace)
{
    struct Case
    {
        const char* next;
        bool glides;
    };
    for (const Case c : {Case{"B", false}, Case{"C", true}}) {
        auto tutorial = FiveSteps();
        // AddTutorial is called directly because Queue gives all its names one common switch. The
        // false belongs to the second step: the step coming on decides whether the avatar has to
        // hide first.
        EXPECT_TRUE(tutorial->AddTutorial("A", true));
        EXPECT_TRUE(tutorial->AddTutorial(c.next, false));
        tutorial->Start();
        ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
        tutorial->CloseDialog();
        // Stops at the first update that leaves the hiding state, so the checks below see the
        // pause and the glide as they begin.
        while (tutorial->GetState() == S::kDialogHides)
            tutorial->Update(0.125f);
        EXPECT_EQ(tutorial->GetState(), S::kPause) << c.next;
        EXPECT_FLOAT_EQ(tutorial->GetAvatarAlpha(), 1.0f) << "the avatar stays";
        EXPECT_EQ(tutorial->CurrentStepName(), c.next);
        const FPoint from(tutorial->FindStep("A")->dialogPosition);
        const FPoint to(tutorial->FindStep(c.next)->dialogPosition);
        if (c.glides) {
            EXPECT_FLOAT_EQ(tutorial->GetMoveFade(), 0.125f) << "the update that started it moved it";
            EXPECT_FLOAT_EQ(tutorial->GetPreviousPosition().x, from.x);
            EXPECT_FLOAT_EQ(tutorial->GetPreviousPosition().y, from.y);
            // This asks only that less than half of the way is done, so the exact curve of the
            // glide does not matter.
            const FPoint early = tutorial->Anchor();
            EXPECT_LT(std::abs(early.x - from.x), std::abs(to.x - from.x) / 2.0f) << "still near where it was";
            Run(*tutorial, 0.875f);
            EXPECT_FLOAT_EQ(tutorial->GetMoveFade(), 1.0f) << "one second in all";
        } else {
            EXPECT_FLOAT_EQ(tutorial->GetMoveFade(), 1.0f);
        }
        // In both cases the anchor ends on the new step's own place.
        EXPECT_FLOAT_EQ(tutorial->Anchor().x, to.x);
        EXPECT_FLOAT_EQ(tutorial->Anchor().y, to.y);
        EXPECT_TRUE(RunUntil(*tutorial, S::kShown));
    }
}

TEST_F(TutorialStates, APausedStepHoldsTheTutorialWhenItsAvatarHasHidden)
{
    auto tutorial = FiveSteps();
    Queue(*tutorial, {"Held", "A"});
    ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
    EXPECT_TRUE(tutorial->IsPaused());
    tutorial->CloseDialog();
    // Five seconds are ten times the 0.5 s of either hiding, so what still holds the state is the
    // pause and not an unfinished fade.
    Run(*tutorial, 5.0f);
    EXPECT_EQ(tutorial->GetState(), S::kAvatarHides);
    EXPECT_FLOAT_EQ(tutorial->GetAvatarAlpha(), 0.0f);
    tutorial->CloseDialog();
    EXPECT_EQ(tutorial->GetState(), S::kAvatarHides) << "closing does nothing while held";
    EXPECT_TRUE(tutorial->IsCurrentStep("Held"));

    // The first update after the pause is lifted takes the next step, which begins from waiting
    // like any other.
    tutorial->SetPaused(false);
    tutorial->Update(0.125f);
    EXPECT_EQ(tutorial->GetState(), S::kWaiting);
    EXPECT_TRUE(tutorial->IsCurrentStep("A"));
}

TEST_F(TutorialStates, ClosingWhileTheLastStepWaitsEndsTheTutorial)
{
    auto tutorial = FiveSteps();
    TaskQueue& queue = owner->queue;
    queue.AcceptMessage(Message("Stop"));
    ASSERT_TRUE(queue.AddTask(tutorial.get(), "TutTag"));
    // Added before "Start", because a tutorial started with nothing queued finishes at once.
    EXPECT_TRUE(tutorial->AddTutorial("Waits", true));
    queue.AcceptMessage(Message("Start"));
    EXPECT_EQ(queue.CurrentTaskName(), "TaskTutorial");
    // 0.5 s of the 2 s wait, so the close below comes before the avatar or the dialog has begun to
    // appear.
    queue.Update(0.5f);
    EXPECT_EQ(tutorial->GetState(), S::kWaiting);

    tutorial->CloseDialog();
    EXPECT_EQ(tutorial->GetState(), S::kIdle);
    EXPECT_TRUE(tutorial->IsFinished());
    // With no step current, the empty name is the one that matches.
    EXPECT_TRUE(tutorial->IsCurrentStep(""));
    queue.Update(0.125f);
    EXPECT_TRUE(queue.IsIdle()) << "the task queue lets the finished tutorial go";
    // The player's record gets the tag given to AddTask, not the name of the step.
    EXPECT_TRUE(state->info.activePlayer->shownHints.count("TutTag"));
}

TEST_F(TutorialStates, StartingWithNothingQueuedFinishesAtOnce)
{
    auto tutorial = FiveSteps();
    TaskQueue& queue = owner->queue;
    queue.AddTask(tutorial.get(), "Nothing");
    queue.AcceptMessage(Message("Start"));
    EXPECT_TRUE(tutorial->IsFinished());
    queue.Update(0.125f);
    EXPECT_TRUE(queue.IsIdle());
    // Called on the tutorial itself, since the queue has already dropped it; true means finished.
    EXPECT_TRUE(tutorial->Update(0.125f)) << "idle with an empty queue: nothing more to do";
}

TEST_F(TutorialStates, ADialogClosedWhileItComesClosesOnceFullyShown)
{
    auto tutorial = FiveSteps();
    Queue(*tutorial, {"A", "C"});
    ASSERT_TRUE(RunUntil(*tutorial, S::kDialogAppears));
    // One update past the entry gives the dialog a scale above 0, so a close that cut or restarted
    // the appearance would be seen.
    tutorial->Update(0.125f);
    const float scale = tutorial->GetDialogScale();
    tutorial->CloseDialog();
    EXPECT_EQ(tutorial->GetState(), S::kDialogAppears);
    tutorial->Update(0.125f);
    EXPECT_GT(tutorial->GetDialogScale(), scale) << "it goes on growing from where it was";
    // 12 updates are 1.5 s, too few for C's dialog to be shown, so the single 5 is A's: the early
    // close is kept until the dialog is full and then carried out.
    const std::vector<int> states = Distinct(States(*tutorial, 12));
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 3), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(std::count(states.begin(), states.end(), 5), 1);
}

TEST_F(TutorialStates, TheSkipFlagClosesAShownDialogAfterItsShowTime)
{
    auto tutorial = FiveSteps();
    tutorial->SetSkipFlag(true);
    Queue(*tutorial, {"A"});
    ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
    // 31 updates bring the shown clock to 3.875 s. The two after that go to 4 and 4.125, so the
    // test leaves open whether 4 itself is enough.
    Run(*tutorial, 3.875f);
    EXPECT_EQ(tutorial->GetState(), S::kShown);
    Run(*tutorial, 0.25f);
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides) << "4 s, the step's \"show\"";

    tutorial->SetSkipFlag(false);
    // B is added while A's dialog is still hiding, so the running tutorial picks it up without a
    // new start. With the flag off, 8 s, twice the show time, close nothing.
    tutorial->AddTutorial("B", true);
    ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
    Run(*tutorial, 8.0f);
    EXPECT_EQ(tutorial->GetState(), S::kShown);
}

TEST_F(TutorialStates, TheShowFunctionGetsEachStepAndTheHideFunctionTheLast)
{
    EnsureGameScripting();
    // The functions have the names FiveSteps writes into its file and add their calls to one
    // string, so the order is checked along with the number.
    Core::DoString("tutCalls = ''\n"
                   "function TutShown(name) tutCalls = tutCalls .. 'show ' .. name .. ';' end\n"
                   "function TutHidden(name) tutCalls = tutCalls .. 'hide ' .. name .. ';' end\n");
    auto tutorial = FiveSteps();
    Queue(*tutorial, {"A", "C"});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
        // This leaves the shown state at once, so the next RunUntil waits for the following step
        // instead of finding the old dialog.
        tutorial->CloseDialog();
    }
    ASSERT_TRUE(RunUntil(*tutorial, S::kIdle));
    // Going from A to C calls no hide function; the end of the tutorial does.
    EXPECT_EQ(LuaGlobal<std::string>("tutCalls"), "show A;show C;hide C;");
    EXPECT_EQ(log->logged().find("LUA: Error"), std::string::npos);
}

TEST_F(TutorialStates, ClearingLeavesTheStepsWaitsAsTheFileGaveThem)
{
    auto tutorial = FiveSteps();
    Queue(*tutorial, {"Waits"});
    // The full 2 s wait is used up first. If the countdown were kept in the step itself, its wait
    // would no longer read 2 below.
    ASSERT_TRUE(RunUntil(*tutorial, S::kAvatarAppears));
    tutorial->AcceptMessage(Message("Clear"));
    EXPECT_EQ(tutorial->GetState(), S::kIdle);
    EXPECT_EQ(tutorial->GetCurrentStep(), nullptr);
    EXPECT_FLOAT_EQ(tutorial->GetAvatarAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(tutorial->FindStep("Waits")->timers.wait, 2.0f);

    // Shown after a step of another wait, it waits its own again.
    Queue(*tutorial, {"Waits"});
    // 15 updates stay below 2 s, and the two after them pass it, at 2.125.
    Run(*tutorial, 1.875f);
    EXPECT_EQ(tutorial->GetState(), S::kWaiting);
    Run(*tutorial, 0.25f);
    EXPECT_EQ(tutorial->GetState(), S::kAvatarAppears);
}

} // namespace
