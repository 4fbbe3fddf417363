// The dialog window's behaviour: its states and what moves it between them,
// the pop, activation and hide animations, the layout around its text, the
// next-click hint a player's first windows show at once, the keys and
// clicks that continue, its buttons, and the keys its element must have.
#include <gtest/gtest.h>

#include <functional>

#include "DialogTestSupport.h"
#include "Interface/HandButtonSimple.h"

namespace {

using Strings = std::vector<std::string>;

// The smallest useful window: two bytes of text, no face and no button, so sizes and states come
// from the defaults.
const std::string kPlain =
    "<DialogWindow continue='true' textId='dlgShort'><pos x='300' y='200'/></DialogWindow>";

class DialogWindows : public DialogTest
{
protected:
    // Time passes in small steps, as in a running game. The small margin keeps a rounded sum that
    // ends just under the total from adding one more step.
    static void run(DialogWindow& w, float seconds, float step = 0.01f)
    {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step)
            w.Update(step);
    }
    static void send(DialogWindow& w, const std::string& name, const std::string& data = "")
    {
        w.AcceptMessage(Message(name, data));
    }
    // The text id goes in under both "speach" and "text", and the speaking time in seconds under
    // "timeSpeak".
    static Message param(const std::string& textId, float time)
    {
        Message m("SetParam");
        m.getVariables().setString("speach", textId);
        m.getVariables().setString("text", textId);
        m.getVariables().setFloat("timeSpeak", time);
        return m;
    }
};

// Drives a fresh window into one of its states.
void Reach(DialogWindow& w, int state)
{
    auto go = [&](const char* name) { w.AcceptMessage(Message(name)); };
    auto run = [&](float seconds) {
        // Counting whole steps avoids the drift of a summed float: 0.1 s is ten updates.
        for (int i = 0; i < int(seconds * 100.0f); ++i)
            w.Update(0.01f);
    };
    switch (state) {
    case DialogWindow::kHidden:
        break;
    case DialogWindow::kShowing:
        go("Init");
        break;
    case DialogWindow::kHiding:
        go("Hide");
        break;
    case DialogWindow::kActive:
        go("SetActive");
        run(1.0f);
        break;
    // SetActive on a window that is showing finishes on the next update, as a test below checks,
    // so it cannot hold this state over time. Going through active and then sending Init starts an
    // activation that is still running after 0.1 s.
    case DialogWindow::kActivating:
        go("SetActive");
        run(1.0f);
        go("Init");
        run(0.1f);
        break;
    // No update follows SetNoActive, so the window is caught at the very start of giving way.
    case DialogWindow::kDeactivating:
        go("SetActive");
        run(1.0f);
        go("SetNoActive");
        break;
    // The second full second is well over the 0.4 s that giving way takes.
    case DialogWindow::kInactive:
        go("SetActive");
        run(1.0f);
        go("SetNoActive");
        run(1.0f);
        break;
    }
    // A failed ASSERT leaves only this function; the calling test goes on with the window in
    // whatever state it has.
    ASSERT_EQ(w.GetState(), state) << "could not reach the state";
}

