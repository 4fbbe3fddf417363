// The person's messages as scripts send them: texts by id (missing ones
// shown through "NoSuchText" as plain text), skipping a phrase, waiting for
// what is said, click sounds, the facing direction, carried objects, and
// the dialog messages that end an action or move a dialog on.
#include <string>

#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "PeopleTestSupport.h"
#include "Support/TestTexts.h"
#include "Support/ToneSamples.h"

namespace {

// The logic queues a wait of 100 s, so a person whose queue has run dry is asked once and then
// stays busy; a time near 100 marks that wait in the tests. The function "send" builds the message
// in Lua, so it reaches the person through the bound class. The other two functions note their
// calls in "calls".
const char* const kScripts = R"(
calls = ''
function Probe_Garden_Logic() probe:Wait(100) end
function Dialog_Logic(scene) calls = calls .. 'Dialog_Logic(' .. scene .. ');' end
function WaitStartDialog(what) calls = calls .. 'WaitStartDialog(' .. what .. ');' end
function send(name, data)
    probe:AcceptMessage(Message(name, data))
end
)";

class PersonMessages : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        // The times a text stays up depend on the text speed, so it is fixed before any timing is
        // checked.
        info.SetTextSpeed(1.0f);
        // The two plain texts are named after their length, which sets how long they are shown.
        // "NoSuchText" holds a mark that is replaced by the id that was not found.
        LoadTexts({{"T19", "", std::string(19, 'a')},
                   {"T50", "", std::string(50, 'c')},
                   {"NoSuchText", "", "no text #local:NoSuchText#"}});
        Core::DoString(kScripts);
        probe = std::make_unique<Probe>();
        // The pointer is cast to the class scripts know. Lua gets a plain pointer and doesn't keep
        // the probe alive.
        luabind::globals(Core::MainLuaState)["probe"] = static_cast<PeopleParent*>(probe.get());
    }
    void TearDown() override
    {
        // The script's global goes before the probe it points to, so Lua is not left with a
        // pointer to a deleted person.
        Core::DoString("probe = nil; calls = nil");
        probe.reset();
        PersonTest::TearDown();
    }
    // The name and the data are pasted into single-quoted Lua strings, so neither may hold a quote
    // or a backslash.
    void send(const std::string& name, const std::string& data = "")
    {
        Core::DoString("send('" + name + "', '" + data + "')");
    }
    std::string calls() { return LuaGlobal<std::string>("calls"); }
    // Gives the text queued last, which need not be the one on show. The queue must not be empty.
    std::string shown() { return probe->_talkQueue.back().text->getText(); }

    std::unique_ptr<Probe> probe;
};

TEST_F(PersonMessages, TalkTextShowsTheTextOrSaysWhichIdIsMissing)
{
    send("TalkText", "Empty");
    EXPECT_TRUE(probe->_talkQueue.empty()) << "\"Empty\" shows nothing";
    send("TalkText", "T19");
    ASSERT_EQ(probe->_talkQueue.size(), 1u);
    EXPECT_EQ(shown(), std::string(19, 'a'));
    // The id is shown as it stands: neither another text nor a value is
    // put in for its marks.
    for (const std::string id : {"Lost", "Lost%T19%", "Lost#local:ActivePlayer#"}) {
        // "T19" does exist, so if the marks in the id were replaced, nineteen letters would turn
        // up in the shown text. Earlier texts are still queued, which is why the last one is read.
        send("TalkText", id);
        EXPECT_EQ(shown(), "no text " + id);
    }
    EXPECT_EQ(log->logged().find("Assertion failed"), std::string::npos) << "a missing id is no error here";
}

