// What a person says: texts shown one after another for the time their
// length gives them, the talk hold that keeps the window shut while the
// texts still take their time, text packs spread into their texts, the
// first-action text taken at most once in two seconds, the cut that
// shortens what is being said, and the script-bound operations' reports.
#include <string>

#include <gtest/gtest.h>

#include "PeopleTestSupport.h"
#include "Support/TestTexts.h"

namespace {

// Drives a Probe person through small fixed time steps and checks what its talk queue, its window
// state and its action lists hold at given moments. Texts enter the queue directly or as messages
// on an action that deliver them later; the front entry counts down while the ones behind it keep
// their full time. Watch steps the frames and notes when the window and the queue change state.
// SetUp's texts have known lengths, so the expected seconds can be worked out from them at text
// speed 1.0.
class Talk : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        info.SetTextSpeed(1.0f);
        LoadTexts({{"T19", "", std::string(19, 'a')},
                   {"T20", "", std::string(20, 'b')},
                   {"T50", "", std::string(50, 'c')},
                   {"NoSuchText", "", "no text #local:NoSuchText#"}});
    }
};

// The window's life, from the frame it opens: when it is fully shown, when
// it has closed, and when the talk queue ran empty.
struct WindowTimes
{
    // -1 means the event was not seen during the watch, so a test can check its sign to tell that
    // no window opened.
    float opened = -1.0f;
    float shown = -1.0f;
    float closed = -1.0f;
    float queueEmpty = -1.0f;
};

WindowTimes Watch(Probe& probe, float seconds, float step = 0.05f)
{
    WindowTimes times;
    for (float t = step; t < seconds; t += step) {
        probe.RunFor(step, step);
        if (times.opened < 0 && probe._talkState == Probe::kOpening)
            times.opened = t;
        if (times.shown < 0 && probe._talkState == Probe::kShown)
            times.shown = t;
        // The window is closed before it opens too, so a closing counts only once an opening has
        // been seen.
        if (times.opened >= 0 && times.closed < 0 && probe._talkState == Probe::kClosed)
            times.closed = t;
        if (times.queueEmpty < 0 && probe._talkQueue.empty())
            times.queueEmpty = t;
    }
    return times;
}

TEST_F(Talk, ATextStaysForItsLengthsTimeOpeningAndClosingIncluded)
{
    const struct
    {
        // The time does not simply grow with length: 19 characters get 3.8 seconds, 20 get only
        // 2.0, and 50 get 4.5.
        const char* id;
        float total;
    } cases[] = {{"T19", 3.8f}, {"T20", 2.0f}, {"T50", 4.5f}};
    for (const auto& c : cases) {
        Probe probe;
        probe.Wait(100.0f);
        probe.AddTalkText(c.id);
        ASSERT_EQ(probe._talkQueue.size(), 1u) << c.id;
        EXPECT_NEAR(probe._talkQueue.front().time, c.total, 1e-4f) << c.id;
        const WindowTimes times = Watch(probe, c.total + 1.0f);
        ASSERT_GE(times.opened, 0.0f) << c.id;
        // Opening and closing take a quarter second each out of the total: for T19, 0.25 + 3.3 +
        // 0.25 = 3.8.
        EXPECT_NEAR(probe._talkShowTime, c.total - 0.5f, 1e-4f) << c.id;
        EXPECT_NEAR(times.shown - times.opened, 0.25f, 0.051f) << c.id;
        EXPECT_NEAR(times.closed - times.opened, c.total, 0.051f) << c.id;
        EXPECT_NEAR(times.queueEmpty - times.opened, c.total, 0.051f) << c.id << ": the entry ends as the window closes";
    }
}

TEST_F(Talk, WhileTalkIsHeldTheTextTakesItsTimeWithoutAWindow)
{
    Probe probe;
    probe.Wait(100.0f);
    probe.SetTalkHold(10.0f);
    probe.AddTalkText("T19");
    // The 10 second hold outlasts this 5 second watch, so the text runs out entirely under the
    // hold.
    const WindowTimes times = Watch(probe, 5.0f);
    EXPECT_LT(times.opened, 0.0f) << "no window opens";
    EXPECT_FALSE(probe.IsTalk());
    EXPECT_NEAR(times.queueEmpty, 3.85f, 0.051f) << "started in the first frame, counted from the next";
}

