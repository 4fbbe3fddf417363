// The scripts' Linda: the functions that drive the current Linda, the
// garden's or the hall's as the scripts choose the scene, and none once she
// is gone.
#include "LindaTestSupport.h"
#include "App/PersonSet.h"
#include "Hall/Hall.h"
#include "People/MessageValues.h"

namespace {

using LindaScript = LindaTest;

TEST_F(LindaScript, HerTalkActionQueuesTheTextWithItsNeedForAction)
{
    Lady linda;
    // The text is not spoken at once: it becomes one queued action carrying a TalkText message,
    // with 0.5 as the message's delay and the last argument as its needAction variable.
    Core::DoString("Linda_AddTalkAction(0.5, 'T', true)");
    ASSERT_EQ(linda._actions.size(), 1u);
    const auto& timed = linda._actions.back().timedMessages;
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_TRUE(timed[0].message.is("TalkText"));
    EXPECT_EQ(timed[0].message.getData(), "T");
    EXPECT_TRUE(MessageValues::Bool(timed[0].message, "needAction"));
    EXPECT_FLOAT_EQ(timed[0].delay, 0.5f);
}

TEST_F(LindaScript, HerAnimationsAreQueuedForwardAndBackward)
{
    Lady linda;
    // The third argument is the number of plays and the fourth the mirroring; playing backwards is
    // chosen by the function called and not by an argument.
    Core::DoString("Linda_PlayAnim('Linda_Wave', 1.5, 2, true) Linda_PlayReversedAnim('Linda_Bow', 1.0, 1, false)");
    ASSERT_EQ(linda._actions.size(), 2u);
    EXPECT_EQ(linda._actions[0].kind, PersonAction::kAnimation);
    EXPECT_EQ(linda._actions[0].animationName, "Linda_Wave");
    EXPECT_EQ(linda._actions[0].count, 2);
    EXPECT_TRUE(linda._actions[0].mirror);
    EXPECT_FALSE(linda._actions[0].reversed);
    EXPECT_EQ(linda._actions[1].animationName, "Linda_Bow");
    EXPECT_TRUE(linda._actions[1].reversed);
}

TEST_F(LindaScript, TheScriptsWalkTheLindaOfTheChosenSceneAndReachNoneOnceSheIsGone)
{
    // The order of creation counts: the hall's Linda is made last and so becomes the current one.
    auto garden = std::make_unique<Lady>(true);
    auto hall = std::make_unique<Lady>(false);
    // No scene made these two, so the test records them itself, as the scripts look for her
    // through these pointers.
    gardenLinda = garden.get();
    hallLinda = hall.get();
    EXPECT_EQ(currentPersons.linda, hall.get()) << "the newest Linda is the current one";

    // Choosing a scene redirects the calls that follow: the walk lands in the hall's queue and
    // leaves the garden's empty, and the reverse holds after SelectGarden.
    Core::DoString("SelectHall() Linda_WalkTo(IPoint(20, 10), 2, 1.0) hallsOwn = GetPers('Linda'):FromGarden()");
    ASSERT_EQ(hall->_actions.size(), 1u);
    EXPECT_EQ(hall->_actions[0].kind, PersonAction::kWalk);
    EXPECT_EQ(hall->_actions[0].target, IPoint(20, 10));
    EXPECT_TRUE(garden->_actions.empty());
    EXPECT_FALSE(LuaGlobal<bool>("hallsOwn"));
    Core::DoString("SelectGarden() Linda_WalkTo(IPoint(10, 20), 1, 1.0)");
    ASSERT_EQ(garden->_actions.size(), 1u);
    EXPECT_EQ(garden->_actions[0].target, IPoint(10, 20));

    // The garden is still the chosen scene, so its Linda's end leaves no current one, even though
    // the hall's Linda lives on.
    garden.reset();
    EXPECT_EQ(gardenLinda, nullptr);
    EXPECT_EQ(currentPersons.linda, nullptr);
    // Four lookups find nobody here. The calls must return without harm to the script, and the
    // missing person is logged a single time.
    Core::DoString("gone = GetPers('Linda') == nil "
                   "Linda_WalkTo(IPoint(1, 1), 1, 1.0) Linda_PlayAnim('A', 1, 1, false) "
                   "Linda_AddTalkAction(0, 'T', false)");
    EXPECT_TRUE(LuaGlobal<bool>("gone"));
    const std::string logged = log->logged();
    const std::string line = "No such person us Linda";
    const auto first = logged.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << "logged once";
    hall.reset();
    EXPECT_EQ(hallLinda, nullptr);
}

} // namespace