// Each row puts a new window into its starting state, does one thing and checks the state that
// follows, so no row depends on another.
TEST_F(DialogWindows, StateTable)
{
    using W = DialogWindow;
    struct Case {
        int from;
        std::function<void(DialogWindow&)> act;
        const char* what;
        int to;
    };
    auto message = [](const char* name) { return [name](DialogWindow& w) { w.AcceptMessage(Message(name)); }; };
    auto setParam = [](DialogWindow& w) { w.AcceptMessage(param("dlgShort", 3.0f)); };
    // The seconds are captured by value because the returned function runs long after this call
    // has ended.
    auto wait = [](float seconds) {
        return [seconds](DialogWindow& w) {
            for (int i = 0; i < int(seconds * 100.0f); ++i)
                w.Update(0.01f);
        };
    };
    // The same message can lead to different states: Init shows a hidden or hiding window but
    // activates one that is already showing. Time alone never moves a showing window on. The two
    // waits while hiding lie on either side of the end: 0.9 s at 0.7 per second is 0.63, short of
    // 0.65, and 0.95 s is 0.665, past it.
    const Case cases[] = {
        {W::kHidden, message("Init"), "Init", W::kShowing},
        {W::kHidden, setParam, "SetParam", W::kShowing},
        {W::kHidden, message("Hide"), "Hide", W::kHiding},
        {W::kHidden, message("SetActive"), "SetActive", W::kActivating},
        {W::kHidden, message("SetNoActive"), "SetNoActive", W::kDeactivating},
        {W::kShowing, message("Hide"), "Hide", W::kHiding},
        {W::kShowing, message("SetActive"), "SetActive", W::kActivating},
        {W::kShowing, message("SetNoActive"), "SetNoActive", W::kDeactivating},
        {W::kShowing, message("Init"), "Init", W::kActivating},
        {W::kShowing, wait(5.0f), "time", W::kShowing},
        {W::kActivating, wait(0.5f), "time", W::kActive},
        {W::kActivating, message("SetNoActive"), "SetNoActive", W::kDeactivating},
        {W::kActivating, message("Hide"), "Hide", W::kHiding},
        {W::kActive, message("SetNoActive"), "SetNoActive", W::kDeactivating},
        {W::kActive, message("Init"), "Init", W::kActivating},
        {W::kActive, message("SetActive"), "SetActive", W::kActivating},
        {W::kActive, message("TrainSkip"), "TrainSkip", W::kHiding},
        {W::kDeactivating, wait(0.5f), "time", W::kInactive},
        {W::kDeactivating, setParam, "SetParam", W::kActivating},
        {W::kDeactivating, message("SetActive"), "SetActive", W::kActivating},
        {W::kDeactivating, message("TrainNoSkip"), "TrainNoSkip", W::kHiding},
        {W::kInactive, message("Init"), "Init", W::kActivating},
        {W::kInactive, message("SetActive"), "SetActive", W::kActivating},
        {W::kInactive, message("TrainSkipPressed"), "TrainSkipPressed", W::kHiding},
        // 0.65 s of the hide clock at 0.7 per second.
        {W::kHiding, wait(0.9f), "time", W::kHiding},
        {W::kHiding, wait(0.95f), "time", W::kHidden},
        {W::kHiding, message("Init"), "Init", W::kShowing},
        {W::kHiding, setParam, "SetParam", W::kShowing},
        {W::kActive, message("KillMe"), "KillMe", W::kActive},
        {W::kActive, message("Unknown"), "Unknown", W::kActive},
    };
    for (const Case& c : cases) {
        auto w = Window(kPlain);
        Reach(*w, c.from);
        c.act(*w);
        // Checked straight after the action with no further update, so message rows see the state
        // the message itself sets.
        EXPECT_EQ(w->GetState(), c.to) << "from state " << c.from << " by " << c.what;
    }
}