TEST_F(Talk, NoWindowOpensInTheHallsPanelCorner)
{
    maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
    // The same point (300, 550) is barred in the hall but open in the garden, and in the hall the
    // barred corner ends somewhere between x 460 and 470.
    const struct
    {
        bool garden;
        IPoint at;
        bool opens;
    } cases[] = {{false, IPoint(300, 550), false}, {false, IPoint(460, 510), false},
                 {false, IPoint(470, 550), true},  {true, IPoint(300, 550), true}};
    for (const auto& c : cases) {
        Probe probe(c.garden);
        probe.x = float(c.at.x);
        probe.y = float(c.at.y);
        probe.Wait(100.0f);
        probe.AddTalkText("T19");
        probe.RunFor(0.1f, 0.05f);
        EXPECT_EQ(probe.IsTalk(), c.opens) << c.at.x << "," << c.at.y << (c.garden ? " garden" : " hall");
        EXPECT_EQ(probe._talkQueue.size(), 1u) << "the text takes its time all the same";
    }
}

TEST_F(Talk, TextsOfOneQueueFollowEachOtherAndTheTutorialStopsThem)
{
    Probe probe;
    probe.Wait(100.0f);
    probe.AddTalkText("T20");
    probe.AddTalkText("T19");
    // T20 takes 2.0 seconds, so 2.2 leaves a few frames for it to end and for T19 to start.
    probe.RunFor(2.2f, 0.05f);
    ASSERT_EQ(probe._talkQueue.size(), 1u);
    EXPECT_TRUE(probe._talkQueue.front().started) << "the second starts the frame after the first ended";
    EXPECT_EQ(probe._talkText->getText(), std::string(19, 'a'));

    probe._logicMode = PeopleParent::kTutorialMode;
    const float left = probe._talkQueue.front().time;
    // In tutorial mode the front entry's remaining time stands still, even over a full second of
    // frames.
    probe.RunFor(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(probe._talkQueue.front().time, left);
}

TEST_F(Talk, APackGivenATimeShowsItsTextsEachForItsOwnTime)
{
    Probe probe;
    probe._talkPacks["Pack"] = {"T19", "T20", "T50"};
    probe.Wait(100.0f);
    // The 9 seconds are not applied to a pack: its three texts become three messages and get 3.8,
    // 2.0 and 4.5 seconds.
    probe.AddTalkActionByTime("Pack", 9.0f);
    ASSERT_EQ(probe.actions().back().timedMessages.size(), 3u);
    probe.RunFor(0.2f, 0.05f);
    ASSERT_EQ(probe._talkQueue.size(), 3u);
    EXPECT_NEAR(probe._talkQueue[0].time, 3.8f - 0.1f, 0.051f) << "running since its delivery";
    EXPECT_NEAR(probe._talkQueue[1].time, 2.0f, 1e-4f);
    EXPECT_NEAR(probe._talkQueue[2].time, 4.5f, 1e-4f);

    // A single text keeps the time it was given.
    Probe timed;
    timed.Wait(100.0f);
    timed.AddTalkActionByTime("T19", 9.0f);
    timed.RunFor(0.05f, 0.05f);
    ASSERT_EQ(timed._talkQueue.size(), 1u);
    // Exactly 9 after one frame, because the frame that delivers a text does not yet count it
    // down.
    EXPECT_FLOAT_EQ(timed._talkQueue.front().time, 9.0f);
}

// Where each way of attaching talk puts its messages on the queued actions.
TEST_F(Talk, TalkGoesIntoTheActionsListsByItsKind)
{
    Probe probe;
    probe._talkPacks["Pack"] = {"T19", "T20"};
    probe._activeTalks["Active"] = {ActiveTalkAction()};
    // Writes a list as publisher/data@delay in list order, with the delay cut to whole seconds.
    auto names = [](const std::vector<TimedMessage>& list) {
        std::string all;
        for (const TimedMessage& m : list)
            all += m.message.getPublisher() + "/" + m.message.getData() + "@" + std::to_string(int(m.delay)) + ";";
        return all;
    };

    // The last argument picks the publisher: true gives ActiveTalkText, false gives TalkText even
    // for the same name. Messages stay in call order, not sorted by delay, and a pack's texts
    // share the pack's delay.
    probe.AddTalkAction(2.0f, "Active", true);
    ASSERT_EQ(probe.actions().size(), 1u) << "a plain action is queued first";
    EXPECT_FLOAT_EQ(probe.actions().back().time, 1.0f);
    probe.AddTalkAction(1.0f, "Active", false);
    probe.AddTalkAction(3.0f, "Pack", false);
    EXPECT_EQ(names(probe.actions().back().timedMessages),
              "ActiveTalkText/Active@2;TalkText/Active@1;TalkText/T19@3;TalkText/T20@3;");

    probe.Wait(5.0f);
    probe.AddEndMessageToLastAction(Message("TalkText", "Pack"));
    // A pack added at the start lands in the timed messages with delay 0, which is why
    // startMessages is still empty below.
    probe.AddStartMessageToLastAction(Message("TalkText", "Pack"));
    probe.AddTalkWindowToLastAction(4.0f, "Active");
    EXPECT_EQ(names(probe.actions().back().endMessages), "TalkText/T19@0;TalkText/T20@0;")
        << "a pack at the end goes to the end messages";
    EXPECT_EQ(names(probe.actions().back().timedMessages), "TalkText/T19@0;TalkText/T20@0;ActiveTalkText/Active@4;");
    EXPECT_TRUE(probe.actions().back().startMessages.empty());
}

TEST_F(Talk, TheFirstActionTakesOneTextInTwoSeconds)
{
    Probe probe;
    probe.Wait(100.0f);
    probe.AddTextToFirstAction("T19");
    // Dropped, because T19 was taken less than two seconds earlier; T50 gets in after the 2 second
    // run.
    probe.AddTextToFirstAction("T20");
    ASSERT_EQ(probe.actions().front().timedMessages.size(), 1u);
    EXPECT_EQ(probe.actions().front().timedMessages[0].message.getData(), "T19");
    probe.RunFor(2.0f);
    probe.AddTextToFirstAction("T50");
    EXPECT_EQ(probe.received.back(), "TalkText/T19");
    // T19 left the list when it was delivered, so T50 is the only message.
    ASSERT_EQ(probe.actions().front().timedMessages.size(), 1u);
    EXPECT_EQ(probe.actions().front().timedMessages[0].message.getData(), "T50");
}

TEST_F(Talk, ClearingCutsTheShownTextAndDropsTheRest)
{
    Probe probe;
    probe.Wait(100.0f);
    probe.AddTalkText("T50");
    probe.AddTalkText("T19");
    probe.RunFor(1.0f, 0.05f);
    ASSERT_EQ(probe._talkState, Probe::kShown);
    // The started entry stays with half a second left and the waiting T19 is dropped. The window's
    // timer jumps ahead to match: T50 shows for 4.0 seconds, so it moves to 3.5.
    probe.ClearTalkAction(0.5f);
    ASSERT_EQ(probe._talkQueue.size(), 1u);
    EXPECT_FLOAT_EQ(probe._talkQueue.front().time, 0.5f);
    EXPECT_TRUE(probe._talkQueue.front().started);
    EXPECT_TRUE(probe._talkCutShort);
    EXPECT_NEAR(probe._talkTimer, probe._talkShowTime - 0.5f, 1e-4f);
    // Counted from the cut, with enough time after the entry ends for the window to finish
    // closing.
    const WindowTimes times = Watch(probe, 1.5f);
    EXPECT_NEAR(times.queueEmpty, 0.5f, 0.051f);
    EXPECT_FALSE(probe._talkCutShort) << "cleared as the entry ends";
    EXPECT_FALSE(probe.IsTalk());

    Probe quiet;
    // With nothing being said, clearing must not leave the cut flag set, since no entry would end
    // to reset it.
    quiet.ClearTalkAction(0.0f);
    EXPECT_TRUE(quiet._talkQueue.empty());
    EXPECT_FALSE(quiet._talkCutShort);
}

TEST_F(Talk, AMissingTextIsReportedAndQueuesNothing)
{
    Probe probe;
    probe.AddTalkText("Nowhere");
    probe.AddTalkTextByTime("Nowhere2", 3.0f);
    EXPECT_TRUE(probe._talkQueue.empty());
    // "Nowhere" also begins "Nowhere2", so this one search counts both reports; AddTalkTextByTime
    // reports in the same words as AddTalkText.
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "try AddTalkText, but such text dosn't exist: Nowhere"), 2u);
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 2);
}

} // namespace
