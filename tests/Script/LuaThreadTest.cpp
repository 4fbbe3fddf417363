/*
 * Exercises the threads scripts start as coroutines, which the thread manager steps once per
 * update. The scripts record what happened in globals; the test moves game time with
 * updateThreads, given a step and optionally a number of frames, and then reads those globals
 * back. RunLuaThread runs the body at once up to its first wait, while SpawnLuaThread leaves it
 * for the next update, and many of the expected counts depend on that difference. Globals that
 * hold a thread are set to nil at the end of a test so that the script does not keep it alive.
 */
#include "ScriptFixture.h"

#include "Core/ScriptCall.h"

namespace {

class LuaThreadTest : public ScriptTest
{
};

// What program code keeps of a script's answer asked for from a thread.
luabind::object keptAnswer;

// Called by a script running inside a thread, so the request for the answer is made while that
// thread's state is the active one.
void KeepAnswer() { keptAnswer = ScriptCallResult<luabind::object>("answerTable"); }

TEST_F(LuaThreadTest, WaitResumesAfterGameTimeAndReturnsTimeWaited)
{
    run("waitLog = {} "
        "RunLuaThread(function() "
        "  waitLog[#waitLog + 1] = 'start' "
        "  waitLog[#waitLog + 1] = Thread():Wait(1) "
        "end)");
    // The body ran at once, up to its wait.
    EXPECT_EQ(number("#waitLog"), 1);
    // Three frames make 0.9 seconds, just short of the wait. The fourth makes 1.2, and the script
    // is given this real time rather than the 1 it asked for.
    updateThreads(0.3f, 3);
    EXPECT_EQ(number("#waitLog"), 1);
    updateThreads(0.3f);
    ASSERT_EQ(number("#waitLog"), 2);
    EXPECT_NEAR(number("waitLog[2]"), 1.2, 1e-5);
    EXPECT_TRUE(luaThreadManager.isEmpty());
}

TEST_F(LuaThreadTest, WaitAddKeepsSurplusAndWaitDropsIt)
{
    // Both loops wait one second with frames of 0.3. WaitAdd ends its first wait at 1.2 and
    // carries 0.2 over, so its next one needs only three frames. Wait starts from zero again and
    // needs four each time, 100 / 4 = 25.
    run("ticksAdd = 0 ticksWait = 0 "
        "RunLuaThread(function() while true do Thread():WaitAdd(1) ticksAdd = ticksAdd + 1 end end) "
        "RunLuaThread(function() while true do Thread():Wait(1) ticksWait = ticksWait + 1 end end)");
    updateThreads(0.3f, 100); // 30 s of game time
    EXPECT_EQ(number("ticksAdd"), 30);
    EXPECT_EQ(number("ticksWait"), 25); // every wait takes four frames
}

TEST_F(LuaThreadTest, YieldWithoutWaitResumesAtNextUpdate)
{
    run("steps = 0 RunLuaThread(function() while true do steps = steps + 1 coroutine.yield() end end)");
    // One step is run at the start and one for each of three updates. A frame of zero length is
    // enough, because a plain yield does not wait for time.
    updateThreads(0.0f, 3);
    EXPECT_EQ(number("steps"), 4);
}

TEST_F(LuaThreadTest, ChildrenStepBeforeTheirParentAndOutliveIt)
{
    run("order = '' "
        "RunLuaThread(function() "
        "  SpawnLuaThread(function() while true do order = order .. 'c' Thread():Wait(0) end end) "
        "  order = order .. 'P' Thread():Wait(0) order = order .. 'p' "
        "end)");
    // The child is held by its parent, so the manager itself counts a single thread.
    ASSERT_EQ(luaThreadManager.size(), 1u);
    updateThreads(0.1f);
    // The parent's first slice ran before the spawned child had started, hence the leading P. In
    // the update the child goes first and then the parent resumes.
    EXPECT_EQ(text("order"), "Pcp");
    updateThreads(0.1f);
    // The parent's body has ended, but it stays while its child runs.
    EXPECT_EQ(text("order"), "Pcpc");
    EXPECT_EQ(luaThreadManager.size(), 1u);
}

TEST_F(LuaThreadTest, OnStopFuncRunsOnceWithThePrivateTable)
{
    run("stopLog = {} "
        "RunLuaThread(function() "
        "  local t = Thread() "
        "  local l = t:Local() "
        "  l.mark = 'kept' "
        "  l.OnStopFunc = function() stopLog[#stopLog + 1] = Thread():Local().mark end "
        "  stopCo = coroutine.running() "
        "end)");
    // The body has already ended when the updates begin. Three of them are run to show that the
    // stop function is not called again by a later one.
    updateThreads(0.1f, 3);
    ASSERT_EQ(number("#stopLog"), 1);
    // Inside the stop function Thread() still finds the thread, and its private table still has
    // what the body stored there.
    EXPECT_EQ(text("stopLog[1]"), "kept");
    EXPECT_TRUE(luaThreadManager.isEmpty());
}

TEST_F(LuaThreadTest, OnStopFuncRunsInTheSameCoroutine)
{
    run("sameCo = nil "
        "RunLuaThread(function() "
        "  local co = coroutine.running() "
        "  Thread():Local().OnStopFunc = function() sameCo = coroutine.running() == co end "
        "end)");
    updateThreads(0.0f);
    EXPECT_EQ(text("sameCo"), "true");
}

TEST_F(LuaThreadTest, SpawnTakesTableAndFunctionInEitherOrder)
{
    // A table given with the body becomes the thread's private table. Here the table comes first,
    // and further down the body comes first, as the name of a global function.
    run("function readLocal() spawnedValue = Thread():Local().v end "
        "SpawnLuaThread({v = 'swapped'}, readLocal)");
    updateThreads(0.0f);
    EXPECT_EQ(text("spawnedValue"), "swapped");

    run("SpawnLuaThread('readLocal', {v = 'by name'})");
    updateThreads(0.0f);
    EXPECT_EQ(text("spawnedValue"), "by name");
}

TEST_F(LuaThreadTest, BodiesThatNameNothingEndAtOnce)
{
    // No body at all yields no thread, whereas a name without a function yields a thread that is
    // already finished and leaves the manager at the next update.
    EXPECT_EQ(text("SpawnLuaThread(nil)"), "nil");
    run("missingThread = SpawnLuaThread('noSuchGlobalFunction')");
    EXPECT_EQ(text("missingThread:isFinished()"), "true");
    updateThreads(0.0f);
    EXPECT_TRUE(luaThreadManager.isEmpty());
    run("missingThread = nil");
}

TEST_F(LuaThreadTest, ThreadOutsideAnyThreadIsNil)
{
    EXPECT_EQ(text("Thread()"), "nil");
    EXPECT_EQ(Thread(), nullptr);
}

TEST_F(LuaThreadTest, ThreadThatIsNotAThreadIsACastError)
{
    // Thread() looks the current thread up in this global. A value of another type is reported and
    // gives a null pointer, and the global is put back to nil for later code.
    run("_thread = 5");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Thread(), nullptr);
    const std::string report = testing::internal::GetCapturedStderr();
    run("_thread = nil");
    EXPECT_EQ(report.rfind("LUA: Cast error: unable to make cast\n", 0), 0u) << report;
}

