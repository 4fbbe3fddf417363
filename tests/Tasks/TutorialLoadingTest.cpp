// Reading the tutorial's settings and tutorial files: where a step's dialog
// stands, which target a step has and under which name it is queued, its
// buttons and arrows, its timers, the show and hide functions, and what a
// missing or faulty file leaves.
#include <gtest/gtest.h>

#include "Interface/HandButtonSimple.h"
#include "TutorialTestSupport.h"

namespace {

// Most checks read the parsed step straight from FindStep. A step is queued only where the result
// depends on it, as for the text and dialog sizes, the queue's names and the state.
class TutorialLoading : public TutorialTest
{
};

TEST_F(TutorialLoading, TheDialogsAnchorStandsBesidePosByTheSideTheStepFaces)
{
    struct Case
    {
        const char* attributes;
        const char* pos;
        IPoint anchor;
        int orientation;
    };
    // The anchor lies 144 beside pos and 33 below it: 300 + 144 = 444 facing right, 300 - 144 =
    // 156 facing left, and 400 - 33 = 367 for both. A missing orient means right (1), while a
    // value other than "right", such as "up", counts as left (0). A pos without its y is dropped
    // whole, leaving (0, 0) without any offset.
    const Case cases[] = {
        {"", "<pos x='300' y='400'/>", IPoint(444, 367), 1},
        {"orient='right'", "<pos x='300' y='400'/>", IPoint(444, 367), 1},
        {"orient='left'", "<pos x='300' y='400'/>", IPoint(156, 367), 0},
        {"orient='up'", "<pos x='300' y='400'/>", IPoint(156, 367), 0},
        {"", "<pos x='300'/>", IPoint(0, 0), 1},
        {"", "", IPoint(0, 0), 1},
    };
    for (const Case& c : cases) {
        auto tutorial = Tutorial(TutorialXml(std::string("<tutorial_info name='S' textId='tutShort' ") + c.attributes +
                                             ">" + c.pos + "</tutorial_info>"));
        const TutorialStep* step = tutorial->FindStep("S");
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->dialogPosition, c.anchor) << c.attributes << " " << c.pos;
        EXPECT_EQ(step->orientation, c.orientation) << c.attributes;
    }
}

TEST_F(TutorialLoading, AnAuraWinsOverAFieldAndRenamesTheStep)
{
    auto tutorial = Tutorial(TutorialXml(
        "<tutorial_info name='Info'><Aura name='X' texture='tutAura' x='10' y='20' script='OnAura'/>"
        "<Field x='1' y='2' width='3' height='4'/></tutorial_info>"
        "<tutorial_info name='Fielded'><Field x='1' y='2' width='3' height='4'/></tutorial_info>"
        "<tutorial_info name='Bare'/>"));
    // FindStep goes by the name of the file's element, which stays "Info", while the step's own
    // name has become the aura's.
    const TutorialStep* aura = tutorial->FindStep("Info");
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->name, "X");
    EXPECT_NE(aura->auraPicture, nullptr);
    EXPECT_EQ(aura->auraPosition, IPoint(10, 20));
    EXPECT_EQ(aura->auraScript, "OnAura");
    EXPECT_EQ(aura->field, IRect(0, 0, 0, 0)) << "the field is not read";
    // The field has three outcomes: all zero where an aura took its place, the file's numbers
    // where given, and otherwise a 10 x 10 rectangle at (-100, -100), which lies off the screen
    // and so catches no mouse.
    EXPECT_EQ(tutorial->FindStep("Fielded")->field, IRect(1, 2, 3, 4));
    EXPECT_EQ(tutorial->FindStep("Bare")->field, IRect(-100, -100, 10, 10));
    EXPECT_EQ(tutorial->FindStep("Bare")->auraPicture, nullptr);

    // Queued, it is the step "X".
    EXPECT_TRUE(tutorial->AddTutorial("X", true));
    // Either name finds the step, and both calls queue the same one, so the queue lists "X" twice:
    // a duplicate is not dropped. Asking for the current step is stricter and knows only the new
    // name.
    EXPECT_TRUE(tutorial->AddTutorial("Info", true));
    EXPECT_TRUE(tutorial->IsCurrentStep("X"));
    EXPECT_FALSE(tutorial->IsCurrentStep("Info"));
    EXPECT_EQ(tutorial->QueuedNames(), (std::vector<std::string>{"X", "X"}));
    EXPECT_FALSE(tutorial->AddTutorial("Nobody", true));
    EXPECT_EQ(tutorial->QueuedNames().size(), 2u) << "an unknown name queues nothing";
}