TEST_F(PersonMessages, SkippingAPhraseWaitsForItsFirstSecond)
{
    // The wait of 10 s gives the skip an action to cut, and its end message tells when that action
    // is over.
    probe->Wait(10.0f);
    probe->AddEndMessageToLastAction(Message("WaitOver"));
    send("TalkText", "T50");
    probe->RunFor(0.6f, 0.05f);
    ASSERT_EQ(probe->_talkState, Probe::kShown);
    send("SkipCurrentPhrase");
    probe->RunFor(0.05f, 0.05f);
    EXPECT_EQ(probe->_talkState, Probe::kShown) << "up for less than a second";
    EXPECT_FALSE(probe->_talkQueue.empty());

    // With this run the text was queued 0.6 + 0.05 + 0.5 = 1.15 s ago, so the second skip is
    // accepted where the first was ignored.
    probe->RunFor(0.5f, 0.05f);
    send("SkipCurrentPhrase");
    // The skip itself just sets the action's time to zero; the action ends and the window begins
    // to close in the next run. That is why these two values are read before it.
    EXPECT_FLOAT_EQ(probe->GetActions().front().time, 0.0f);
    EXPECT_FLOAT_EQ(probe->GetActions().front().timeScale, 2.0f);
    probe->RunFor(0.05f, 0.05f);
    EXPECT_EQ(probe->_talkState, Probe::kClosing);
    EXPECT_TRUE(probe->_talkQueue.empty());
    // TimeOf gives -1 for a message that has not arrived. Here it came after little more than a
    // second instead of 10.
    EXPECT_NE(probe->TimeOf("WaitOver"), -1.0f) << "the action was cut with it";
}

TEST_F(PersonMessages, WaitTextLastsAsLongAsWhatIsSaid)
{
    send("TalkText", "T19");
    Core::DoString("probe:WaitText() probe:AddEndMessageToLastAction(Message('Said'))");
    probe->RunFor(4.5f, 0.05f);
    // A wait ends half a second before its time, as the text closes.
    EXPECT_NEAR(probe->TimeOf("Said"), 3.85f - 0.5f, 0.11f);
    // With no text queued WaitText still adds an action, so the end message has something to hang
    // on, and that action is over within the first step.
    Probe quiet;
    quiet.WaitText();
    quiet.AddEndMessageToLastAction(Message("Nothing"));
    quiet.RunFor(0.05f, 0.05f);
    EXPECT_NE(quiet.TimeOf("Nothing"), -1.0f) << "nothing to wait for";
}

TEST_F(PersonMessages, AClickSoundPlaysOnceWithinItsDelay)
{
    // The tone of 3 s outlasts the 1.125 s run here, so the first voice is still counted when the
    // second one starts.
    ASSERT_TRUE(RegisterTone("ProbeClick0", 3.0));
    MM::Manager& sound = MM::Manager::Instance();
    probe->_clickSoundPrefix = "ProbeClick";
    // The sound's name is the prefix and a number below the count. With a count of 1 the choice
    // can only fall on "ProbeClick0".
    probe->_clickSoundCount = 1;
    probe->_clickSoundDelay = 1.0f;
    send("OnMouseDown");
    send("OnMouseDown");
    EXPECT_EQ(sound.voiceCountOf("ProbeClick0"), 1);
    probe->RunFor(0.875f);
    send("OnMouseDown");
    EXPECT_EQ(sound.voiceCountOf("ProbeClick0"), 1);
    // Now 1.125 s have passed since the click that sounded. The silent click at 0.875 s did not
    // start the delay anew, or it would last until 1.875 s and this click would be silent too.
    probe->RunFor(0.25f);
    send("OnMouseDown");
    EXPECT_EQ(sound.voiceCountOf("ProbeClick0"), 2) << "once the delay is over";
    sound.Stop();
}

