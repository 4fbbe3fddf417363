// What the tutorial does with its messages: the skip button and its
// question in each state, the answer that ends the tutorial and the one that
// goes on, a step placed by "AddTutorial", and a step's text parameters.
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/MessageManager.h"
#include "Interface/HandButtonSimple.h"
#include "TutorialTestSupport.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

using S = TaskTutorial::DialogState;
using Names = std::vector<std::string>;

// The tests speak to the tutorial through AcceptMessage and then read its queue and state. Most of
// them run it in small time steps in between, because several messages act differently depending
// on the state in which they arrive.
class TutorialMessages : public TutorialTest
{
protected:
    // S may be skipped; Slow waits 2 s first; Held holds the tutorial; the
    // question "Tutorial-Skip" has the buttons "SkipTrainYes" and "SkipTrainNo".
    std::unique_ptr<TaskTutorial> SkipSteps()
    {
        const std::string state = "<state normal='tutButton' active='tutButton' pressed='tutButton'/>";
        return Tutorial(TutorialXml(
            "<tutorial_info name='S' textId='tutShort' skip='true'><pos x='300' y='400'/></tutorial_info>"
            "<tutorial_info name='Slow' skip='true'><timers wait='2'/></tutorial_info>"
            "<tutorial_info name='Held' skip='true' paused='true'/>"
            "<tutorial_info name='Next' textId='tutShort'/>"
            "<tutorial_info name='Tutorial-Skip' textId='tutShort'>"
            "<Button name='SkipTrainYes'><position x='-40' y='0'/>" + state + "</Button>"
            "<Button name='SkipTrainNo'><position x='40' y='0'/>" + state + "</Button></tutorial_info>"));
    }

    // The same message that the panel's button publishes when it is clicked, so a test can press
    // skip without drawing the panel.
    static Message SkipPress() { return Message("TutSkipBtn", "press"); }
};

TEST_F(TutorialMessages, TheSkipButtonAsksFirstAndTheStepComesBackUnlessTheAnswerIsYes)
{
    struct Case
    {
        const char* answer;
        Names after;
    };
    // The question's own closing either keeps only itself (yes) or goes on
    // with the copy of the interrupted step.
    for (const Case& c : {Case{"SkipTrainYes", Names{}}, Case{"SkipTrainNo", Names{"S", "Next"}}}) {
        auto tutorial = SkipSteps();
        Queue(*tutorial, {"S", "Next"}, false);
        ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
        tutorial->AcceptMessage(SkipPress());
        // A shown step cannot vanish at once. It stays at the front to play its hiding, the
        // question comes next, and a copy of the step is put behind it so that the tutorial can
        // resume there; "Next" moves back.
        EXPECT_EQ(tutorial->QueuedNames(), (Names{"S", "Tutorial-Skip", "S", "Next"}));
        EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
        EXPECT_TRUE(tutorial->FindStep("S")->needSwitch) << "the avatar hides before the question";

        ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
        EXPECT_EQ(tutorial->CurrentStepName(), "Tutorial-Skip");
        if (std::string(c.answer) == "SkipTrainYes") {
            tutorial->AcceptMessage(Message(c.answer, "press"));
            // Yes drops all steps behind the question. The question itself stays until it has
            // hidden, and then the queue is empty.
            EXPECT_EQ(tutorial->QueuedNames(), Names{"Tutorial-Skip"});
        } else {
            tutorial->AcceptMessage(Message(c.answer, "press")); // not the task's: nothing
            EXPECT_EQ(tutorial->GetState(), S::kShown);
            // The task does not react to the answer "no", so the test closes the question itself.
            // The steps behind it are untouched and simply go on.
            tutorial->CloseDialog();
        }
        Names shown;
        // Each turn runs to the next shown step and closes it, which leaves the shown state, so
        // the same step is not counted twice. RunUntil fails once no step is left; the limit of 4
        // exceeds the two steps expected. The question was closed before the loop and does not
        // appear in the list.
        for (int i = 0; i < 4 && RunUntil(*tutorial, S::kShown); ++i) {
            shown.push_back(tutorial->CurrentStepName());
            tutorial->CloseDialog();
        }
        EXPECT_EQ(shown, c.after) << c.answer;
        EXPECT_TRUE(RunUntil(*tutorial, S::kIdle));
    }
}