TEST_F(LuaThreadTest, TerminatingItselfIsSafe)
{
    // Terminate does not break off the running slice: the assignment after it is still carried
    // out. The thread stops at its next wait and is never resumed, though the updates go well past
    // that second.
    run("afterTerminate = false "
        "RunLuaThread(function() Thread():Terminate() afterTerminate = true Thread():Wait(1) neverHere = true end)");
    EXPECT_EQ(text("afterTerminate"), "true");
    updateThreads(2.0f, 2);
    EXPECT_EQ(text("neverHere"), "nil");
    EXPECT_TRUE(luaThreadManager.isEmpty());

    // From the first slice of a thread it starts.
    run("RunLuaThread(function() local me = Thread() RunLuaThread(function() me:Terminate() end) "
        "Thread():Wait(1) neverHere = true end)");
    // The inner thread runs its first slice at once, inside the first slice of the outer one, so
    // the outer thread is ended while it is still running.
    updateThreads(2.0f, 2);
    EXPECT_EQ(text("neverHere"), "nil");
    EXPECT_TRUE(luaThreadManager.isEmpty());
}

TEST_F(LuaThreadTest, FailingBodyIsReportedAndFinishes)
{
    testing::internal::CaptureStderr();
    // A failure in the first slice, which runs inside RunLuaThread, is reported as
    // resume_function. The one after a wait, further down, happens in an update and is reported as
    // resume.
    run("RunLuaThread(function() local where = 'inside' error('body failed') end)");
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.rfind("LUA: Error in resume_function : lua runtime error\n  ", 0), 0u) << report;
    EXPECT_NE(report.find("body failed"), std::string::npos);
    EXPECT_NE(report.find("> where = \"inside\""), std::string::npos) << report;

    testing::internal::CaptureStderr();
    run("RunLuaThread(function() Thread():Wait(0) error('resumed failed') end)");
    updateThreads(0.1f);
    report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.rfind("LUA: Error in resume: lua runtime error\n  ", 0), 0u) << report;
    updateThreads(0.1f);
    EXPECT_TRUE(luaThreadManager.isEmpty());
}