TEST_F(TutorialLoading, ContinueAndTwoButtonsGiveThreeButtonsAndATallerDialog)
{
    const std::string button = "<state normal='tutButton' active='tutButton' pressed='tutButton'/>";
    auto tutorial = Tutorial(TutorialXml(
        "<tutorial_info name='Buttons' textId='tutTall' continue='true'><posOk x='5' y='6'/>"
        "<Button name='Yes'><position x='-40' y='0'/>" + button + "</Button>"
        "<Button name='No'><position x='40' y='0'/>" + button + "</Button></tutorial_info>"
        "<tutorial_info name='Plain' textId='tutTall'/>"));
    const TutorialStep* step = tutorial->FindStep("Buttons");
    ASSERT_NE(step, nullptr);
    // The button made by continue='true' comes first, under the name "Train-OK" and at posOk; the
    // step's own buttons follow in file order. The checks by index below depend on this.
    ASSERT_EQ(step->buttons.Size(), 3);
    const auto& buttons = step->buttons.Buttons();
    EXPECT_EQ(buttons[0]->GetName(), "Train-OK");
    EXPECT_EQ(buttons[0]->GetPosition(), IPoint(5, 6));
    EXPECT_EQ(buttons[1]->GetName(), "Yes");
    EXPECT_EQ(buttons[1]->GetPosition(), IPoint(-40, 0));
    EXPECT_EQ(buttons[2]->GetName(), "No");
    EXPECT_EQ(tutorial->FindStep("Plain")->buttons.Size(), 0);

    // Three lines of 16: 33 + 32 + 48 = 113 high, 40 more with buttons.
    Queue(*tutorial, {"Plain"});
    EXPECT_EQ(tutorial->GetDialogRect(), IRect(0, 0, 179, 113));
    // The dialog's rectangle is that of the step at the front, so the queue is emptied before the
    // next step is measured. Both steps use the same text, which leaves the buttons as the only
    // cause of the difference.
    tutorial->AcceptMessage(Message("Clear"));
    Queue(*tutorial, {"Buttons"});
    EXPECT_EQ(tutorial->GetDialogRect(), IRect(0, 0, 179, 153));
}

TEST_F(TutorialLoading, TheDialogGrowsWithItsTextAndTheStepsMinimumWidth)
{
    auto tutorial = Tutorial(TutorialXml("<tutorial_info name='Wide' textId='tutWide'/>"
                                         "<tutorial_info name='Short' textId='tutShort'/>"
                                         "<tutorial_info name='Min' textId='tutShort' minWidth='250'/>"
                                         "<tutorial_info name='Empty'/>"));
    struct Case
    {
        const char* name;
        IRect text;
        IRect dialog;
    };
    // The width is the largest of three: the text's plus 99, the step's minWidth, and 179. "Short"
    // would need 16 + 99 = 115 and so gets 179; "Min" gets its 250. The height works alike: one
    // line needs 33 + 32 + 16 = 81, which is below the least height of 109. A step without text
    // still gets the smallest frame.
    const Case cases[] = {
        // 320 + 46 + 33 + 20 wide.
        {"Wide", IRect(0, 0, 320, 16), IRect(0, 0, 419, 109)},
        {"Short", IRect(0, 0, 16, 16), IRect(0, 0, 179, 109)},
        {"Min", IRect(0, 0, 16, 16), IRect(0, 0, 250, 109)},
        {"Empty", IRect(0, 0, 0, 0), IRect(0, 0, 179, 109)},
    };
    for (const Case& c : cases) {
        // Without this the first case's step would stay at the front and be measured each time.
        tutorial->AcceptMessage(Message("Clear"));
        Queue(*tutorial, {c.name});
        EXPECT_EQ(tutorial->GetTextRect(), c.text) << c.name;
        EXPECT_EQ(tutorial->GetDialogRect(), c.dialog) << c.name;
    }
}

