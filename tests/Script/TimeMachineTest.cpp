/*
 * Schedules script texts and messages with a delay in milliseconds, advances the clock through
 * Update in seconds, and checks what ran through Lua globals and getState. A state is 0 while a
 * job waits, 1 once it has run and -1 for an id that is unknown or cancelled. Tests of plain
 * timing use a machine of their own, so their ids start at 1; jobs made from Lua go to the shared
 * Core::timeMachine.
 */
#include "ScriptFixture.h"

#include "Core/MessageManager.h"

namespace {

class TimeMachineTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The message manager is global, so a message left by an earlier test would make
        // hasMessages true too early.
        Core::messageManager.ClearAll();
    }
};

TEST_F(TimeMachineTest, RunsDueJobsInIdOrderAndCountsGameTime)
{
    Core::TimeMachine machine;
    run("jobOrder = ''");
    const int late = machine.doString("jobOrder = jobOrder .. 'L'", 1000);
    const int first = machine.doString("jobOrder = jobOrder .. 'a'", 0);
    const int second = machine.doString("jobOrder = jobOrder .. 'b'", -5);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    machine.Update(0.0f);
    EXPECT_EQ(text("jobOrder"), "ab");
    // Nine updates reach 0.9 s, short of the 1000 ms job; the 0.11 after them passes one second
    // clearly, whatever the float rounding.
    for (int i = 0; i < 9; ++i)
        machine.Update(0.1f);
    EXPECT_EQ(machine.getState(late), 0);
    machine.Update(0.11f);
    EXPECT_EQ(text("jobOrder"), "abL");
}

TEST_F(TimeMachineTest, StatesAndCancel)
{
    Core::TimeMachine machine;
    const int ran = machine.doString("", 0);
    const int waiting = machine.doString("", 500);
    const int cancelled = machine.doString("", 500);
    machine.Update(0.1f);
    EXPECT_EQ(machine.getState(ran), 1);
    EXPECT_EQ(machine.getState(waiting), 0);
    EXPECT_EQ(machine.getState(99), -1);

    EXPECT_EQ(machine.cancelJob(cancelled), 0);
    EXPECT_EQ(machine.getState(cancelled), -1);
    EXPECT_EQ(machine.cancelJob(cancelled), -1);
    EXPECT_EQ(machine.cancelJob(ran), 1);
    EXPECT_EQ(machine.getState(ran), 1);
    machine.Update(1.0f);
    EXPECT_EQ(machine.getState(cancelled), -1);
    EXPECT_EQ(machine.getState(waiting), 1);
    // Ids are never reused.
    EXPECT_EQ(machine.doString("", 0), 4);
}

TEST_F(TimeMachineTest, JobScheduledFromAJobRunsInTheSameUpdate)
{
    // Three kinds of Lua quotes nest here: double quotes, single quotes and [[ ]], one for each
    // level of script text.
    run("chain = '' "
        "timeMachine:doString(\"chain = chain .. '1' "
        "  timeMachine:doString('chain = chain .. [[2]]', 50)\", 0)");
    Core::timeMachine.Update(0.1f);
    EXPECT_EQ(text("chain"), "12");
}

TEST_F(TimeMachineTest, JobCancellingItselfKeepsTheWalkValid)
{
    // The job is still 0 when it cancels itself, and adding another job right after changes the
    // list while Update is walking it.
    run("selfId = timeMachine:doString('cancelAnswer = timeMachine:cancelJob(selfId) "
        "  timeMachine:doString(\"afterSelfCancel = true\", 0)', 0)");
    Core::timeMachine.Update(0.0f);
    EXPECT_EQ(number("cancelAnswer"), 0);
    EXPECT_EQ(text("afterSelfCancel"), "true");
    EXPECT_EQ(number("timeMachine:getState(selfId)"), -1);
}

TEST_F(TimeMachineTest, FailingTextStillCountsAsRun)
{
    Core::TimeMachine machine;
    const int id = machine.doString("error('job failed')", 0);
    testing::internal::CaptureStderr();
    machine.Update(0.0f);
    const std::string report = testing::internal::GetCapturedStderr();
    // rfind with position 0 matches only at the start, so nothing may precede the entry.
    EXPECT_EQ(report.rfind("LUA: DoString call error (error('job failed'))", 0), 0u) << report;
    EXPECT_EQ(machine.getState(id), 1);
}

TEST_F(TimeMachineTest, MessageJobsReachTheMessageManager)
{
    run("msgJob = timeMachine:doMessage(Message('Delayed', 'data'), 200)");
    Core::timeMachine.Update(0.1f);
    EXPECT_FALSE(Core::messageManager.hasMessages());
    Core::timeMachine.Update(0.1f);
    ASSERT_TRUE(Core::messageManager.hasMessages());
    const Message message = Core::messageManager.popMessage();
    EXPECT_TRUE(message.is("Delayed", "data"));
    EXPECT_EQ(number("timeMachine:getState(msgJob)"), 1);
}

} // namespace
