// Failing scripts in every place a script runs: an error, a runtime error and
// an endless recursion, as script text, in a thread (at once and after a
// wait), in a child thread, in a thread's stop function, in a delayed job and
// in a layer's message handler. Each reports at once with an entry of
// bounded size, and the interpreter goes on running scripts afterwards.
#include "ScriptFixture.h"
#include "Support/Damage.h"

#include "Core/Layer.h"
#include "Core/MessageFunc.h"

#include <functional>
#include <memory>

namespace {

struct Body
{
    const char* name;
    const char* lua; // the body of a function, failing
    const char* report; // what its report starts from
};

const Body kBodies[] = {
    {"error", "error('raised on purpose')", "raised on purpose"},
    {"runtime error", "local t = nil return t.field", "attempt to index"},
    {"endless recursion", "local function deeper(n) return 1 + deeper(n + 1) end return deeper(1)",
     "stack overflow"},
};

struct Place
{
    const char* name;
    // Runs the failing function `failing` (a global) in its place until it has failed.
    std::function<void()> run;
};

class RunawayScriptTest : public ScriptTest
{
protected:
    std::vector<Place> places()
    {
        return {
            {"script text", [] { Core::DoString("failing()"); }},
            {"thread", [] { Core::DoString("RunLuaThread(failing)"); }},
            {"thread after a wait",
             [] {
                 Core::DoString("RunLuaThread(function() Thread():Wait(0.5) failing() end)");
                 updateThreads(0.3f, 2);
             }},
            {"child thread",
             [] {
                 Core::DoString("RunLuaThread(function() SpawnLuaThread(failing) Thread():Wait(1) end)");
                 updateThreads(0.1f, 2);
             }},
            {"stop function",
             [] {
                 Core::DoString("RunLuaThread(function() Thread():Local().OnStopFunc = failing end)");
                 updateThreads(0.1f, 2);
             }},
            {"delayed job",
             [] {
                 Core::TimeMachine machine;
                 machine.doString("failing()", 100);
                 machine.Update(0.2f);
             }},
            {"layer handler",
             [] {
                 Layer layer("RunawayLayer");
                 layer.setHandler(new LuaHandlerFunc("failing"));
                 layer.PassMessageToHandler(Message("RunawayLayer", "go"));
             }},
        };
    }
};

TEST_F(RunawayScriptTest, EveryFailureReportsAtOnceAndTheInterpreterGoesOn)
{
    for (const Body& body : kBodies)
        for (const Place& place : places()) {
            const std::string what = std::string(body.name) + " in " + place.name;
            run(std::string("function failing() ") + body.lua + " end");
            std::string report;
            const double seconds = damage::SecondsFor([&] {
                testing::internal::CaptureStderr();
                place.run();
                report = testing::internal::GetCapturedStderr();
            });
            // It ends at all (a guard against a hang, not a speed figure:
            // under the address checker on a busy machine a deep recursion
            // takes over a second), and the report says what failed and
            // where, whatever the depth.
            EXPECT_LT(seconds, 20.0) << what;
            EXPECT_NE(report.find(body.report), std::string::npos) << what << ":\n" << report.substr(0, 2000);
            EXPECT_NE(report.find("LUA Stack Trace:"), std::string::npos) << what;
            EXPECT_LT(report.size(), 64u * 1024u) << what;
            luaThreadManager.TerminateAll();
            luaThreadManager.update(0.0f);
            EXPECT_EQ(number("6 * 7"), 42) << "after " << what;
        }
}

TEST_F(RunawayScriptTest, ADeepStackKeepsItsEndsAndCountsWhatIsLeftOut)
{
    run("function runawayCount(n) if n == 0 then error('bottom reached') end return 1 + runawayCount(n - 1) end");
    testing::internal::CaptureStderr();
    run("RunLuaThread(function() runawayCount(1000) end)");
    const std::string report = testing::internal::GetCapturedStderr();
    // 1,003 levels: the error, 1,001 calls of runawayCount and the thread's
    // body. The innermost 24 and the outermost 12 stand in the trace, the
    // other 967 are counted.
    EXPECT_NE(report.find("bottom reached"), std::string::npos) << report.substr(0, 2000);
    EXPECT_NE(report.find("levels left out ..."), std::string::npos) << report.substr(0, 2000);
    EXPECT_NE(report.find("  > n = 0"), std::string::npos) << "the failing level comes first";
    EXPECT_NE(report.find("  > n = 1000"), std::string::npos) << "the outermost call comes last";
    EXPECT_NE(report.find("... 967 levels left out ..."), std::string::npos) << report.substr(0, 2000);
    EXPECT_EQ(report.find("  > n = 500\n"), std::string::npos) << "the middle is left out";

    // A trace of fewer levels is listed whole.
    testing::internal::CaptureStderr();
    run("RunLuaThread(function() runawayCount(10) end)");
    const std::string shallow = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shallow.find("left out"), std::string::npos) << shallow;
    for (int n = 0; n <= 10; ++n)
        EXPECT_NE(shallow.find("  > n = " + std::to_string(n) + "\n"), std::string::npos) << n;
}

} // namespace