TEST_F(PersonMessages, SetArrowTakesOnlyTheEightDirections)
{
    // The rows build on each other, as they run on one person: a refused value leaves the arrow at
    // the 2 that "2.7" was cut down to. Text that is no number counts as 0 and is accepted, while
    // 8, 9 and -3 lie outside 0 .. 7.
    const struct
    {
        const char* data;
        int arrow;
        bool refused;
    } cases[] = {{"6", 6, false}, {"abc", 0, false}, {"2.7", 2, false}, {"9", 2, true}, {"-3", 2, true},
                 {"8", 2, true},  {"7", 7, false}};
    for (const auto& c : cases) {
        // The log keeps growing over the cases, so each one compares the count with the count just
        // before it.
        const std::size_t refusals = GlobalLogCapture::count(log->logged(), "SetArrow refused");
        send("SetArrow", c.data);
        EXPECT_EQ(probe->GetArrow(), c.arrow) << c.data;
        EXPECT_EQ(GlobalLogCapture::count(log->logged(), "SetArrow refused"), refusals + (c.refused ? 1 : 0))
            << c.data;
    }
}

TEST_F(PersonMessages, CarriedObjectsNeedTheirSceneObject)
{
    XmlText xml("<Object type='basket' x='10' y='20' yBound='5'/>");
    GardenObject basket(xml.root(), "Basket");
    PeopleObject record;
    record.sceneObject = &basket;
    probe->_handObjects["Basket"] = record;
    // "Loose" has a record but no scene object, while "Rake" below has no record at all. Both must
    // be refused.
    probe->_handObjects["Loose"] = PeopleObject();

    for (const char* name : {"Rake", "Loose"}) {
        send("TakeObject", name);
        EXPECT_EQ(probe->_handObject, "") << name << " is refused";
        send("WalkToObject", "Rake");
    }
    // Two refusals come from TakeObject, for "Rake" and "Loose", and two from WalkToObject, which
    // is sent with "Rake" in both rounds.
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "refused"), 4u);
    EXPECT_TRUE(probe->GetActions().empty());

    // There is no record named "EmptyBasket"; the one for "Basket" serves both, so its scene
    // object is the one moved away.
    send("TakeObject", "EmptyBasket");
    EXPECT_EQ(probe->_handObject, "EmptyBasket");
    EXPECT_FLOAT_EQ(basket.x, -500.0f) << "the basket's scene object leaves the scene";
    // With something already in hand the message is logged and changes nothing.
    send("TakeObject", "Basket");
    EXPECT_NE(log->logged().find("Probe already has this object in hand: EmptyBasket"), std::string::npos);

    // The drop notes the place and the direction of the person, here (100, 200) and 3, for a later
    // walk back. The message is built by hand because it carries a number among its variables, and
    // "send" passes only text.
    probe->_arrow = 3;
    Core::DoString("local m = Message('DropObject', 'Basket') m:getVariables():setInt('yBound', 77) "
                   "probe:AcceptMessage(m)");
    EXPECT_EQ(probe->_handObject, "");
    EXPECT_EQ(probe->_handObjects["Basket"].position, IPoint(100, 200));
    EXPECT_EQ(probe->_handObjects["Basket"].placement, 3);
    EXPECT_FLOAT_EQ(basket.yBound, 77.0f);
    EXPECT_GT(basket.x, 0.0f);

    send("DropObject", "Basket");
    EXPECT_FLOAT_EQ(basket.yBound, 77.0f) << "nothing in hand: nothing dropped";

    // The wait is queued first to show that the walk is put in front of it. The walk's target and
    // final arrow are those noted at the drop.
    probe->Wait(3.0f);
    send("WalkToObject", "Basket");
    ASSERT_EQ(probe->GetActions().size(), 2u);
    EXPECT_TRUE(probe->GetActions()[0].IsWalk()) << "the walk goes first";
    EXPECT_EQ(probe->GetActions()[0].target, IPoint(100, 200));
    EXPECT_EQ(probe->GetActions()[0].arrow, 3);
}