TEST_F(TutorialLoading, AStepReadsItsFlagsArrowsAndTimersOverTheSharedOnes)
{
    // The file must be in place before Tutorial() builds and loads the task, as the shared timers
    // checked below come from it. It leaves out "hide_all" on purpose.
    folder->write(TutorialSettings::kFileName,
                  SettingsXml("wait='0.25' appear_avatar='0.75' appear_text='1.5' show='6' hide_text='2'"));
    auto tutorial = Tutorial(TutorialXml(
        "<tutorial_info name='Full' skip='true' paused='1' skip_wait='true' mouse_down_block='true' "
        "mouse_move_block='true' continueWithoutButton='true' minWidth='7'>"
        "<timers wait='3' show='9'/>"
        "<arrow x='10' y='20'/><arrow x='30' y='40' angle='90' size='2' delay='1.5'/>"
        "<control_buttons><button name='StartGame'/><button name='Other'/></control_buttons>"
        "</tutorial_info><tutorial_info name='Defaults'/>"));
    const TutorialStep* full = tutorial->FindStep("Full");
    ASSERT_NE(full, nullptr);
    // paused is written as '1' and the others as 'true': both spellings switch a flag on.
    EXPECT_TRUE(full->skip && full->paused && full->skipWait && full->mouseDownBlock && full->mouseMoveBlock &&
                full->continueWithoutButton);
    EXPECT_EQ(full->minWidth, 7);
    // Two buttons are listed, and the step keeps the first.
    EXPECT_EQ(full->controlButtonName, "StartGame");
    // The file gives no click delay, so this is the default.
    EXPECT_FLOAT_EQ(full->clickDelay, 0.3f);
    ASSERT_EQ(full->arrows.size(), 2u);
    EXPECT_EQ(full->arrows[0].position, IPoint(10, 20));
    // The first arrow gives only its position and shows the defaults, size 0.85 and delay 0; the
    // second sets all of its values.
    EXPECT_FLOAT_EQ(full->arrows[0].size, 0.85f);
    EXPECT_FLOAT_EQ(full->arrows[0].delay, 0.0f);
    EXPECT_FLOAT_EQ(full->arrows[1].angle, 90.0f);
    EXPECT_FLOAT_EQ(full->arrows[1].size, 2.0f);
    EXPECT_FLOAT_EQ(full->arrows[1].delay, 1.5f);

    // Its own timers where it gives them, the shared ones elsewhere; the
    // settings' missing "hide_all" is the program's 0.5.
    const TutorialDurations& t = full->timers;
    EXPECT_FLOAT_EQ(t.wait, 3.0f);
    EXPECT_FLOAT_EQ(t.show, 9.0f);
    EXPECT_FLOAT_EQ(t.appearAvatar, 0.75f);
    EXPECT_FLOAT_EQ(t.appearText, 1.5f);
    EXPECT_FLOAT_EQ(t.hideText, 2.0f);
    EXPECT_FLOAT_EQ(t.hideAll, 0.5f);

    // This step comes after "Full" in the same file, so its wait of 0.25 also shows that one
    // step's timers do not leak into the shared ones.
    const TutorialStep* plain = tutorial->FindStep("Defaults");
    EXPECT_FALSE(plain->skip || plain->paused || plain->skipWait || plain->mouseDownBlock || plain->withOk);
    EXPECT_TRUE(plain->controlButtonName.empty());
    EXPECT_FLOAT_EQ(plain->timers.wait, 0.25f);
    EXPECT_TRUE(plain->arrows.empty());
}

TEST_F(TutorialLoading, TheFileNamesItsFunctionsAndALaterLoadReplacesTheSteps)
{
    // The show function is given under the key "funciton_on_show", spelt just so, and is expected
    // to be read from it. The step "A" stands twice to show which element counts.
    auto tutorial = Tutorial(TutorialXml("<tutorial_info name='A'/><tutorial_info name='A' skip='true'/>"
                                         "<tutorial_info name='B'/>",
                                         "funciton_on_show='OnShow' function_on_hide='OnHide'"));
    EXPECT_EQ(tutorial->GetShowFunction(), "OnShow");
    EXPECT_EQ(tutorial->GetHideFunction(), "OnHide");
    ASSERT_NE(tutorial->FindStep("A"), nullptr);
    EXPECT_TRUE(tutorial->FindStep("A")->skip) << "the later element of a name is read afresh";
    // Fills the queue, so that the next load has something to drop.
    Queue(*tutorial, {"A", "B"});

    folder->write("Other.xml", TutorialXml("<tutorial_info name='C'/>"));
    // A successful load replaces everything that came from the previous file: the steps, the
    // function names and the queue, which leaves the task idle. The queued entries refer to the
    // old steps and could not outlive them.
    tutorial->LoadTutorials("Other.xml");
    EXPECT_EQ(tutorial->FindStep("A"), nullptr);
    EXPECT_NE(tutorial->FindStep("C"), nullptr);
    EXPECT_TRUE(tutorial->GetShowFunction().empty());
    EXPECT_TRUE(tutorial->QueuedNames().empty()) << "nothing queued points into the old steps";
    EXPECT_EQ(tutorial->GetState(), TaskTutorial::kIdle);

    // A file that cannot be read, or holds no tutorials, keeps the steps.
    folder->write("Broken.xml", "<Tutorial><tutorials>");
    folder->write("Empty.xml", "<Tutorial/>");
    for (const char* file : {"Missing.xml", "Broken.xml", "Empty.xml"}) {
        tutorial->LoadTutorials(file);
        EXPECT_NE(tutorial->FindStep("C"), nullptr) << file;
        EXPECT_NE(log->logged().find(file), std::string::npos) << file << " is logged";
    }
}