TEST_F(TutorialMessages, TheSkipButtonWhileWaitingOrHeldGoesStraightToTheQuestion)
{
    {
        auto tutorial = SkipSteps();
        Queue(*tutorial, {"Slow", "Next"});
        // Half a second into a wait of 2 s, so nothing of the step is on the screen yet.
        Run(*tutorial, 0.5f);
        ASSERT_EQ(tutorial->GetState(), S::kWaiting);
        tutorial->AcceptMessage(SkipPress());
        EXPECT_EQ(tutorial->GetState(), S::kWaiting);
        // With nothing to hide, the question goes straight to the front and the waiting step
        // follows it. No copy is needed: "Slow" appears once, unlike "S" in the test above.
        EXPECT_EQ(tutorial->QueuedNames(), (Names{"Tutorial-Skip", "Slow", "Next"}));
    }
    {
        auto tutorial = SkipSteps();
        Queue(*tutorial, {"Held", "Next"});
        ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
        tutorial->CloseDialog();
        // Long enough for the hiding to finish, but a step with paused='true' holds the tutorial
        // in this state, and "Next" does not come by itself.
        Run(*tutorial, 3.0f);
        ASSERT_EQ(tutorial->GetState(), S::kAvatarHides);
        tutorial->AcceptMessage(SkipPress());
        EXPECT_FALSE(tutorial->IsPaused()) << "the hold ends";
        // The press only lifts the hold and changes the queue; the next update moves on to the
        // question.
        tutorial->Update(0.125f);
        EXPECT_EQ(tutorial->CurrentStepName(), "Tutorial-Skip");
        EXPECT_EQ(tutorial->QueuedNames(), (Names{"Tutorial-Skip", "Held", "Next"}));
    }
    {
        // While the dialog comes, the press only asks it to close once shown.
        auto tutorial = SkipSteps();
        Queue(*tutorial, {"S", "Next"});
        ASSERT_TRUE(RunUntil(*tutorial, S::kAvatarAppears));
        tutorial->AcceptMessage(SkipPress());
        // The queue is unchanged, so no question has been added at this point.
        EXPECT_EQ(tutorial->QueuedNames(), (Names{"S", "Next"}));
        ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
        // The request is acted on in the first update after the dialog is shown, not at the moment
        // it becomes shown.
        tutorial->Update(0.125f);
        EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
    }
}

TEST_F(TutorialMessages, TheSkipPanelSlidesInAndItsButtonIsPressedWhereItIsDrawn)
{
    auto tutorial = SkipSteps();
    Queue(*tutorial, {"S", "Next"});
    tutorial->Update(0.125f);
    EXPECT_TRUE(tutorial->IsSkipVisible()) << "once the step's wait is over";
    // The slide takes one second here: 0.125 and 0.375 make 0.5 s and an alpha of 0.5. The further
    // second would lead to 1.5, but the value stops at 1.
    Run(*tutorial, 0.375f);
    EXPECT_FLOAT_EQ(tutorial->GetSkipAlpha(), 0.5f);
    Run(*tutorial, 1.0f);
    EXPECT_FLOAT_EQ(tutorial->GetSkipAlpha(), 1.0f);

    beginFrame();
    tutorial->Draw();
    // Empties the message manager, so that the reports taken below come from this click alone.
    Core::messageManager.ClearAll();
    EXPECT_TRUE(tutorial->MouseMove(IPoint(514, 738)));
    EXPECT_TRUE(tutorial->MouseDown(IPoint(514, 738)));
    tutorial->MouseUp(IPoint(514, 738));
    const std::vector<std::string> reports = TakeReports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "TutSkipBtn/press"), reports.end());

    // Closed before a step without the skip flag: the panel slides out.
    tutorial->AcceptMessage(Message("Clear"));
    Queue(*tutorial, {"S", "Next"});
    // Two seconds bring the panel fully in again. "Next" has no skip flag, so closing "S" starts
    // the slide out at the same pace: half a second takes alpha from 1 to 0.5.
    Run(*tutorial, 2.0f);
    ASSERT_EQ(tutorial->GetState(), S::kShown);
    tutorial->CloseDialog();
    Run(*tutorial, 0.5f);
    EXPECT_FLOAT_EQ(tutorial->GetSkipAlpha(), 0.5f);
}

