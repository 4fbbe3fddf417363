// The task queue run with tasks and an owner that write what happens to them
// into one list: the order of starts, finishes and the owner's messages, the
// ran-dry messages, clearing and stopping, kept and self-deleting tasks,
// and where the mouse and the messages go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUI/Widget.h"
#include "Render/Font.h"
#include "Support/ScopedGameInfo.h"
#include "Tasks/TaskBase.h"
#include "Tasks/TaskQueue.h"
#include "Text/TextTestSupport.h"

namespace {

using Log = std::vector<std::string>;

class RecordingOwner : public GUI::Widget
{
public:
    explicit RecordingOwner(Log& log_) : GUI::Widget("Owner"), log(log_) {}
    void AcceptMessage(const Message& message) override { log.push_back("owner:" + message.getPublisher()); }
    Log& log;
};

// Finishes when told; after finishing, its updates answer `doneAfter`
// (how many more updates it wants before it may leave the queue).
class RecordingTask : public TaskBase
{
public:
    RecordingTask(const std::string& name_, Log& log_, GUI::Widget* owner_ = nullptr)
        : TaskBase(name_, owner_), log(log_)
    {
    }
    ~RecordingTask() override
    {
        if (deleted)
            *deleted = true;
    }

    void Start() override { record("Start"); }
    bool Update(float dt) override
    {
        record(dt == 0.0f ? "Update0" : "Update");
        if (!finished)
            return false;
        if (wantedUpdates > 0) {
            --wantedUpdates;
            return false;
        }
        return true;
    }
    void Notify() override { record("Notify"); }
    void Draw() override { record("Draw"); }
    bool IsFinished() override { return finished; }
    void Cancel(bool) override { record("Cancel"); }
    void AcceptMessage(const Message& message) override { record("got " + message.getPublisher()); }
    bool MouseMove(const IPoint& p) override { return TaskBase::MouseMove(p) || takesMoves; }
    bool MouseDown(const IPoint& p) override
    {
        record("MouseDown");
        return TaskBase::MouseDown(p) && takesPresses;
    }
    bool IsActive() override { return active; }
    void Reset() override { record("Reset"); }
    bool DeleteWhenFinished() override { return deleteWhenFinished; }

    Log& log;
    bool finished = false;
    int wantedUpdates = 0;
    bool takesMoves = false;
    bool takesPresses = true;
    bool active = true;
    bool deleteWhenFinished = false;
    std::shared_ptr<bool> deleted;

private:
    void record(const std::string& what) { log.push_back(name + ":" + what); }
};

class TaskQueueTest : public ::testing::Test
{
protected:
    // What was logged since the last call.
    Log take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    bool hintShown(const std::string& hint) const
    {
        return state.info.activePlayer->shownHints.count(hint) != 0;
    }