TEST_F(TutorialLoading, AnUnknownTextIsLoggedAndShowsEmpty)
{
    auto tutorial = Tutorial(TutorialXml("<tutorial_info name='S' textId='tutNoSuchText'/>"));
    // An unknown text still yields a text object, so code that measures or draws the step's text
    // does not meet a null pointer here.
    ASSERT_NE(tutorial->FindStep("S")->text, nullptr);
    EXPECT_EQ(tutorial->FindStep("S")->text->getText(), "");
    EXPECT_NE(log->logged().find("Not found text: tutNoSuchText"), std::string::npos);
}

TEST_F(TutorialLoading, WithoutTheSettingsThereIsNoSkipButtonAndTheCurvesStayAtOne)
{
    // Removed before the tutorial is made, for the same reason that other tests write it first.
    folder->remove(TutorialSettings::kFileName);
    // "Tutorial-Skip" has to be among the steps, as it is the question that the skip message
    // queues.
    auto tutorial = Tutorial(TutorialXml("<tutorial_info name='S' skip='true' textId='tutShort'/>"
                                         "<tutorial_info name='Tutorial-Skip'/>"));
    EXPECT_EQ(tutorial->GetSkipButton(), nullptr);
    EXPECT_FALSE(TutorialSettings::Shared().IsLoaded());
    EXPECT_NE(log->logged().find("Tutorial_Settings.xml cannot be read"), std::string::npos);

    // The step shows at full size, its skip panel never, and the skip still
    // asks its question.
    Queue(*tutorial, {"S"});
    ASSERT_TRUE(RunUntil(*tutorial, TaskTutorial::kShown));
    // With no curve to follow, the scale is a constant 1: the dialog is at full size from the
    // start and does not stay invisible.
    EXPECT_FLOAT_EQ(tutorial->GetAvatarScale(), 1.0f);
    EXPECT_FLOAT_EQ(tutorial->GetDialogScale(), 1.0f);
    Run(*tutorial, 2.0f);
    // The step allows skipping and two seconds have passed, but without a skip button the panel
    // does not begin to slide in.
    EXPECT_FLOAT_EQ(tutorial->GetSkipAlpha(), 0.0f);
    // Drawing must cope with the skip button being null.
    tutorial->Draw();
    // The point where the skip button is pressed when the settings are there; here nothing takes
    // the press.
    EXPECT_FALSE(tutorial->MouseDown(IPoint(514, 738)));
    // The message does not need the button to exist. "S" stays at the front while it hides, then
    // comes the question, then a copy of "S" to return to.
    tutorial->AcceptMessage(Message("TutSkipBtn", "press"));
    EXPECT_EQ(tutorial->QueuedNames(), (std::vector<std::string>{"S", "Tutorial-Skip", "S"}));
}

TEST_F(TutorialLoading, ACurveTheSettingsLeaveOutIsLoggedAndStaysAtOne)
{
    // One curve has two keys, one element is present but holds no key, and the two hide curves are
    // absent. The last two kinds are treated alike: logged, and constant at 1.
    folder->write(TutorialSettings::kFileName,
                  "<TutorialSettings><spline_dialog_appear><key value='0'/><key value='0.5'/></spline_dialog_appear>"
                  "<spline_avatar_appear/></TutorialSettings>");
    auto tutorial = Tutorial(TutorialXml("<tutorial_info name='S'/>"));
    const TutorialSettings& settings = TutorialSettings::Shared();
    // Settings that lack some parts still count as loaded, and the skip button is made.
    EXPECT_TRUE(settings.IsLoaded());
    EXPECT_NE(tutorial->GetSkipButton(), nullptr);
    // The two keys span the range from 0 to 1, so the end gives the last key, 0.5, and the middle
    // gives 0.25, halfway between 0 and 0.5.
    EXPECT_FLOAT_EQ(settings.dialogAppear(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(settings.dialogAppear(0.5f), 0.25f);
    for (const TutorialCurve* curve : {&settings.avatarAppear, &settings.dialogHide, &settings.avatarHide})
        EXPECT_FLOAT_EQ((*curve)(0.3f), 1.0f);
    const std::string logged = log->logged();
    // The log puts the curve's name in quotes, and the search includes them. The check after the
    // loop leaves the quotes out and so rules out any mention of the curve that was given.
    for (const char* name : {"spline_avatar_appear", "spline_dialog_hide", "spline_avatar_hide"})
        EXPECT_NE(logged.find(std::string("\"") + name + "\""), std::string::npos) << name;
    EXPECT_EQ(logged.find("spline_dialog_appear"), std::string::npos);
    // Without timers the durations are the program's.
    EXPECT_FLOAT_EQ(settings.durations.show, 4.0f);
    EXPECT_FLOAT_EQ(settings.durations.appearAvatar, 0.5f);
}

} // namespace
