// How Tom picks his animations: the gait's walk set by direction and how
// far it moves on, nothing while he carries something, the idle after a
// stay animation, the tutorial's pauses, and how a behaviour is cut short.
#include "TomTestSupport.h"
#include "math/Random.h"

namespace {

// Puts a TestTom into a chosen state, by setting his fields directly or by queuing actions, calls
// one animation method and then reads either the animation he shows or the actions left in his
// queue. The base fixture is set up first; the fixed seed after it makes the random choices the
// same on each run, so a failing choice can be repeated. Where a script would pick the animation,
// the test first defines a small Lua function whose answer shows whether and which script was
// asked.
class TomAnimations : public TomTest
{
protected:
    void SetUp() override
    {
        TomTest::SetUp();
        math::SeedRandom(5);
    }
};

// Direction 6 has no set of its own: he shows set 8 - 6 = 2 mirrored, so gait 2 in the hall gives
// "Tom_Walk2" with the mirror flag on.
TEST_F(TomAnimations, EachGaitDrawsItsOwnSetWithTheDirectionsPastFourMirrored)
{
    const struct
    {
        bool inGarden;
        int style;
        const char* prefix;
    } cases[] = {
        {false, 2, "Tom_Walk"},      {true, 2, "Tom_InGarden_Walk"}, {false, 4, "Tom_Run"},
        {true, 4, "Tom_InGarden_Run"}, {false, 5, "Tom_RunChicken"},  {false, 6, "Tom_Slink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        TestTom tom(c.inGarden);
        tom._walkStyle = c.style;
        EXPECT_EQ(tom.WalkPrefix(), c.prefix);
        tom.SetWalkAnim(6);
        EXPECT_EQ(tom._currentAnim, std::string(c.prefix) + "2");
        EXPECT_TRUE(tom._mirrored);
    }
}

TEST_F(TomAnimations, CarryingTheBallHeIdlesPlainAndDrawsNoWalk)
{
    // The stub notes in a global that it was called, which separates an idle chosen in code from a
    // script answer that was asked for and then overridden.
    Core::DoString("asked = '' function TomGetNameIdleAnim(v) asked = 'plain' return 'Tom_Lovit' end");
    TestTom tom;
    // Subscripting alone adds an entry under that name. The digit matches the arrow 2 set below,
    // since an idle's name ends in his direction.
    tom._animations["Tom_Neytral2"];
    tom._animations["Tom_Sit2"];
    tom._currentAnim = "Tom_Sit2";
    tom._arrow = 2;
    tom._handObject = "Ball";
    tom.StartIdle(0.0f);
    EXPECT_EQ(tom._currentAnim, "Tom_Neytral2");
    EXPECT_EQ(LuaGlobal<std::string>("asked"), "") << "no script is asked while he holds the ball";

    // With empty hands this would ask for the walk set of direction 3; the unchanged name shows
    // that the held object stops it.
    tom._walkStyle = 2;
    tom.SetWalkAnim(3);
    EXPECT_EQ(tom._currentAnim, "Tom_Neytral2") << "no walk animation while he carries something";
}

TEST_F(TomAnimations, TheIdleFollowsTheStayAnimationOrAsksTheScriptInTheHall)
{
    // The two scripts return different names, so the idle he ends in tells which of them was
    // asked, or that neither was.
    Core::DoString("function TomGetNameIdleAnim(v) return 'Tom_Lovit' end "
                   "function TomGetNameIdleAnimForTalk(v) return 'Tom_Talk' end");
    // Played forward, "Tom_ToDanceOne1" leads into the dance. Played reversed he has stepped out
    // of it, so the script is asked and answers "Tom_Lovit". The step to the wall leads to its
    // stay animation in reverse too. With talk queued the talk script answers, and in the garden
    // he goes to the garden's neutral idle.
    const struct
    {
        const char* shown;
        bool reversed;
        bool talking;
        bool inGarden;
        const char* idleBase;
    } cases[] = {
        {"Tom_ToDanceOne1", false, false, false, "Tom_DanceOne"},
        {"Tom_ToDanceOne1", true, false, false, "Tom_Lovit"},
        {"Tom_ToStayNearWall1", true, false, false, "Tom_StayNearWall"},
        {"Tom_ToHandUp1", false, false, false, "Tom_HandUp"},
        {"Tom_ToTalkPlayer1", false, false, false, "Tom_TalkPlayerOne"},
        {"Tom_Other1", false, true, false, "Tom_Talk"},
        {"Tom_Other1", false, false, true, "Tom_InGarden_Neytral"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TestTom tom(c.inGarden);
        // Both the step animations and the idles are registered, all with the ending 1 that goes
        // with the arrow set below.
        for (const char* name : {"Tom_ToDanceOne1", "Tom_ToStayNearWall1", "Tom_ToHandUp1", "Tom_ToTalkPlayer1",
                                 "Tom_Other1", "Tom_DanceOne1", "Tom_StayNearWall1", "Tom_HandUp1",
                                 "Tom_TalkPlayerOne1", "Tom_Lovit1", "Tom_Talk1", "Tom_InGarden_Neytral1"})
            tom._animations[name];
        tom._currentAnim = c.shown;
        tom._arrow = 1;
        tom._reversePlayback = c.reversed;
        // An empty entry is enough, because it is the talk queue having something in it that
        // counts as talking.
        if (c.talking)
            tom._talkQueue.emplace_back();
        tom.StartIdle(0.0f);
        EXPECT_EQ(tom._currentAnim, std::string(c.idleBase) + "1");
        EXPECT_FALSE(tom._reversePlayback);
        EXPECT_EQ(tom._walkStyle, 0);
    }
}

TEST_F(TomAnimations, ATutorialPauseInTheHallNeverRepeatsAChoiceAndEndsByAskingForMore)
{
    TestTom tom;
    // The number counts choices, not actions: a dance is one choice but three actions, so the
    // queue can be longer than 200.
    tom.RunTutorialAction(200);
    std::vector<std::string> names;
    // A "<" after the name marks an action played backwards, which is how the way out of the dance
    // is told from the way in.
    for (const PersonAction& a : tom.actions())
        names.push_back(a.animationName + (a.reversed ? "<" : ""));
    // A choice is one of the animations or the dance's three steps.
    std::vector<std::string> choices;
    // A dance must come whole: in, dance, and in played backwards. The at() calls throw if the
    // queue ends halfway through one, and the index then skips the two steps already checked.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "Tom_ToDanceOne") {
            ASSERT_EQ(names.at(i + 1), "Tom_DanceOne");
            ASSERT_EQ(names.at(i + 2), "Tom_ToDanceOne<");
            i += 2;
            choices.push_back("dance");
        } else {
            choices.push_back(names[i]);
        }
    }
    EXPECT_EQ(choices.size(), 200u);
    for (std::size_t i = 1; i < choices.size(); ++i)
        if (choices[i] != "Tom_Neytral") {
            EXPECT_NE(choices[i], choices[i - 1]) << "choice " << i;
        }
    ASSERT_FALSE(tom.actions().empty());
    // The request rides on the end of the last action, so the next batch is asked for when this
    // one has played out.
    ASSERT_EQ(tom.actions().back().endMessages.size(), 1u);
    EXPECT_TRUE(tom.actions().back().endMessages[0].message.is("AddTutorialAnim"));

    TestTom garden(true);
    garden.RunTutorialAction(3);
    EXPECT_EQ(garden.queue(), (std::vector<std::string>{"7:Tom_InGarden_Neytral1", "7:Tom_InGarden_Neytral1",
                                                        "7:Tom_InGarden_Neytral1"}));
}

TEST_F(TomAnimations, FinishingABehaviourLeavesTheTutorialAndKeepsTheRunningDialogActionWhenAsked)
{
    TestTom tutor;
    // The mode alone protects the queue, so it is set directly without going through the start of
    // the tutorial.
    tutor._logicMode = PeopleParent::kTutorialMode;
    tutor.Wait(3.0f);
    tutor.FastFinishCurrentBehaviuor(true);
    EXPECT_EQ(tutor.actions().size(), 1u) << "the tutorial is never cut short";

    for (bool dropIt : {false, true}) {
        TestTom tom;
        // Three plays are asked for. Kept, the running action is cut to one play with its time at
        // zero, and the wait behind it is dropped; otherwise both go. The behaviour's name is
        // reset in either case.
        tom.PlayAnim("Tom_Clean", 1.0f, 3);
        tom.Wait(2.0f);
        tom._behaviourName = "Something";
        tom.FinishDialogAction(dropIt);
        if (dropIt) {
            EXPECT_TRUE(tom.actions().empty());
        } else {
            ASSERT_EQ(tom.actions().size(), 1u);
            EXPECT_EQ(tom.actions()[0].animationName, "Tom_Clean");
            EXPECT_EQ(tom.actions()[0].count, 1);
            EXPECT_FLOAT_EQ(tom.actions()[0].time, 0.0f);
        }
        EXPECT_EQ(tom._behaviourName, "None");
    }
}

TEST_F(TomAnimations, CutShortHeStepsBackOutOfTheStayAnimationHeShows)
{
    // He undoes the steps that led into the pose, last one first: out of thinking he reverses
    // "Tom_ToThink" and then "Tom_Sit". The neutral pose has nothing to undo, so its queue ends
    // empty.
    const struct
    {
        const char* shown;
        std::vector<std::string> queued;
    } cases[] = {
        {"Tom_SittingOne1", {"7:Tom_Sit"}},
        {"Tom_Think1", {"7:Tom_ToThink", "7:Tom_Sit"}},
        {"Tom_IceWait1", {"7:Tom_IceOpen"}},
        {"Tom_Neytral1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TestTom tom;
        tom._animations[c.shown];
        tom._currentAnim = c.shown;
        // The wait gives the call something to drop; it must not appear in the queue that is left.
        tom.Wait(3.0f);
        tom.FastFinishCurrentBehaviuor(true);
        EXPECT_EQ(tom.queue(), c.queued);
        for (const PersonAction& a : tom.actions())
            EXPECT_TRUE(a.reversed);
        // The ice is closed by a message sent as the reversed opening starts, so the hole and his
        // movement go together.
        if (std::string(c.shown) == "Tom_IceWait1") {
            EXPECT_TRUE(tom.actions()[0].startMessages.at(0).message.is("IceClose"));
        }
    }
}

} // namespace