// Two clocks overlap here: the frame and its alpha take 0.3 s from Init, and the bubble starts at
// 0.25 s and takes 0.4 s, so the whole pop lasts 0.65 s.
TEST_F(DialogWindows, ThePopGrowsTheFrameFirstAndTheBubbleAfterAQuarterSecond)
{
    auto w = Window(kPlain);
    EXPECT_FLOAT_EQ(w->GetFrameScale(), 0.3f) << "the show curve's first key";
    EXPECT_FLOAT_EQ(w->GetBodyScale(), 0.0f) << "the pop curve's first key";
    send(*w, "Init");
    // Half of the frame's 0.3 s, and still before the bubble's start at 0.25 s.
    w->Update(0.15f);
    EXPECT_NEAR(w->GetAppearAlpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(w->GetFrameScale(), 0.9f, 1e-5f) << "halfway through the show curve: its middle key";
    EXPECT_EQ(w->GetBodyScale(), 0.0f) << "the bubble waits";
    w->Update(0.16f); // 0.31 s: the pop at 0.06 of its 0.4 s
    EXPECT_EQ(w->GetFrameScale(), 1.0f);
    EXPECT_EQ(w->GetAppearAlpha(), 1.0f);
    EXPECT_GT(w->GetBodyScale(), 0.0f);
    EXPECT_LT(w->GetBodyScale(), 0.5f);
    // The total is now 0.81 s, past the end at 0.65 s, so the bubble must rest at exactly full
    // size.
    w->Update(0.5f);
    EXPECT_EQ(w->GetBodyScale(), 1.0f);
    EXPECT_EQ(w->GetState(), DialogWindow::kShowing) << "a shown window stays showing";
}

// Activation does not wait for the pop: SetActive comes at 0.1 s, a third of the way through the
// frame's growth, and one update later frame and face are at full size.
TEST_F(DialogWindows, SetActiveEndsThePopAtOnceAndTheBubbleFollowsTheActivationCurve)
{
    auto w = Window(kPlain);
    send(*w, "Init");
    w->Update(0.1f);
    send(*w, "SetActive");
    w->Update(0.1f);
    EXPECT_EQ(w->GetFrameScale(), 1.0f);
    EXPECT_EQ(w->GetAvatarScale(), 1.0f);
    // activeLevel goes on from 1 and so ends at once, on the curve's end.
    EXPECT_EQ(w->GetState(), DialogWindow::kActive);
    EXPECT_FLOAT_EQ(w->GetBodyScale(), 1.0f);
}

// The active level runs between 1 and 0 in 0.4 s, and the bubble's size follows it by a curve. The
// frame is not part of this, so its alpha stays at 1.
TEST_F(DialogWindows, GivingWayShrinksTheBubbleAndTheNextShowGrowsItFromSmall)
{
    auto w = Window(kPlain);
    Reach(*w, DialogWindow::kActive);
    send(*w, "SetNoActive");
    EXPECT_EQ(w->GetAppearAlpha(), 1.0f);
    // Half of the 0.4 s, so the level is halfway down. The 0.3 s after it overshoots the end, and
    // the state must settle at inactive.
    w->Update(0.2f);
    EXPECT_NEAR(w->GetActiveLevel(), 0.5f, 1e-5f);
    w->Update(0.3f);
    EXPECT_EQ(w->GetState(), DialogWindow::kInactive);
    EXPECT_FLOAT_EQ(w->GetBodyScale(), 0.3f) << "the deactivation curve at 0";

    // Drawn since it gave way: the next show starts from activeLevel 0.
    send(*w, "Init");
    EXPECT_EQ(w->GetActiveLevel(), 0.0f);
    // The level climbs at the same rate as it fell: 0.2 s of 0.4 s brings it from 0 to 0.5.
    w->Update(0.2f);
    EXPECT_NEAR(w->GetActiveLevel(), 0.5f, 1e-5f);
    // Told again before a frame passed, it goes on from where it is.
    send(*w, "SetNoActive");
    // No update lies between the two messages. If Init started over from 0 here, the bubble would
    // jump to small in the middle of its growth.
    send(*w, "Init");
    EXPECT_NEAR(w->GetActiveLevel(), 0.5f, 1e-5f);
}

// Hiding runs the 0.65 s pop backwards at 0.7 of its speed, about 0.93 s in all. A hidden window
// starts it from full size too.
TEST_F(DialogWindows, HidingPlaysThePopBackwardsFromFullSizeAndASecondHideChangesNothing)
{
    auto w = Window(kPlain);
    send(*w, "Hide");
    // One step takes only 0.007 s off the pop, so the bubble is near full size but need not equal
    // it, hence the wide tolerance.
    w->Update(0.01f);
    EXPECT_EQ(w->GetFrameScale(), 1.0f) << "from full size, even from hidden";
    EXPECT_NEAR(w->GetBodyScale(), 1.0f, 0.03f);
    // After 0.51 s in all, about 0.36 of the 0.65 is used up, so the second Hide arrives in the
    // middle of the animation.
    run(*w, 0.5f);
    const float clock = w->GetShowClock();
    send(*w, "Hide");
    EXPECT_EQ(w->GetShowClock(), clock);
    EXPECT_EQ(w->GetState(), DialogWindow::kHiding);
    // This makes 1.01 s since the first Hide, enough to finish. Had the second Hide started the
    // clock again, 0.5 s would be too little and the window would still be hiding.
    run(*w, 0.5f);
    EXPECT_EQ(w->GetState(), DialogWindow::kHidden);
    EXPECT_LT(w->GetFrameScale(), 0.35f);
    EXPECT_EQ(w->GetBodyScale(), 0.0f);
}

// The size is the text's plus margins, 76 + 25 across and 50 down, but not less than 201 x 125. A
// window that continues by key, or has a button, gets 35 more below the text.
TEST_F(DialogWindows, TheWindowFitsItsTextAndKeepsRoomUnderItForTheHintOrButtons)
{
    struct Case {
        const char* textId;
        const char* keys;
        int width;
        int height;
    };
    const char* button = "<Button name='b'><state normal='dlgButton' active='dlgButton' pressed='dlgButton'/>"
                         "<position x='0' y='20'/></Button>";
    // "dlgWide" is 40 glyphs of 8, so 320 + 101 = 421 wide. "dlgTall" is five lines of 16, so 80 +
    // 50 = 130 high, and 165 with room for the hint. For "dlgShort" even 16 + 50 + 35 = 101 stays
    // under 125, so "continue" makes no difference there. An unknown text id still gets the
    // smallest window.
    const Case cases[] = {
        {"dlgShort", "continue='true'", 201, 125},
        {"dlgShort", "continue='false'", 201, 125},
        {"dlgWide", "continue='false'", 320 + 76 + 25, 125},
        {"dlgTall", "continue='false'", 201, 80 + 50},
        {"dlgTall", "continue='true'", 201, 80 + 50 + 35},
        {"dlgTall", "continue='false'", 201, 80 + 50 + 35}, // with a button
        {"unknownText", "continue='true'", 201, 125},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Only the sixth row gets the button. Rows are counted from 1, so a row put in before it
        // must change this number.
        const bool withButton = ++row == 6;
        auto w = Window(std::string("<DialogWindow ") + c.keys + " textId='" + c.textId +
                        "'><pos x='300' y='200'/>" + (withButton ? button : "") + "</DialogWindow>");
        EXPECT_EQ(w->GetWidth(), c.width) << c.textId << " " << c.keys;
        EXPECT_EQ(w->GetHeight(), c.height) << c.textId << " " << c.keys;
    }

    auto w = Window(kPlain);
    Message move("SetPos");
    move.getVariables().setPoint("Pos", IPoint(101, 51));
    w->AcceptMessage(move);
    // A new text must lay the window out again without moving it: the position set just before
    // stays and the width grows from 201 to 421.
    send(*w, "SetTextId", "dlgWide");
    EXPECT_EQ(w->GetPos(), IPoint(101, 51));
    EXPECT_EQ(w->GetWidth(), 421);
    EXPECT_TRUE(w->IsInside(IPoint(101 + 421, 51 + 125))) << "edges belong to the window";
    EXPECT_FALSE(w->IsInside(IPoint(100, 100)));

    auto empty = Window("<DialogWindow continue='true' textId=''><pos x='3' y='4'/></DialogWindow>");
    EXPECT_EQ(empty->GetText(), nullptr);
    // With an empty text id no text object is made, and the height keeps its value from before any
    // layout.
    EXPECT_EQ(empty->GetHeight(), -1) << "not laid out without a text";
}

// The count of first windows belongs to the active player, not to the window, so it carries over
// from one new window to the next and stops at 2.
TEST_F(DialogWindows, APlayersFirstTwoWindowsShowTheHintAtOnceLaterOnesAfterTheText)
{
    struct Expected {
        float hintClock;
        float buttonDelay;
        int counter;
    };
    const float t = 4.0f;
    // With a speaking time of 4 s, the first two shows set the hint clock to 8 and delay the
    // button's hint by 4. Later shows set the clock to -(4 + 3) = -7, with no delay for the
    // button.
    const Expected shows[] = {{8.0f, t, 1}, {8.0f, t, 2}, {-(t + 3.0f), 0.0f, 2}, {-(t + 3.0f), 0.0f, 2}};
    for (const Expected& e : shows) {
        auto w = Window(kPlain);
        w->AcceptMessage(param("dlgShort", t));
        EXPECT_FLOAT_EQ(w->GetHintClock(), e.hintClock);
        EXPECT_FLOAT_EQ(w->GetButtonHintDelay(), e.buttonDelay);
        EXPECT_EQ(state->info.getLocalInt("FirstDialogWindowShow", 0), e.counter);
    }
    // Another player starts again from the beginning.
    state->info.AddNewPlayer("Bea");
    // Adding a player is followed by making her active, because the count is read from the active
    // one. Hers is still 0, so the clock is 8 again.
    state->info.setActivePlayer("Bea");
    auto w = Window(kPlain);
    w->AcceptMessage(param("dlgShort", t));
    EXPECT_FLOAT_EQ(w->GetHintClock(), 8.0f);
}

// Keys arrive as text, and only "-32" and "-13" continue. The same numbers without the minus do
// nothing, nor do other negative keys.
TEST_F(DialogWindows, SpaceAndEnterContinueOnlyAWindowThatAsksForIt)
{
    struct Case {
        const char* continueKey;
        const char* key;
        bool continues;
    };
    // "1" counts as true for the element's "continue", the same as "true".
    const Case cases[] = {
        {"true", "-32", true},   {"true", "-13", true},   {"1", "-32", true},      {"false", "-32", false},
        {"false", "-13", false}, {"true", "32", false},   {"true", "13", false},   {"true", "-27", false},
        {"true", "-65", false},
    };
    for (const Case& c : cases) {
        auto w = Window(std::string("<DialogWindow continue='") + c.continueKey +
                        "' textId='dlgShort'><pos x='0' y='0'/></DialogWindow>");
        send(*w, "KeyPress", c.key);
        // Rows that expect nothing follow rows that report, so TakeReports has to hand over the
        // reports and leave none for the next row.
        EXPECT_EQ(TakeReports(), c.continues ? Strings{"Train-OK/press"} : Strings{})
            << "continue=" << c.continueKey << " key " << c.key;
    }
}

// Four things decide: the element allows it, the window has been up long enough, the point lies
// outside its rectangle, and that rectangle depends on the side the face is on.
TEST_F(DialogWindows, AClickBesideTheWindowContinuesAfterHalfASecondAClickOnItNever)
{
    // "withoutButton" fills the element's "continueWithoutButton". "continue" stays false in every
    // row, so the clicks are shown to work without the key setting.
    struct Case {
        bool withoutButton;
        float after;
        IPoint point;
        bool continues;
        bool mirrored;
    };
    // The window spans (300, 200) to (501, 325); mirrored, (99, 200) to (300, 325).
    const Case cases[] = {
        {true, 0.6f, IPoint(100, 100), true, false},  {true, 0.4f, IPoint(100, 100), false, false},
        {true, 0.6f, IPoint(400, 250), false, false}, {true, 5.0f, IPoint(300, 200), false, false},
        {true, 5.0f, IPoint(501, 325), false, false}, {true, 5.0f, IPoint(502, 325), true, false},
        {false, 5.0f, IPoint(100, 100), false, false}, {true, 5.0f, IPoint(200, 250), false, true},
        {true, 5.0f, IPoint(400, 250), true, true},
    };
    // The corners (300, 200) and (501, 325) still belong to the window, and (502, 325) is the
    // first point beside it. For the mirrored window the answers swap: (200, 250) is now on it and
    // (400, 250) beside it.
    for (const Case& c : cases) {
        auto w = Window(std::string("<DialogWindow continue='false' continueWithoutButton='") +
                        (c.withoutButton ? "true" : "false") + "' textId='dlgShort'><pos x='300' y='200'/>" +
                        (c.mirrored ? "<Avatar Left='false' name='Linda' speechPause='0'/>" : "") + "</DialogWindow>");
        // The waiting time is counted from here: 0.4 s is too early for a click and 0.6 s is
        // enough.
        w->AcceptMessage(param("dlgShort", 2.0f));
        run(*w, c.after);
        // MouseDown returns whether the window took the click, and this must agree with the report
        // sent.
        EXPECT_EQ(w->MouseDown(c.point), c.continues) << c.point.x << "," << c.point.y << " after " << c.after;
        EXPECT_EQ(TakeReports(), c.continues ? Strings{"Train-OK/press"} : Strings{})
            << c.point.x << "," << c.point.y << " after " << c.after;
    }
}

// A button takes a press inside the window, where a plain click does nothing. Its position is an
// offset from the middle of the window's bottom edge.
TEST_F(DialogWindows, ItsButtonsArePlacedFromTheBottomCentreAndPressedThere)
{
    auto w = Window("<DialogWindow continue='false' textId='dlgShort'><pos x='300' y='200'/>"
                    "<Button name='Skip'><state normal='dlgButton' active='dlgButton' pressed='dlgButton'/>"
                    "<position x='30' y='17'/></Button></DialogWindow>");
    ASSERT_EQ(w->GetButtons().Size(), 1);
    w->AcceptMessage(param("dlgShort", 2.0f));
    // One second is past the 0.65 s of the pop, so the window stands at full size when the mouse
    // comes.
    run(*w, 1.0f);
    w->Draw();
    // Centred 30 right of the bottom centre (400, 200) and 17 up: 40 x 20.
    const IPoint onIt(300 + 100 + 30 + 15, 200 + 17 + 5);
    // The point is (445, 222). The button's centre is at x = 430 and it is 40 wide, so it covers
    // 410 to 450. The move comes before the press, as with a real mouse.
    w->MouseMove(onIt);
    EXPECT_TRUE(w->MouseDown(onIt)) << "the button takes the press inside the window";
    w->MouseUp(onIt);
    // One click gives three reports in this order, with the press sent between down and up.
    EXPECT_EQ(TakeReports(), (Strings{"Skip/down", "Skip/press", "Skip/up"}));

    // A mirrored window's rectangle, and its buttons with it, reach leftwards.
    auto mirrored = Window("<DialogWindow continue='false' textId='dlgShort'><pos x='300' y='200'/>"
                           "<Avatar Left='false' name='Linda' speechPause='0'/>"
                           "<Button name='Back'><state normal='dlgButton' active='dlgButton' pressed='dlgButton'/>"
                           "<position x='30' y='17'/></Button></DialogWindow>");
    mirrored->AcceptMessage(param("dlgShort", 2.0f));
    run(*mirrored, 1.0f);
    mirrored->Draw();
    // The window now reaches from 99 to 300, so its middle is near 200, but the offset of 30 still
    // goes to the right: the centre is at 230 and the point at 245. With the offset mirrored too,
    // the button would end at 190 and the press would miss.
    const IPoint onMirrored(300 - 100 + 30 + 15, 200 + 17 + 5);
    mirrored->MouseMove(onMirrored);
    EXPECT_TRUE(mirrored->MouseDown(onMirrored));
    mirrored->MouseUp(onMirrored);
    EXPECT_EQ(TakeReports(), (Strings{"Back/down", "Back/press", "Back/up"}));

    // While the window is away its buttons cannot be pressed.
    send(*w, "Hide");
    // Longer than the 0.93 s that hiding takes, so the window is fully hidden. The press at the
    // same point must be refused and leave no report.
    run(*w, 1.0f);
    w->Draw();
    w->MouseMove(onIt);
    EXPECT_FALSE(w->MouseDown(onIt));
    EXPECT_EQ(TakeReports(), Strings{});
}

// The answer is a message whose publisher names it. A query the window does not know gets one with
// an empty publisher.
TEST_F(DialogWindows, QueriesAnswerTheFramesAlphaOnly)
{
    auto w = Window(kPlain);
    send(*w, "Init");
    // Half of the frame's 0.3 s, so the alpha to be reported is 0.5.
    w->Update(0.15f);
    Message answer = w->QueryState(Message("GetAlpha"));
    EXPECT_EQ(answer.getPublisher(), "Alpha");
    EXPECT_NEAR(answer.getVariables().getFloat("alpha"), 0.5f, 1e-5f);
    EXPECT_EQ(w->QueryState(Message("Other")).getPublisher(), "");
}

// An element with nearly everything missing must still give a window that can be used, with a line
// in the log for each missing key.
TEST_F(DialogWindows, MissingKeysAreLoggedAndTakeDefaults)
{
    XmlText xml("<Layers><Layer name='Talk'><Controls><DialogWindow><pos x='5'/>"
                "<Avatar/></DialogWindow></Controls></Layer></Layers>");
    // The element is taken from inside a whole layer, because the log has to name the layer "Talk"
    // and only the parent elements hold that name.
    DialogWindow w("DialogWindow", xml.root()->first_node("Layer")->first_node("Controls")->first_node());
    // A copy taken before any message is sent, so the key checks below see only what the
    // constructor logged.
    const std::string logged = log->logged();
    for (const char* key : {"continue", "textId", "pos", "Left", "name", "speechPause"})
        EXPECT_NE(logged.find(key), std::string::npos) << "no line about " << key << " in " << logged;
    EXPECT_NE(logged.find("Talk"), std::string::npos) << "the layer is named";
    // The element gives x = 5 but no y, and the x is dropped as well.
    EXPECT_EQ(w.GetPos(), IPoint(-1, -1)) << "both coordinates or none";
    EXPECT_FALSE(w.HasAvatar()) << "a face without a person keeps no empty frame";
    EXPECT_TRUE(w.IsAvatarLeft());
    EXPECT_EQ(w.GetText(), nullptr);
    w.AcceptMessage(Message("KeyPress", "-32"));
    EXPECT_EQ(TakeReports(), Strings{}) << "without \"continue\" keys do not continue";
    // Messages without their variables are logged and change nothing.
    w.AcceptMessage(Message("SetPos"));
    // Sent with none of its variables. The position must stay as it was, and the log must name the
    // missing "timeSpeak", which is read from the log afresh because the copy above is older.
    w.AcceptMessage(Message("SetParam"));
    EXPECT_EQ(w.GetPos(), IPoint(-1, -1));
    EXPECT_NE(log->logged().find("timeSpeak"), std::string::npos);
}

} // namespace