    ScopedGameInfo state;
    Log log;
    RecordingOwner owner{log};
    TaskQueue queue{&owner};
    RecordingTask a{"A", log, &owner};
    RecordingTask b{"B", log, &owner};
};

TEST_F(TaskQueueTest, TasksRunInTurnWithTheirMessagesAndRecordTheirHints)
{
    EXPECT_TRUE(queue.AddTask(&a, "HintA"));
    queue.AddStartMessage(Message("AStarts"));
    queue.AddFinishMessage(Message("AEnds"));
    EXPECT_TRUE(queue.AddTask(&b, "HintB"));
    queue.AddFinishMessage(Message("BEnds"));
    EXPECT_EQ(take(), (Log{"A:Reset", "B:Reset"}));
    EXPECT_EQ(a.GetTag(), "HintA");
    // Adding starts nothing.
    EXPECT_TRUE(queue.HasNoCurrentTask());
    EXPECT_FALSE(queue.IsIdle());
    EXPECT_FALSE(hintShown("HintA"));

    queue.AcceptMessage(Message("Start"));
    EXPECT_EQ(take(), (Log{"owner:AStarts", "A:Start"}));
    EXPECT_EQ(queue.CurrentTaskName(), "A");
    EXPECT_TRUE(hintShown("HintA"));
    EXPECT_FALSE(hintShown("HintB"));

    // "Start" while a task runs is ignored.
    queue.AcceptMessage(Message("Start"));
    EXPECT_EQ(take(), Log{});

    queue.Update(0.1f);
    EXPECT_EQ(take(), Log{"A:Update"});

    a.finished = true;
    queue.Update(0.1f);
    EXPECT_EQ(take(), (Log{"A:Update", "A:Update0", "owner:AEnds", "B:Start"}));
    EXPECT_EQ(queue.CurrentTaskName(), "B");
    EXPECT_TRUE(hintShown("HintB"));

    b.finished = true;
    queue.Update(0.1f);
    EXPECT_EQ(take(), (Log{"B:Update", "B:Update0", "owner:BEnds"}));
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_EQ(queue.CurrentTaskName(), "");
}

TEST_F(TaskQueueTest, RanDryMessagesGoOutOnceWhenTheQueueFindsItselfEmpty)
{
    queue.AddStartMessage(Message("Dry1"));
    queue.AddFinishMessage(Message("Dry2"));
    queue.AcceptMessage(Message("Start"));
    EXPECT_EQ(take(), (Log{"owner:Dry1", "owner:Dry2"}));
    EXPECT_TRUE(queue.IsIdle());
    queue.AcceptMessage(Message("NextTask"));
    EXPECT_EQ(take(), Log{});

    // Added while empty, the message waits for the last of the tasks
    // queued after it.
    queue.AddFinishMessage(Message("AllDone"));
    queue.AddTask(&a, "HintA");
    queue.AddTask(&b, "HintB");
    queue.AcceptMessage(Message("Start"));
    a.finished = true;
    queue.Update(0.1f);
    EXPECT_EQ(take(), (Log{"A:Reset", "B:Reset", "A:Start", "A:Update", "A:Update0", "B:Start"}));
    b.finished = true;
    queue.Update(0.1f);
    EXPECT_EQ(take(), (Log{"B:Update", "B:Update0", "owner:AllDone"}));
}

TEST_F(TaskQueueTest, ClearQueueLetsTheRunningTaskEndWithoutAWord)
{
    queue.AddFinishMessage(Message("Dry"));
    queue.AddTask(&a, "HintA");
    queue.AddFinishMessage(Message("AEnds"));
    queue.AddTask(&b, "HintB");
    queue.AcceptMessage(Message("Start"));
    take();

    queue.AcceptMessage(Message("ClearQueue"));
    EXPECT_EQ(take(), (Log{"A:Cancel", "B:Cancel"}));
    EXPECT_EQ(queue.CurrentTaskName(), "A");

    queue.Update(0.1f);
    a.finished = true;
    queue.Update(0.1f);
    // No finish message, no next task, no ran-dry message.
    EXPECT_EQ(take(), (Log{"A:Update", "A:Update", "A:Update0"}));
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(TaskQueueTest, StopForgetsEveryTaskAtOnceAndDeletesNone)
{
    // A finished task that wants more updates stays kept.
    a.wantedUpdates = 100;
    queue.AddTask(&a, "HintA");
    queue.AddTask(&b, "HintB");
    queue.AddFinishMessage(Message("BEnds"));
    queue.AcceptMessage(Message("Start"));
    a.finished = true;
    queue.Update(0.1f);
    EXPECT_EQ(queue.CurrentTaskName(), "B");
    take();

    queue.AcceptMessage(Message("Stop"));
    EXPECT_EQ(take(), Log{"B:Cancel"});
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_TRUE(queue.HasNoCurrentTask());
    EXPECT_EQ(queue.CurrentTaskName(), "");

    // Neither the stopped task nor the kept one hears from the queue again.
    b.finished = true;
    queue.Update(0.1f);
    queue.Draw();
    EXPECT_FALSE(queue.MouseDown(IPoint(1, 1)));
    EXPECT_EQ(take(), Log{});
}

TEST_F(TaskQueueTest, AKeptTaskRunsUntilItsUpdateAnswersTrue)
{
    a.wantedUpdates = 3; // its last update, the extra one with 0 and one kept
    a.takesPresses = false;
    queue.AddTask(&a, "HintA");
    queue.AcceptMessage(Message("Start"));
    a.finished = true;
    queue.Update(0.1f);
    EXPECT_EQ(take(), (Log{"A:Reset", "A:Start", "A:Update", "A:Update0", "A:Update"}));
    EXPECT_TRUE(queue.IsIdle());

    // Kept: drawn and offered presses; with no current task the press is not taken.
    queue.Draw();
    EXPECT_FALSE(queue.MouseDown(IPoint(1, 1)));
    EXPECT_EQ(take(), (Log{"A:Draw", "A:MouseDown"}));

    // The kept task sees a press before the current one, whose answer counts.
    queue.AddTask(&b, "HintB");
    queue.AcceptMessage(Message("Start"));
    take();
    EXPECT_TRUE(queue.MouseDown(IPoint(1, 1)));
    queue.Draw();
    queue.NotifyTasks();
    EXPECT_EQ(take(), (Log{"A:MouseDown", "B:MouseDown", "B:Draw", "A:Draw", "B:Notify", "A:Notify"}));

    // Its update answers true now: it leaves the kept list and is left alone.
    queue.Update(0.1f);
    queue.Update(0.1f);
    queue.Draw();
    EXPECT_EQ(take(), (Log{"B:Update", "A:Update", "B:Update", "B:Draw"}));
}

TEST_F(TaskQueueTest, AFinishedTaskThatAsksForItIsDeleted)
{
    auto* letter = new RecordingTask("Letter", log, &owner);
    auto deleted = std::make_shared<bool>(false);
    letter->deleted = deleted;
    letter->deleteWhenFinished = true;
    queue.AddTask(letter, "HintLetter");
    queue.AddFinishMessage(Message("LetterEnds"));
    queue.AcceptMessage(Message("Start"));
    letter->finished = true;
    queue.Update(0.1f);
    EXPECT_TRUE(*deleted);
    EXPECT_EQ(take(), (Log{"Letter:Reset", "Letter:Start", "Letter:Update", "owner:LetterEnds"}));
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(TaskQueueTest, MessagesAndTheMouseGoToTheCurrentTaskOnly)
{
    // Nothing current: dropped, nothing taken.
    queue.AcceptMessage(Message("Skip"));
    EXPECT_FALSE(queue.MouseMove(IPoint(1, 1)));
    EXPECT_FALSE(queue.MouseDown(IPoint(1, 1)));
    queue.MouseUp(IPoint(1, 1));
    EXPECT_FALSE(queue.IsCurrentTaskActive());
    EXPECT_EQ(take(), Log{});

    a.takesMoves = true;
    a.active = false;
    queue.AddTask(&a, "HintA");
    queue.AcceptMessage(Message("Start"));
    take();
    queue.AcceptMessage(Message("Skip"));
    EXPECT_EQ(take(), Log{"A:got Skip"});
    EXPECT_TRUE(queue.MouseMove(IPoint(1, 1)));
    EXPECT_TRUE(queue.MouseDown(IPoint(1, 1)));
    EXPECT_FALSE(queue.IsCurrentTaskActive());
    a.active = true;
    EXPECT_TRUE(queue.IsCurrentTaskActive());
}

TEST_F(TaskQueueTest, DeveloperModeWritesTheCurrentTasksName)
{
    // Glyphs as wide as their codes: texts of one width are the same text here.
    std::map<int, Advance> glyphs;
    for (int c = 33; c < 127; ++c)
        glyphs[c] = {0, c, 0};
    RegisterTestFont("arial", 20, glyphs);
    auto drawnText = [this] {
        Render::SetCurrentFont("arial");
        Render::BuildStringVertices("~"); // what stays when the queue writes nothing
        queue.Draw();
        return Render::BuiltStringWidth();
    };
    auto width = [](const std::string& text) {
        Render::SetCurrentFont("arial");
        Render::BuildStringVertices(text);
        return Render::BuiltStringWidth();
    };

    queue.AddTask(&a, "HintA");
    queue.AcceptMessage(Message("Start"));
    EXPECT_EQ(drawnText(), width("~"));

    state.info.setBool("DevMode", true);
    EXPECT_EQ(drawnText(), width("Active task: A"));
    queue.AcceptMessage(Message("Stop"));
    EXPECT_EQ(drawnText(), width("Active task: "));
}

} // namespace