TEST_F(LuaThreadTest, PausedThreadKeepsItsTimeAndChildrenWait)
{
    // The parent counts whole seconds and the child counts frames, so the two numbers show
    // separately whether time and whether stepping were held.
    run("pausedTicks = 0 childTicks = 0 "
        "pausedThread = SpawnLuaThread(function() "
        "  SpawnLuaThread(function() while true do childTicks = childTicks + 1 Thread():Wait(0) end end) "
        "  while true do Thread():Wait(1) pausedTicks = pausedTicks + 1 end end)");
    updateThreads(0.5f, 2); // started, then half of the wait
    run("pausedThread:Pause()");
    const double childTicksBefore = number("childTicks");
    // Two seconds pass here, enough for two ticks if the pause did not hold. Afterwards a single
    // frame of 0.5 completes the wait, 0.5 + 0.5 = 1.
    updateThreads(0.5f, 4);
    EXPECT_EQ(number("pausedTicks"), 0);
    EXPECT_EQ(number("childTicks"), childTicksBefore);
    run("pausedThread:Unpause()");
    updateThreads(0.5f);
    EXPECT_EQ(number("pausedTicks"), 1); // the half second before the pause counted
    EXPECT_EQ(number("childTicks"), childTicksBefore + 1);
    run("pausedThread = nil");
}

TEST_F(LuaThreadTest, AttachAndDetachMoveThreads)
{
    // Attaching a thread to itself or to one of its own descendants would make a loop in the tree,
    // so both are refused and the tree stays as it was.
    run("parentT = SpawnLuaThread(function() while true do Thread():Wait(1) end end) "
        "childT = SpawnLuaThread(function() while true do Thread():Wait(1) end end) "
        "parentT:Attach(parentT) "
        "selfAttached = parentT:hasChildren() "
        "parentT:Attach(childT) "
        "attached = parentT:hasChildren() "
        "childT:Attach(parentT) "  // an ancestor: refused
        "loopRefused = not childT:hasChildren()");
    EXPECT_EQ(text("selfAttached"), "false");
    EXPECT_EQ(text("attached"), "true");
    EXPECT_EQ(text("loopRefused"), "true");
    // Moving the child leaves an empty slot in the manager, which still counts until an update
    // removes it. That is why the size is read only after this.
    updateThreads(0.0f); // drops the slot the child left
    EXPECT_EQ(luaThreadManager.size(), 1u);
    // An unfinished child detached goes on in the global manager.
    run("childT:Detach()");
    updateThreads(0.0f);
    EXPECT_EQ(text("parentT:hasChildren()"), "false");
    EXPECT_EQ(luaThreadManager.size(), 2u);
    run("parentT = nil childT = nil");
}