TEST_F(PersonMessages, FinishingTheDialogActionEndsTheWaitAndDropsTheRest)
{
    // Two waits, each with its own message: the first shows that the action in hand ends properly,
    // the second that what was queued behind it vanishes without sending anything.
    Core::DoString("probe:Wait(10) probe:AddEndMessageToLastAction(Message('WaitEnded')) probe:Wait(5)"
                   " probe:AddEndMessageToLastAction(Message('Dropped'))");
    send("TalkText", "T50");
    probe->RunFor(1.0f);
    Core::DoString("probe:FinishDialogAction(false)");
    EXPECT_TRUE(probe->_talkQueue.empty());
    EXPECT_EQ(probe->_talkState, Probe::kClosing);
    probe->RunFor(0.25f);
    // The run of 1 s is over when the dialog action is finished, so the wait ends in the very next
    // step of 0.125 s.
    EXPECT_NEAR(probe->TimeOf("WaitEnded"), 1.125f, 0.01f);
    EXPECT_EQ(probe->TimeOf("Dropped"), -1.0f);
    ASSERT_EQ(probe->GetActions().size(), 1u);
    // Of the two steps in 0.25 s, the first ends the old wait and the second takes 0.125 s off the
    // wait of 100 s that the logic has queued by then.
    EXPECT_FLOAT_EQ(probe->GetActions().front().time, 100.0f - 0.125f) << "the logic's wait";

    // A text cut short runs on to its end.
    probe->AddTalkText("T50");
    probe->RunFor(0.5f);
    probe->ClearTalkAction(1.0f);
    // With true the queue of actions is empty at once, with no run needed, and the text stays up.
    // With false, above, the text was dropped and its window began to close.
    probe->FinishDialogAction(true);
    EXPECT_TRUE(probe->GetActions().empty());
    EXPECT_EQ(probe->_talkQueue.size(), 1u);
    EXPECT_EQ(probe->_talkState, Probe::kShown);
}

TEST_F(PersonMessages, AClosingWindowMovesTheDialogOnWhenItsActionEndsWithTheNextScene)
{
    probe->AcceptMessage(Message("StartDialog", 1));
    EXPECT_TRUE(probe->InDialog());
    probe->Wait(10.0f);
    // The end message hangs on a wait far longer than the text, so an early call can only be due
    // to the window closing.
    probe->AddEndMessageToLastAction(Message("GoToNextDialogScene", "second"));
    send("TalkText", "T19");
    // The window starts to close at about 3.6 s. The runs end at 3.5 s and 3.7 s, one on each side
    // of it.
    probe->RunFor(3.5f, 0.05f);
    EXPECT_EQ(calls(), "");
    probe->RunFor(0.2f, 0.05f);
    EXPECT_EQ(calls(), "Dialog_Logic(second);") << "as the window starts closing, not after the 10 s";
    EXPECT_EQ(probe->_talkState, Probe::kClosing);

    // The message calls the script with its data and leaves the person waiting until
    // "StartActiveDialog" arrives.
    send("WaitDialog", "Tom");
    EXPECT_EQ(calls(), "Dialog_Logic(second);WaitStartDialog(Tom);");
    EXPECT_TRUE(probe->WaitDialog());
    send("StartActiveDialog");
    EXPECT_FALSE(probe->WaitDialog());

    // Out of the dialog: the action in hand ends at once.
    probe->Wait(5.0f);
    probe->AddEndMessageToLastAction(Message("Left"));
    send("FinishDialog");
    EXPECT_FALSE(probe->InDialog());
    // InDialog turns false with the message itself; IsInDialogNow is read after the steps in which
    // the cut action ends.
    probe->RunFor(0.25f, 0.05f);
    EXPECT_EQ(probe->IsInDialogNow(), 0);
}