TEST_F(TutorialMessages, AddTutorialPlacesTheStepWhenItGivesAPlace)
{
    auto tutorial = SkipSteps();
    Message placed("AddTutorial", "Next");
    VariableSet& vars = placed.getVariables();
    vars.setBool("need_switch", false);
    vars.setPoint("pos", IPoint(200, 300));
    // The arrow's keys are spelt with three r, and the code looks them up in that form.
    vars.setPoint("arrrow_pos", IPoint(50, 60));
    vars.setFloat("arrrow_angle", 45.0f);
    vars.setBool("left", true);
    // The field is 6 larger than hw on each axis: 21 + 6 = 27 and 10 + 6 = 16. Half of 27 is cut
    // to 13, so the corner stands at 100 - 13 = 87 and 100 - 8 = 92.
    vars.setPoint("hw", IPoint(21, 10));
    vars.setPoint("field_pos", IPoint(100, 100));
    tutorial->AcceptMessage(placed);
    const TutorialStep* step = tutorial->FindStep("Next");
    EXPECT_EQ(tutorial->QueuedNames(), Names{"Next"});
    EXPECT_FALSE(step->needSwitch);
    EXPECT_EQ(step->dialogPosition, IPoint(200, 300)) << "as given, without the file's offset";
    EXPECT_EQ(step->orientation, 0);
    // "Next" has no arrow in its file, so the single one here is the message's. Its size and delay
    // are the defaults that an arrow in a file gets too.
    ASSERT_EQ(step->arrows.size(), 1u);
    EXPECT_EQ(step->arrows[0].position, IPoint(50, 60));
    EXPECT_FLOAT_EQ(step->arrows[0].angle, 45.0f);
    EXPECT_FLOAT_EQ(step->arrows[0].size, 0.85f);
    EXPECT_FLOAT_EQ(step->arrows[0].delay, 0.0f);
    // 27 x 16 centred on (100, 100), the halves rounded toward zero.
    EXPECT_EQ(step->field, IRect(87, 92, 27, 16));

    // Without a place the step is queued as the file has it, switch on.
    tutorial->AcceptMessage(Message("AddTutorial", "S"));
    EXPECT_TRUE(tutorial->FindStep("S")->needSwitch);
    EXPECT_EQ(tutorial->FindStep("S")->dialogPosition, IPoint(444, 367));
    EXPECT_EQ(tutorial->FindStep("S")->orientation, 1);

    // An unknown name queues and places nothing.
    tutorial->AcceptMessage(Message("AddTutorial", "Nobody"));
    EXPECT_EQ(tutorial->QueuedNames(), (Names{"Next", "S"}));
}

TEST_F(TutorialMessages, APlaceWithoutItsArrowIsLoggedAndPlacesNothing)
{
    // Each turn leaves out one of the two arrow values and gives the other, along with pos.
    for (const char* missing : {"arrrow_pos", "arrrow_angle"}) {
        auto tutorial = SkipSteps();
        Message placed("AddTutorial", "S");
        VariableSet& vars = placed.getVariables();
        vars.setPoint("pos", IPoint(200, 300));
        if (std::string(missing) != "arrrow_pos")
            vars.setPoint("arrrow_pos", IPoint(50, 60));
        if (std::string(missing) != "arrrow_angle")
            vars.setFloat("arrrow_angle", 45.0f);
        tutorial->AcceptMessage(placed);
        // Queueing and placing are separate: the step is queued, but the place is taken as a whole
        // or not at all. The given pos (200, 300) is ignored too, and the step keeps (444, 367)
        // from its file.
        EXPECT_EQ(tutorial->QueuedNames(), Names{"S"}) << "queued all the same";
        EXPECT_EQ(tutorial->FindStep("S")->dialogPosition, IPoint(444, 367)) << missing;
        EXPECT_TRUE(tutorial->FindStep("S")->arrows.empty()) << missing;
        EXPECT_NE(log->logged().find(missing), std::string::npos) << missing;
    }
}

TEST_F(TutorialMessages, SetTextAttributeFillsTheFrontStepsTextAndFindTargetClosesAShownDialog)
{
    auto tutorial = Tutorial(TutorialXml("<tutorial_info name='P' textId='tutParam'/><tutorial_info name='N'/>"));
    Message attribute("SetTextAttribute");
    attribute.getVariables().setString("id", "n");
    attribute.getVariables().setString("text", "AAA");
    // With an empty queue there is no front step to fill, and the message must pass without
    // effect.
    tutorial->AcceptMessage(attribute); // nothing queued: nothing
    Queue(*tutorial, {"P", "N"});
    tutorial->AcceptMessage(attribute);
    // The text is now four glyphs of 8 wide, three of them from "AAA", so the parameter "n" has
    // been replaced in the step at the front.
    EXPECT_EQ(tutorial->FindStep("P")->text->getSize().x, 4 * 8);

    // The request is dropped, not remembered: the step still reaches the shown state afterwards,
    // and a second message is needed to close it.
    tutorial->AcceptMessage(Message("FindTarget"));
    EXPECT_EQ(tutorial->GetState(), S::kWaiting) << "only a shown dialog closes";
    ASSERT_TRUE(RunUntil(*tutorial, S::kShown));
    tutorial->AcceptMessage(Message("FindTarget"));
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
}

} // namespace