TEST_F(LuaThreadTest, TextFormShowsStateAndPrivateTable)
{
    run("formT = SpawnLuaThread(function() end, {k = 1})");
    const std::string form = text("formT");
    EXPECT_EQ(form.rfind("Thread(", 0), 0u);
    // The thread has been spawned but not stepped, so no flag is set, and having no parent is
    // shown as a zero address. The part before this text differs from run to run and is not
    // compared.
    EXPECT_NE(form.find(", !finished, !running, !paused, parent = 00000000,\n local = { \"k\" = 1})"),
              std::string::npos) << form;
    run("formT = nil");
}

TEST_F(LuaThreadTest, StackTraceInsideAThreadNamesIt)
{
    testing::internal::CaptureStderr();
    run("RunLuaThread(function() Thread():Wait(0) error('x') end)");
    updateThreads(0.0f);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("  In Thread("), std::string::npos) << report;
}

} // namespace

namespace {

TEST_F(ScriptTest, OnStopFuncStillRunsAfterAFailingBody)
{
    testing::internal::CaptureStderr();
    run("stoppedAfterFailure = false "
        "RunLuaThread(function() Thread():Local().OnStopFunc = function() stoppedAfterFailure = true end "
        "error('fails') end)");
    updateThreads(0.0f);
    // The report is captured only to keep it out of the test's output, and its text is not checked
    // here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(text("stoppedAfterFailure"), "true");
}

TEST_F(LuaThreadTest, AScriptsAnswerKeptFromAThreadOutlivesTheThread)
{
    luabind::module(Core::MainLuaState)[luabind::def("KeepAnswer", &KeepAnswer)];
    run("function answerTable() return {complexMin = 3} end "
        "RunLuaThread(function() KeepAnswer() end)");
    updateThreads(0.1f, 2);
    ASSERT_TRUE(luaThreadManager.isEmpty());
    // Two full collections, since an object with a finalizer is only freed by the one after its
    // finalizer has run.
    run("collectgarbage() collectgarbage()");
    // The thread's own state has gone; the answer is held by the main one.
    ASSERT_TRUE(keptAnswer.is_valid());
    EXPECT_EQ(keptAnswer.interpreter(), Core::MainLuaState);
    EXPECT_EQ(luabind::object_cast<int>(keptAnswer["complexMin"]), 3);
    // The variable is global and outlives the test, so it gives up its reference here, while the
    // main state is still open.
    keptAnswer = luabind::object();
}

TEST_F(LuaThreadTest, ABodyHandedOverInsideAThreadStartsAfterThatThreadHasGone)
{
    // The body is made inside the first thread and waits on its own; by the
    // time it starts, the first thread and its state have been collected.
    run("laterRan = false "
        "RunLuaThread(function() "
        "  local later = SpawnLuaThread(function() laterRan = true end) "
        "  later:SetWait(1) "
        "  later:Detach() "
        "end)");
    updateThreads(0.1f, 2);
    ASSERT_EQ(luaThreadManager.size(), 1u) << "the first thread has ended";
    run("collectgarbage() collectgarbage()");
    // Only 0.2 seconds have gone by, well inside the wait of one second, so the body has not
    // started although its maker is gone.
    EXPECT_EQ(text("laterRan"), "false");
    // With these three frames the time adds up to about 1.7 seconds, which is past the wait and
    // leaves room for the thread to be removed.
    updateThreads(0.5f, 3);
    EXPECT_EQ(text("laterRan"), "true");
    EXPECT_TRUE(luaThreadManager.isEmpty());
}

} // namespace