// Two persons take turns: each text closing with its action's
// "GoToNextDialogScene" lets the dialog script give the other its line.
TEST_F(PersonMessages, TwoPersonsPlayADialogTurnByTurn)
{
    Probe other;
    other.x = 400.0f;
    luabind::globals(Core::MainLuaState)["other"] = static_cast<PeopleParent*>(&other);
    // This Dialog_Logic replaces the fixture's. "Say" first clears what the person was doing, so
    // the wait of 20 s is the action in hand while the text is up; being longer than any line, it
    // leaves the window to move the dialog on. The scene "end" starts no line, so the exchange
    // stops there.
    Core::DoString(R"(
        function Say(who, text, next)
            who:FinishDialogAction(true)
            who:Wait(20)
            who:AddTalkAction(0, text, false)
            who:AddEndMessageToLastAction(Message('GoToNextDialogScene', next))
        end
        function Dialog_Logic(scene)
            calls = calls .. scene .. ';'
            if scene == 'second' then Say(other, 'T50', 'third') end
            if scene == 'third' then Say(probe, 'T19', 'end') end
        end
    )");
    probe->AcceptMessage(Message("StartDialog", 1));
    other.AcceptMessage(Message("StartDialog", 2));
    // The listener gets a wait of its own, so its queue doesn't run dry during the first line.
    Core::DoString("other:Wait(20) Say(probe, 'T19', 'second')");
    float secondAt = -1.0f, thirdAt = -1.0f, endAt = -1.0f;
    // The two persons advance in turn by the same small step. The three lines take about 3.6 + 4.3
    // + 3.6 = 11.5 s, so the limit of 14 s is reached only if the dialog gets stuck.
    for (float t = 0.05f; t < 14.0f && endAt < 0; t += 0.05f) {
        probe->RunFor(0.05f, 0.05f);
        other.RunFor(0.05f, 0.05f);
        const std::string said = calls();
        if (secondAt < 0 && said.find("second;") != std::string::npos)
            secondAt = t;
        if (thirdAt < 0 && said.find("third;") != std::string::npos)
            thirdAt = t;
        if (said.find("end;") != std::string::npos)
            endAt = t;
        // Never both at once.
        ASSERT_FALSE(probe->_talkState == Probe::kShown && other._talkState == Probe::kShown) << t;
    }
    EXPECT_EQ(calls(), "second;third;end;");
    // Each line closes 0.25 s before its time is over: 3.8 s, 4.5 s, 3.8 s.
    EXPECT_NEAR(secondAt, 3.6f, 0.11f);
    EXPECT_NEAR(thirdAt - secondAt, 4.3f, 0.11f);
    EXPECT_NEAR(endAt - thirdAt, 3.6f, 0.11f);
    // "other" is a local of this test and TearDown clears only "probe", so its global is dropped
    // here before it goes out of scope.
    luabind::globals(Core::MainLuaState)["other"] = luabind::nil;
}

TEST_F(PersonMessages, TheStateTextFollowsTheHandObjectTheDialogAndTheBehaviour)
{
    // The rows show which source wins. "EmptyBasket" in hand beats even the dialog; a place other
    // than 0 beats the behaviour; and a behaviour that is neither empty nor "None" beats the
    // animation. The broom gives way to a behaviour, while an object that is not known gives
    // "Unknown". An activity is found inside the animation's name, as "FeedDog" in
    // "Radur_FeedDog5".
    const struct
    {
        const char* hand;
        const char* behaviour;
        const char* animation;
        int place;
        const char* state;
    } cases[] = {
        {"", "None", "Stay1", 0, "Stay"},
        {"", "", "Stay1", 0, "Stay"},
        {"", "Sweep", "Stay1", 0, "Sweep"},
        {"", "Sweep", "Stay1", 2, "Dialog"},
        {"", "None", "ReadNewspaperSit1", 0, "ReadNewspaper"},
        {"", "None", "FeedHen7", 0, "FeedHen"},
        {"", "None", "Radur_FeedDog5", 0, "FeedDog"},
        {"EmptyBasket", "Sweep", "Stay1", 1, "EmptyBasket"},
        {"Broom", "Sweep", "Stay1", 0, "Sweep"},
        {"Broom", "None", "Stay1", 0, "Broom"},
        {"Rake", "Sweep", "Stay1", 0, "Unknown"},
    };
    for (const auto& c : cases) {
        probe->_handObject = c.hand;
        probe->_behaviourName = c.behaviour;
        probe->_currentAnim = c.animation;
        probe->_dialogPlace = c.place;
        Core::DoString("state = probe:GetState()");
        EXPECT_EQ(LuaGlobal<std::string>("state"), c.state)
            << c.hand << "/" << c.behaviour << "/" << c.animation;
    }
    // Seven states are remembered and five kept, so the two oldest, "s0" and "s1", drop out.
    for (int i = 0; i < 7; ++i)
        probe->RememberState("s" + std::to_string(i));
    EXPECT_EQ(probe->_stateHistory, (std::vector<std::string>{"s2", "s3", "s4", "s5", "s6"}));
}

