// The person's action queue on a step clock: when start, timed and end
// messages go out, how waits, walks and animations end and which way the
// person faces afterwards, queues replaced by a delivered message, and the
// fillers that keep a talking person busy.
#include <gtest/gtest.h>

#include "Animation/AnimationFixtures.h"
#include "PeopleTestSupport.h"
#include "Render/StreamingAnimation.h"
#include "math/Random.h"

namespace {

using ActionQueue = PersonTest;

TEST_F(ActionQueue, TimedMessagesCountDownOneAfterAnother)
{
    Probe probe;
    probe.Wait(5.0f);
    probe.AddMessageToLastAction(Message("First"), 1.0f);
    probe.AddMessageToLastAction(Message("Second"), 1.0f);
    probe.AddEndMessageToLastAction(Message("End"));
    // The second delay counts from the first delivery, so Second arrives at 1 + 1 = 2. The
    // five-second wait is still running at 2.25, and TimeOf answers -1 for a message that has not
    // arrived.
    probe.RunFor(2.25f);
    EXPECT_FLOAT_EQ(probe.TimeOf("First"), 1.0f);
    EXPECT_FLOAT_EQ(probe.TimeOf("Second"), 2.0f) << "the second delay starts after the first delivery";
    EXPECT_EQ(probe.TimeOf("End"), -1.0f);
}

TEST_F(ActionQueue, AnEndingActionSendsItsTimedMessagesLeftThenItsEndMessages)
{
    Probe probe;
    probe.Wait(1.0f);
    // Thirty seconds is far longer than the wait. The message is not lost with its action but goes
    // out when the action ends, ahead of the end messages, which follow in the order they were
    // added.
    probe.AddMessageToLastAction(Message("Late"), 30.0f);
    probe.AddEndMessageToLastAction(Message("End", "a"));
    probe.AddEndMessageToLastAction(Message("End", "b"));
    probe.Wait(100.0f);
    // Without a stay animation a wait ends once half a second is left.
    probe.RunFor(0.5f);
    EXPECT_EQ(probe.received, (std::vector<std::string>{"Late", "End/a", "End/b"}));
    EXPECT_FLOAT_EQ(probe.TimeOf("Late"), 0.5f);
    ASSERT_EQ(probe.GetActions().size(), 1u);
    EXPECT_TRUE(probe.GetActions().front().started) << "the next action starts in the same frame";
}

TEST_F(ActionQueue, AWaitOfNoTimeEndsInTheFrameItStarts)
{
    Probe probe;
    probe.Wait(0.0f);
    probe.AddStartMessageToLastAction(Message("Start"));
    probe.AddEndMessageToLastAction(Message("End"));
    probe.Wait(100.0f);
    // One frame holds the start and end of the first wait and the first run of the second, whose
    // time drops from 100 to 100 - 0.125 = 99.875.
    probe.RunFor(0.125f);
    EXPECT_EQ(probe.received, (std::vector<std::string>{"Start", "End"}));
    EXPECT_FLOAT_EQ(probe.TimeOf("End"), 0.125f);
    ASSERT_EQ(probe.GetActions().size(), 1u);
    EXPECT_FLOAT_EQ(probe.GetActions().front().time, 99.875f) << "the next wait started and ran in that frame";
}

TEST_F(ActionQueue, WaitsTurnTheirPersonOnlyToArrowsOneToSevenWalksToAnyArrow)
{
    // The person starts with arrow 3, so a facing of 3 means that the action did not turn it.
    // Arrow 0 turns after a walk but not after a wait, and a walk with arrow -1 keeps the
    // direction of travel.
    struct Case
    {
        const char* what;
        bool walk;
        int targetX;
        int arrow;
        int facing;
        bool mirrored;
    } cases[] = {
        {"a wait with arrow 0", false, 0, 0, 3, false},
        {"a wait with arrow -1", false, 0, -1, 3, false},
        {"a wait with arrow 6", false, 0, 6, 6, true},
        {"a walk beside the person with arrow 0", true, 101, 0, 0, false},
        {"a walk far away with arrow 5", true, 250, 5, 5, false},
        {"a walk with arrow -1 faces the way it went", true, 250, -1, 6, false},
    };
    for (const Case& c : cases) {
        Probe probe;
        probe._arrow = 3;
        probe._currentAnim = "Stay3";
        int facing = -1;
        bool mirrored = false;
        // The facing is read while the end message is being delivered, since later frames belong
        // to the next wait. The arrow must therefore be set before end messages go out.
        probe.react = [&](const Message& m) {
            if (m.is("Done")) {
                facing = probe.GetArrow();
                mirrored = probe._mirrored;
            }
        };
        // A wait takes its mirroring from the flag it is given, set here for arrows above 4.
        if (c.walk)
            probe.WalkTo(c.targetX, 200, c.arrow, 1.0f);
        else
            probe.AddAction(3.0f, c.arrow, c.arrow > 4, false, 1.0f);
        probe.AddEndMessageToLastAction(Message("Done"));
        probe.Wait(100.0f);
        probe.RunFor(3.0f);
        EXPECT_EQ(facing, c.facing) << c.what;
        EXPECT_EQ(mirrored, c.mirrored) << c.what;
    }
}

TEST_F(ActionQueue, AWalkThatStartsNoRouteEndsAtItsNextRunOnWholePixels)
{
    Probe probe;
    // The person stands less than a pixel from the target, so there is no route to walk. The
    // action still has to end, apply its arrow and leave the position on whole pixels, or the
    // fractions would remain.
    probe.x = 100.6f;
    probe.y = 200.2f;
    probe.WalkTo(101, 200, 2, 1.0f);
    probe.AddEndMessageToLastAction(Message("Arrived"));
    probe.Wait(100.0f);
    probe.RunFor(0.125f);
    EXPECT_EQ(probe.TimeOf("Arrived"), 0.125f);
    EXPECT_EQ(probe.x, 101.0f);
    EXPECT_EQ(probe.y, 200.0f);
    EXPECT_EQ(probe.GetArrow(), 2);
}

// An animation of four frames at eight frames a second: half a second a play.
class AnimationActions : public ActionQueue
{
protected:
    Probe::AnimationPtr MakeAnimation(const std::string& id)
    {
        // The frames go into this process's own folder, so test runs side by side do not write
        // over one another.
        const std::string base = (fixtures::ProcessFolder() / id).string();
        fixtures::WriteAnimFolder(base, 4);
        XmlText element("<Anim id='" + id + "' path='" + base + "'><playback fps='8'/></Anim>");
        return std::make_shared<Render::StreamingAnimation>(element.root());
    }
};

TEST_F(AnimationActions, AnAnimationPlaysItsCountAtItsTimeScale)
{
    Probe probe;
    probe._animations["Jump2"] = MakeAnimation("Jump2");
    // Three plays of half a second at double speed take 3 * 0.5 / 2 = 0.75 seconds. The action's
    // time field holds 3 / 2 = 1.5, which counts plays and not seconds.
    probe.PlayAnim("Jump2", 2.0f, 3);
    probe.AddEndMessageToLastAction(Message("Landed"));
    probe.Wait(100.0f);
    probe.RunFor(0.125f);
    ASSERT_EQ(probe.GetActions().front().kind, PersonAction::kAnimation);
    EXPECT_FLOAT_EQ(probe.GetActions().front().time, 1.5f) << "count / time scale";
    EXPECT_EQ(probe.GetArrow(), 2) << "the arrow of the animation's digit";
    probe.RunFor(3.0f);
    // Three plays of half a second at double speed, give or take the frame
    // the animation's clock takes to start.
    const float landed = probe.TimeOf("Landed");
    EXPECT_GE(landed, 0.75f);
    EXPECT_LE(landed, 1.0f);
}

TEST_F(AnimationActions, AWaitEndsAtTheEndOfAPlayOnceLittleTimeIsLeft)
{
    Probe probe;
    // The probe's idle choice for arrow 0; four frames of an eighth second.
    probe._animations["Stay0"] = MakeAnimation("Stay0");
    // Without an animation this wait would end at 0.25, when half a second is left. With one it
    // goes on until the play in progress ends at about 0.5, and the upper bound allows for the
    // start of the animation's clock.
    probe.Wait(0.75f);
    probe.AddEndMessageToLastAction(Message("Done"));
    probe.Wait(100.0f);
    probe.RunFor(2.0f);
    // Half a second left after 0.25 s, but the play in progress runs on.
    const float done = probe.TimeOf("Done");
    EXPECT_GE(done, 0.5f);
    EXPECT_LE(done, 0.75f);
}

TEST_F(ActionQueue, AStartMessageThatReplacesTheQueueStartsTheNewFront)
{
    Probe probe;
    probe.react = [&](const Message& m) {
        if (!m.is("Replace"))
            return;
        // Clearing the queue destroys the action whose start message is being delivered. The flag
        // tells the running queue that its front has gone, so that it does not go on with the old
        // action.
        probe.actions().clear();
        probe._queueChanged = true;
        probe.Wait(3.0f);
        probe.AddStartMessageToLastAction(Message("NewFront"));
        probe.AddEndMessageToLastAction(Message("NewEnd"));
    };
    probe.Wait(5.0f);
    probe.AddStartMessageToLastAction(Message("Replace"));
    probe.AddEndMessageToLastAction(Message("OldEnd"));
    probe.RunFor(0.125f);
    // The new front starts within the same frame and sends its own start message, while the end
    // message of the old wait is dropped with it.
    EXPECT_EQ(probe.received, (std::vector<std::string>{"Replace", "NewFront"}));
    ASSERT_EQ(probe.GetActions().size(), 1u);
    EXPECT_TRUE(probe.GetActions().front().started);
    probe.RunFor(3.0f);
    EXPECT_NE(probe.TimeOf("NewEnd"), -1.0f);
    EXPECT_EQ(probe.TimeOf("OldEnd"), -1.0f);
}

TEST_F(ActionQueue, ATimedMessageThatReplacesTheQueueLeavesTheNewFrontToTheNextFrame)
{
    Probe probe;
    probe.react = [&](const Message& m) {
        if (m.is("Move")) {
            // SetPosition empties the queue by itself: nothing here clears it, and yet one action
            // is left afterwards.
            probe.SetPosition(IPoint(10, 10));
            probe.Wait(2.0f);
            probe.AddStartMessageToLastAction(Message("Fresh"));
        }
    };
    probe.Wait(5.0f);
    probe.AddMessageToLastAction(Message("Move"), 0.25f);
    probe.AddEndMessageToLastAction(Message("OldEnd"));
    probe.RunFor(0.25f);
    ASSERT_EQ(probe.GetActions().size(), 1u);
    // A queue replaced by a timed message is left alone for the rest of the frame. The new wait
    // starts one frame later, at 0.25 + 0.125 = 0.375, unlike after a start message, where the new
    // front starts at once.
    EXPECT_FALSE(probe.GetActions().front().started);
    probe.RunFor(0.125f);
    EXPECT_FLOAT_EQ(probe.TimeOf("Fresh"), 0.375f);
    EXPECT_EQ(probe.TimeOf("OldEnd"), -1.0f) << "the replaced action never ends";
}

TEST_F(ActionQueue, AParkedPersonFinishesNothing)
{
    Probe probe;
    probe._logicMode = PeopleParent::kParkedMode;
    // For a person who is not parked, a wait of no time ends in its first frame, so a whole second
    // without the end message shows that parking holds the queue.
    probe.Wait(0.0f);
    probe.AddEndMessageToLastAction(Message("End"));
    probe.RunFor(1.0f);
    EXPECT_EQ(probe.TimeOf("End"), -1.0f);
    EXPECT_EQ(probe.GetActions().size(), 1u);
}

TEST_F(ActionQueue, AdvancingTheDialogKeepsTheFrontAndSendsItsEndMessagesAtOnce)
{
    Probe probe;
    probe.Wait(50.0f);
    probe.AddEndMessageToLastAction(Message("End"));
    probe.Wait(50.0f);
    probe.RunFor(0.125f);
    // Nearly 50 seconds of the wait remain, yet the end message goes out in the next frame, at
    // 0.125 + 0.125 = 0.25. The list is emptied so that the message is not sent a second time, and
    // the flag is cleared so that one request advances one time.
    probe._advanceDialogNow = true;
    probe.RunFor(0.125f);
    EXPECT_FLOAT_EQ(probe.TimeOf("End"), 0.25f);
    ASSERT_EQ(probe.GetActions().size(), 1u);
    EXPECT_TRUE(probe.GetActions().front().endMessages.empty());
    EXPECT_FALSE(probe._advanceDialogNow);
}

TEST_F(ActionQueue, ResetFirstActionEndsTheFrontAtItsNextCheck)
{
    Probe probe;
    // A negative time makes the wait endless.
    probe.AddAction(-1.0f, -1, false, false, 1.0f);
    probe.AddEndMessageToLastAction(Message("End"));
    probe.Wait(100.0f);
    probe.RunFor(1.0f);
    EXPECT_TRUE(probe.GetActions().front().endless);
    EXPECT_EQ(probe.TimeOf("End"), -1.0f) << "an endless wait waits";
    // The reset lets the endless wait end at the next frame, at 1 + 0.125 = 1.125 seconds.
    probe.ResetFirstAction();
    probe.RunFor(0.125f);
    EXPECT_FLOAT_EQ(probe.TimeOf("End"), 1.125f);
}

TEST_F(ActionQueue, SuspendedActionsComeBackBehindWhatWasQueuedMeanwhile)
{
    for (bool walking : {false, true}) {
        Probe probe;
        // Suspending ends the person's behaviour, which here clears the queue as well. The actions
        // must therefore be saved before that happens.
        probe.clearsOnFinish = true;
        probe.Wait(5.0f);
        probe.Wait(6.0f);
        // The queue is not run here, so the front is marked as started by hand to count as
        // interrupted.
        probe.actions().front().started = true;
        probe._walking = walking;
        probe.SuspendActions();
        EXPECT_TRUE(probe.GetActions().empty()) << "the behaviour's end cleared the queue";
        probe.Wait(1.0f);
        probe.ResumeActions();
        std::vector<float> times;
        for (const PersonAction& a : probe.GetActions())
            times.push_back(a.time);
        if (walking) {
            // The walk has to be marked as not started, because its route was lost when it was
            // interrupted and must be set up again.
            EXPECT_EQ(times, (std::vector<float>{1.0f, 5.0f, 6.0f}));
            EXPECT_FALSE(probe.GetActions()[1].started) << "the interrupted walk starts again";
        } else {
            EXPECT_EQ(times, (std::vector<float>{1.0f, 6.0f})) << "the interrupted action is dropped";
        }
        // The saved list is emptied on resuming, so a second resume would not queue the same
        // actions again.
        EXPECT_TRUE(probe.GetSavedActions().empty());
    }
}

// ---- talking

TalkEntry Talk(float time)
{
    TalkEntry entry;
    entry.kind = TalkEntry::kText;
    entry.time = time;
    // The entry counts as being spoken already, with the given time left to run.
    entry.started = true;
    return entry;
}

TEST_F(ActionQueue, AnActionMayEndWhileTheTalkAllowsIt)
{
    // The start and end messages go to the last action queued, which in the rows with two actions
    // is the one behind the front. That next action decides whether the front may end: one that
    // brings more talk holds it back, and a silent one does not. An empty text adds no message.
    struct Case
    {
        const char* what;
        std::vector<float> talk;
        int actions;
        const char* nextStart;
        const char* nextEnd;
        bool canEnd;
    } cases[] = {
        {"nothing said", {}, 1, "", "", true},
        {"one action left to keep busy", {3.0f}, 1, "", "", false},
        {"the last second of the last text", {0.5f}, 2, "", "", true},
        {"talk follows", {3.0f}, 2, "TalkText", "", false},
        {"a phrase follows", {3.0f}, 2, "TalkPhrase", "", false},
        {"the dialog goes on after", {3.0f}, 2, "", "GoToNextDialogScene", false},
        {"something silent follows", {3.0f}, 2, "Walk", "Stop", true},
    };
    for (const Case& c : cases) {
        Probe probe;
        for (float t : c.talk)
            probe._talkQueue.push_back(Talk(t));
        for (int i = 0; i < c.actions; ++i)
            probe.Wait(10.0f);
        if (*c.nextStart)
            probe.AddStartMessageToLastAction(Message(c.nextStart));
        if (*c.nextEnd)
            probe.AddEndMessageToLastAction(Message(c.nextEnd));
        EXPECT_EQ(probe.CanEndWhileTalking(), c.canEnd) << c.what;
    }
}

TEST_F(ActionQueue, ATalkingPersonIsKeptBusyByItsAnimationLists)
{
    // The filler after an idle animation or a walk lasts as long as the text being spoken, 4
    // seconds and not the 4 + 2 of the whole queue. After a continued animation it takes the
    // front's own 9 seconds.
    struct Case
    {
        const char* what;
        int kind;
        const char* animation;
        int fillerKind;
        float fillerTime;
    } cases[] = {
        {"an idle animation", PersonAction::kWait, "Yawn0", PersonAction::kWaitWhileTalking, 4.0f},
        {"a walk", PersonAction::kWalk, "Yawn0", PersonAction::kWaitWhileTalking, 4.0f},
        {"a continued animation", PersonAction::kAnimation, "Sweep0", PersonAction::kWaitWhileTalking, 9.0f},
    };
    for (const Case& c : cases) {
        Probe probe;
        probe._idleAnims = {"Yawn0"};
        probe._continueAnims = {"Sweep0"};
        probe._talkQueue.push_back(Talk(4.0f));
        probe._talkQueue.push_back(Talk(2.0f));
        PersonAction front;
        front.kind = c.kind;
        front.time = 9.0f;
        front.started = true;
        // The end messages move to the filler so that they go out once, after the added time. Left
        // on the front they would arrive too early, and copied they would arrive twice.
        front.endMessages.emplace_back(Message("End"), 0.0f);
        front.timedMessages.emplace_back(Message("Timed"), 5.0f);
        probe.actions().push_back(front);
        probe._currentAnim = c.animation;
        probe.KeepBusyWhileTalking();
        ASSERT_EQ(probe.GetActions().size(), 2u) << c.what;
        const PersonAction& filler = probe.GetActions()[1];
        EXPECT_EQ(filler.kind, c.fillerKind) << c.what;
        EXPECT_FLOAT_EQ(filler.time, c.fillerTime) << c.what;
        EXPECT_FALSE(filler.started) << c.what;
        ASSERT_EQ(filler.endMessages.size(), 1u) << c.what << ": the filler takes over the end messages";
        EXPECT_TRUE(probe.GetActions()[0].endMessages.empty()) << c.what;
        EXPECT_TRUE(filler.timedMessages.empty()) << c.what << ": timed messages are sent once, by the front";
        EXPECT_TRUE(probe._queueChanged) << c.what;
    }
}

TEST_F(ActionQueue, AnAnimationOutsideTheListsOrTheLastSecondOfTalkNeedsNoFiller)
{
    for (float lastTalk : {0.5f, 4.0f}) {
        Probe probe;
        probe._talkQueue.push_back(Talk(lastTalk));
        probe.PlayAnim("Dance0", 1.0f, 1);
        probe.actions().front().started = true;
        // The two rounds fail for different reasons. With 0.5 seconds of talk the animation is in
        // the idle list but the talk is nearly over; with 4 seconds there is talk left, but Dance0
        // is in neither list.
        probe._currentAnim = lastTalk < 1.0f ? "Yawn0" : "Dance0";
        probe._idleAnims = {"Yawn0"};
        probe.KeepBusyWhileTalking();
        EXPECT_EQ(probe.GetActions().size(), 1u) << lastTalk;
    }
}

TEST_F(ActionQueue, ATutorialAnimationGivesWayToAnotherOfTheFour)
{
    // The digit of the animation shown is the one that must not be chosen again. A name without a
    // digit rules out none of the four, which the 0 stands for.
    struct Case
    {
        const char* shown;
        int avoided;
    } cases[] = {{"Tutorial3", 3}, {"Tutorial", 0}, {"Tutorial1", 1}};
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // The choice is random, so a single seed could miss the avoided number by luck. Twenty
            // seeds make a repeat likely to show if the rule is broken.
            math::SeedRandom(seed);
            Probe probe;
            probe.clearsOnFinish = true;
            probe._tutorialAnims = {c.shown};
            probe._talkQueue.push_back(Talk(5.0f));
            probe.PlayAnim(c.shown, 1.0f, 1);
            probe.actions().front().started = true;
            probe.Wait(7.0f);
            probe._currentAnim = c.shown;
            probe.KeepBusyWhileTalking();
            // The new animation takes the place of the old front, so the count stays at two and
            // the wait of 7 seconds keeps its place behind it, even though this person clears its
            // queue when a behaviour ends.
            ASSERT_EQ(probe.GetActions().size(), 2u) << c.shown;
            const PersonAction& next = probe.GetActions()[0];
            ASSERT_EQ(next.kind, PersonAction::kAnimation);
            const int n = next.animationName.back() - '0';
            EXPECT_EQ(next.animationName.substr(0, 8), "Tutorial");
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 4);
            EXPECT_NE(n, c.avoided) << c.shown;
            EXPECT_FLOAT_EQ(next.timeScale, 0.7f);
            EXPECT_EQ(probe.GetActions()[1].time, 7.0f) << "the rest of the queue follows";
        }
}

TEST_F(ActionQueue, AWaitWhileTalkingWithLittleTalkLeftEndsAtOnce)
{
    struct Case
    {
        const char* what;
        std::vector<float> talk;
    } cases[] = {{"nothing said", {}}, {"the last moment of a text", {0.3f}}};
    for (const Case& c : cases) {
        Probe probe;
        for (float t : c.talk)
            probe._talkQueue.push_back(Talk(t));
        // The fourth argument makes this a wait while talking. Its own five seconds do not matter
        // once the talk is over or nearly so, and it ends in the first frame.
        probe.AddAction(5.0f, -1, false, true, 1.0f);
        probe.AddEndMessageToLastAction(Message("Done"));
        probe.Wait(100.0f);
        probe.RunFor(0.125f);
        EXPECT_FLOAT_EQ(probe.TimeOf("Done"), 0.125f) << c.what;
    }
}

} // namespace
