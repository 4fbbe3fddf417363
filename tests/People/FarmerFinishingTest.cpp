// How the farmer breaks off a behaviour or a dialog's action, and which
// stay animation he chooses while nothing is queued.
#include "App/PersonSet.h"
#include "FarmerQueueSupport.h"
#include "Core/LuaHost.h"
#include "math/Random.h"

namespace {

using Strings = std::vector<std::string>;

// Each test here fills the queue or sets a pose, calls FastFinishCurrentBehaviuor or
// FinishDialogAction, and compares what is left through queue(), which turns the actions into
// text. FarmerInHall hands over an empty queue and cleared message lists, so whatever a test finds
// afterwards comes from its own steps. Because actions are compared as text, " back" in an
// expected line means an animation played in reverse.
class FarmerFinishing : public FarmerInHall
{
protected:
    // On an empty queue this gives "A x3", "wait 2" and "C". The first action has a count other
    // than 1 so that a restart with a single play can be told from an untouched action.
    void queueThree()
    {
        farmer->PlayAnim("A", 1.0f, 3);
        farmer->Wait(2.0f);
        farmer->PlayAnim("C", 1.0f, 1);
    }
};

TEST_F(FarmerFinishing, DuringADialogOnlyTheSceneIsToldToFinishIt)
{
    queueThree();
    // A place other than 0 puts him in a dialog, and that is what sends the finish down the branch
    // tested here.
    farmer->_dialogPlace = 1;
    farmer->_handObject = "Box";
    farmer->_behaviourName = "TalkWithDog";
    farmer->_deliveringMessages = true;
    // What he does himself, not the hall's answer (which takes every current
    // person out of the dialog): he is not the hall's current farmer here.
    currentPersons.farmer = nullptr;
    farmer->FastFinishCurrentBehaviuor(true);
    // With TalkWithDog and the argument true he would send DogClearAction outside a dialog. Its
    // absence shows that the dialog is checked first and that the rest of the finish is skipped:
    // queue, hand object and behaviour all stay.
    EXPECT_EQ(hall->received, Strings{"AllFinishDialog"});
    EXPECT_EQ(queue().size(), 3u);
    EXPECT_EQ(farmer->_handObject, "Box");
    EXPECT_EQ(farmer->_behaviourName, "TalkWithDog");
    // These two flags do change even in a dialog: the delivery of messages stops and the queue is
    // marked as changed, although its three actions are still there.
    EXPECT_FALSE(farmer->_deliveringMessages);
    EXPECT_TRUE(farmer->_queueChanged);
}

TEST_F(FarmerFinishing, APhoneDialogIsNeverBrokenOff)
{
    queueThree();
    farmer->_behaviourName = "PhoneDialog";
    // The refusal goes by the behaviour's name, with no dialog place set by the test.
    // FarmerMessages shows the messages that do end such a dialog.
    farmer->FastFinishCurrentBehaviuor(true);
    EXPECT_EQ(queue().size(), 3u);
    EXPECT_EQ(farmer->_behaviourName, "PhoneDialog");
}

TEST_F(FarmerFinishing, OnlyAskedToDoesHeTellTheHallToClearTheDog)
{
    struct Case
    {
        const char* behaviour;
        bool clearDog;
        bool told;
    };
    // The hall is told only if both conditions hold: the third row has a dog behaviour without the
    // flag, the fourth the flag without a dog behaviour.
    for (const Case& c : {Case{"TalkWithDog", true, true}, Case{"FeedDog", true, true},
                          Case{"TalkWithDog", false, false}, Case{"FeedHen", true, false}}) {
        SCOPED_TRACE(std::string(c.behaviour) + (c.clearDog ? " clearing" : ""));
        // Hall and farmer live through all the rows, so the record is emptied and the queue
        // refilled each time; otherwise a row could pass or fail on what the one before it left.
        hall->received.clear();
        queueThree();
        farmer->_behaviourName = c.behaviour;
        // The bound starts away from its base value, so finding 40 afterwards proves that the
        // finish restored it.
        farmer->yBound = 5.0f;
        farmer->_baseYBound = 40.0f;
        farmer->FastFinishCurrentBehaviuor(c.clearDog);
        EXPECT_EQ(hall->received, c.told ? Strings{"DogClearAction"} : Strings{});
        EXPECT_TRUE(queue().empty());
        EXPECT_EQ(farmer->_behaviourName, "None");
        EXPECT_EQ(farmer->yBound, 40.0f);
    }
}

TEST_F(FarmerFinishing, HoldingTheHayHePutsItDownAtTheNearestRandomPointShowingTheHay)
{
    farmer->_handObjects["Hay"];
    farmer->_handObject = "Hay";
    farmer->x = 0;
    farmer->y = 0;
    // The nearer point is listed second on purpose: from (0, 0) it is about 14 away against 71 for
    // the first, so simply taking the first entry would fail. Its arrow 6 returns in the expected
    // walk.
    farmer->_dropPointsHay["RandomPoint"] = {{IPoint(50, 50), 2, 3}, {IPoint(10, 10), 6, 3}};
    queueThree();
    farmer->FastFinishCurrentBehaviuor(false);
    EXPECT_EQ(queue(), (Strings{"walk 10 10 6", "Hay_Put mirrored"}));
    EXPECT_EQ(farmer->_actions[0].walkSpeed, 2.0f);
    // The message hangs on the put action, not on the walk before it.
    EXPECT_EQ(DescribeMessages(farmer->_actions[1].startMessages), Strings{"ShowHay"});

    // The drop was only queued and never ran, so he still holds the hay and the dialog's finish
    // starts from the same state.
    farmer->_actions.clear();
    farmer->FinishDialogAction(true);
    EXPECT_EQ(queue(), (Strings{"walk 10 10 6", "Hay_Put mirrored"}));
    EXPECT_TRUE(farmer->_actions[1].startMessages.empty()) << "a dialog's end shows no hay";
}

TEST_F(FarmerFinishing, EachPoseIsPlayedBackToStandingAsTheFinishAllows)
{
    struct Case
    {
        const char* current;
        Strings broken;   // by FastFinishCurrentBehaviuor
        Strings inDialog; // by FinishDialogAction(true)
    };
    // A pose is undone by reversing the animation that leads into it, so both "Sit1" and
    // "Sitting1" give "Sit back". Reading while seated takes two steps, and their order matters:
    // the newspaper goes away before he rises. An empty list means that this finish queues nothing
    // for the pose.
    const Case cases[] = {
        {"Sit1", {"Sit back"}, {"Sit back"}},
        {"Sitting1", {"Sit back"}, {"Sit back"}},
        {"Phone3", {"PhoneTake back"}, {"PhoneTake back"}},
        {"ReadNewspaperStay1", {"TakeNewspaperStay back"}, {"TakeNewspaperStay back"}},
        {"ReadNewspaperSit1", {"TakeNewspaperSit back", "Sit back"}, {}},
        {"HandUp1", {"HandUp back"}, {"HandUp back"}},
        {"Radur_InGarden_NeytralTwo2", {"Radur_InGarden_ToNeytralTwo back"}, {}},
        {"FeedHen7", {"StayToFeedHen back"}, {}},
        {"NeytralHand3", {"ToNeytralHand back"}, {}},
        {"TalkPlayerOne1", {"ToTalkPlayer back"}, {}},
        {"TalkPlayerTwo1", {}, {}},
        {"PokerMoveTwo3", {"Poker_Take back"}, {}},
        {"Neytral1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // Only the row's own animation is registered, since a pose missing from _animations takes
        // another path, as the "SitChair7" case further down shows.
        farmer->_animations.clear();
        farmer->_animations[c.current];
        for (bool dialog : {false, true}) {
            // Both finishes must start from the same pose playing forwards with nothing queued; a
            // pose already in reverse would not be undone.
            farmer->_actions.clear();
            farmer->_currentAnim = c.current;
            farmer->_reversePlayback = false;
            if (dialog)
                farmer->FinishDialogAction(true);
            else
                farmer->FastFinishCurrentBehaviuor(false);
            EXPECT_EQ(queue(), dialog ? c.inDialog : c.broken) << (dialog ? "in a dialog" : "broken off");
        }
    }
}

TEST_F(FarmerFinishing, TheIceIsClosedAfterItsDoorIsPlayedBack)
{
    farmer->_animations["IceTake1"];
    farmer->_currentAnim = "IceTake1";
    farmer->FastFinishCurrentBehaviuor(false);
    EXPECT_EQ(queue(), Strings{"IceOpen back"});
    // IceClose is expected on the reversed door action itself, in its startMessages.
    EXPECT_EQ(DescribeMessages(farmer->_actions[0].startMessages), Strings{"IceClose"});
}

TEST_F(FarmerFinishing, APoseAlreadyPlayingBackOrNotHisOwnIsNotUndone)
{
    farmer->_animations["Sit1"];
    farmer->_currentAnim = "Sit1";
    // This flag is the only difference from the "Sit1" row of the table above, which does queue
    // "Sit back".
    farmer->_reversePlayback = true;
    farmer->FastFinishCurrentBehaviuor(false);
    EXPECT_TRUE(queue().empty());

    farmer->_currentAnim = "SitChair7";
    farmer->_reversePlayback = false;
    farmer->FastFinishCurrentBehaviuor(false);
    // The list was last cleared in the set-up, so this also shows that the first finish sent him
    // no message.
    EXPECT_EQ(farmer->received, Strings{"StandChair"}) << "the chair is told, not his poses";
}

TEST_F(FarmerFinishing, AFinishedDialogActionKeepsTheFirstActionRestartedOnce)
{
    queueThree();
    // The first action is made to look half played, so that each of the three resets below has
    // something to undo.
    farmer->_actions[0].started = true;
    farmer->_actions[0].time = 1.5f;
    farmer->FinishDialogAction(false);
    ASSERT_EQ(queue(), Strings{"A"});
    // The count falls from 3 to 1 and the time from 1.5 to 0, so the kept action plays once more
    // from its beginning; the two behind it are gone.
    EXPECT_EQ(farmer->_actions[0].count, 1);
    EXPECT_EQ(farmer->_actions[0].time, 0.0f);
    EXPECT_FALSE(farmer->_actions[0].started);

    // Three more actions join the kept one, and with true not even the first of the four survives.
    queueThree();
    farmer->FinishDialogAction(true);
    EXPECT_TRUE(queue().empty());
}

TEST_F(FarmerFinishing, TheTalkEndsUnlessItWasCutShortWhichOnlyOnce)
{
    farmer->_talkQueue.push_back(TalkEntry());
    // The flag works for one call: the first finish uses it up and spares the talk, the second
    // finds it cleared and empties the talk queue.
    farmer->_talkCutShort = true;
    farmer->FinishDialogAction(false);
    EXPECT_FALSE(farmer->_talkQueue.empty());
    EXPECT_FALSE(farmer->_talkCutShort);
    farmer->FinishDialogAction(false);
    EXPECT_TRUE(farmer->_talkQueue.empty());
}

// ---- idle

class FarmerIdle : public FarmerFinishing
{
};

TEST_F(FarmerIdle, TheBucketIdlesAtTheRawDirectionTheBoxAtTheDrawnOne)
{
    // Direction 6 is drawn as direction 2 mirrored. The bucket's stay is registered under 6 and
    // the box's under 2, so a wrong choice of direction would ask for a name that is not there.
    for (const char* name : {"StayWithObject6", "StayWithBox2", "Neytral2"})
        farmer->_animations[name];
    farmer->_handObject = "Vedro";
    farmer->_arrow = 6;
    farmer->_mirrored = false;
    farmer->StartIdle(0.0f);
    EXPECT_EQ(farmer->_currentAnim, "StayWithObject6");
    EXPECT_FALSE(farmer->_mirrored);

    farmer->_handObject = "Box";
    farmer->StartIdle(0.0f);
    EXPECT_EQ(farmer->_currentAnim, "StayWithBox2");
    EXPECT_TRUE(farmer->_mirrored);
    EXPECT_EQ(farmer->_walkStyle, PeopleParent::kIdleStyle);

    farmer->_handObject = "Hay";
    farmer->StartIdle(0.0f);
    EXPECT_TRUE(logHas("Radur can not idle with such object in hand:Hay"));
}

TEST_F(FarmerIdle, InTheHallTheScriptNamesTheStayAndTalkingHasItsOwn)
{
    for (const char* name : {"Look1", "Chat1", "Neytral1"})
        farmer->_animations[name];
    farmer->_arrow = 1;
    // The script returns a name without a direction; the arrow, 1 here, is appended, which makes
    // "Look" into "Look1".
    Core::DoString("function RadurGetNameIdleAnim(t) return 'Look' end "
                   "function RadurGetNameIdleAnimForTalk(t) return 'Chat' end");
    farmer->StartIdle(0.5f);
    EXPECT_EQ(farmer->_currentAnim, "Look1");
    TalkEntry text;
    text.kind = TalkEntry::kText;
    // A text entry at the front of the talk queue is what makes him ask the second script function
    // instead of the first.
    farmer->_talkQueue.push_front(text);
    farmer->StartIdle(0.5f);
    EXPECT_EQ(farmer->_currentAnim, "Chat1");
    farmer->_talkQueue.clear();
    Core::DoString("function RadurGetNameIdleAnim(t) return '' end");
    farmer->StartIdle(0.5f);
    EXPECT_EQ(farmer->_currentAnim, "Neytral1") << "no name from the script: his plain stay";
}

TEST_F(FarmerIdle, InTheGardenHeLeavesTheSecondNeutralPoseAboutOnceInFour)
{
    Farmer garden(true);
    for (const char* name : {"Radur_InGarden_NeytralTwo1", "Radur_InGarden_ToNeytralTwo1"})
        garden._animations[name];
    garden._arrow = 1;
    math::SeedRandom(9);
    int back = 0;
    for (int i = 0; i < 800; ++i) {
        // The pose is set again in every round because the previous StartIdle may have left him in
        // the reversed transition, and the count is about leaving this one pose.
        garden._currentAnim = "Radur_InGarden_NeytralTwo1";
        garden._reversePlayback = false;
        garden.StartIdle(0.0f);
        if (garden._reversePlayback) {
            ++back;
            EXPECT_EQ(garden._currentAnim, "Radur_InGarden_ToNeytralTwo1");
        } else {
            EXPECT_EQ(garden._currentAnim, "Radur_InGarden_NeytralTwo1");
        }
    }
    // A chance of one in four gives 200 of 800 with a standard deviation of about 12, so the
    // margin of 45 leaves room for chance, while a chance of one in three, about 267, would fail.
    EXPECT_NEAR(back, 200, 45);

    garden._currentAnim = "Radur_InGarden_ToNeytralTwo1";
    garden._reversePlayback = true;
    garden.StartIdle(0.0f);
    EXPECT_FALSE(garden._reversePlayback) << "out of the pose he goes into one of them, forwards";
}

TEST_F(FarmerIdle, AfterAPhoneTalkHeTalksOnInAnotherOne)
{
    for (const char* name : {"PhoneTalkOne1", "PhoneTalkTwo1", "PhoneTalkThree1"})
        farmer->_animations[name];
    farmer->_arrow = 1;
    farmer->_currentAnim = "PhoneTalkTwo1";
    math::SeedRandom(12);
    // With a plain draw from three names, thirty rounds without a repeat would have a chance of
    // about 5 in a million, so passing shows that the last choice is excluded.
    for (int run = 0; run < 30; ++run) {
        const int before = farmer->_lastRandomChoice;
        farmer->StartIdle(0.0f);
        EXPECT_NE(farmer->_lastRandomChoice, before);
        EXPECT_EQ(farmer->_currentAnim, LittlePeople::PhoneTalkAnimName(farmer->_lastRandomChoice) + "1");
    }
}

} // namespace