TEST_F(PersonMessages, TheNearestOutPointOrThePersonsOwnPlace)
{
    probe->_arrow = 5;
    probe->_outPurchasePoints["Kamin"] = {{IPoint(400, 400), 1, -1}, {IPoint(110, 190), 2, -1},
                                          {IPoint(3000, 200), 3, -1}};
    probe->_outPurchasePoints["Empty"] = {};
    // The person stands at y 200, so the third point is 100 away and the other two are more than
    // 2500. From x 100 the second is nearest, about 14 away against 360 for the first.
    probe->x = 2900.0f;
    EXPECT_EQ(probe->GetNearestOutPurchasePoint("Kamin").arrow, 3);
    probe->x = 100.0f;
    const DropPoint near = probe->GetNearestOutPurchasePoint("Kamin");
    EXPECT_EQ(near.position, IPoint(110, 190));
    EXPECT_EQ(near.arrow, 2);
    // "Table" has no list and "Empty" has one without points. Both give the person's own place and
    // arrow and a line in the log.
    for (const char* name : {"Table", "Empty"}) {
        const DropPoint own = probe->GetNearestOutPurchasePoint(name);
        EXPECT_EQ(own.position, IPoint(100, 200)) << name;
        EXPECT_EQ(own.arrow, 5) << name;
        EXPECT_NE(log->logged().find(std::string("No such Probe outPurchasePoints for purchase: ") + name),
                  std::string::npos);
    }
}

TEST_F(PersonMessages, ResetForgetsTalkAndNewPurchasesAtOnce)
{
    probe->_recentPurchases = {{1, false}};
    send("TalkText", "T50");
    probe->RunFor(0.5f);
    ASSERT_TRUE(probe->IsTalk());
    // Nothing runs between the message and the checks: the window counts as closed straight away,
    // without its usual closing phase.
    send("Reset");
    EXPECT_FALSE(probe->IsTalk());
    EXPECT_TRUE(probe->IsTalkWindowClosed());
    EXPECT_TRUE(probe->_talkQueue.empty());
    EXPECT_TRUE(probe->_recentPurchases.empty());
}

} // namespace

namespace {

TEST_F(PersonMessages, AStoppedPersonWaitsWhereItStandsAndWalksStraightLater)
{
    probe->clearsOnFinish = true;
    probe->Wait(3.0f);
    // The wait of 3 s is gone and one of 100 s stands in its place, without any run in between.
    probe->SetDirectWalk(true);
    EXPECT_EQ(probe->finishedBehaviours, 1);
    ASSERT_EQ(probe->GetActions().size(), 1u);
    EXPECT_FLOAT_EQ(probe->GetActions().front().time, 100.0f);
    // Letting the person go finishes its behaviour a second time and leaves the queue empty, so
    // the long wait does not hold it back.
    probe->SetStopped(false);
    EXPECT_EQ(probe->finishedBehaviours, 2);
    EXPECT_TRUE(probe->GetActions().empty());

    probe->SetISpyMode(true);
    EXPECT_EQ(probe->GetLogicMode(), PeopleParent::kISpyMode);
    probe->SetISpyMode(false);
    EXPECT_EQ(probe->GetLogicMode(), PeopleParent::kNormalMode);
}

} // namespace
