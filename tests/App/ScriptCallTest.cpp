/*
 * Checks calls from C++ into Lua by function name, with ScriptCall for the effect alone and
 * ScriptCallResult for a converted answer. Each test first defines its Lua functions with
 * Core::DoString in the shared state Core::MainLuaState, then calls them. The tests follow a call
 * through success, failure, a script that calls back into the program, and a wait for the script
 * lock held by another thread.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "Core/Message.h"
#include "GameFixture.h"
#include "Core/ScriptCall.h"

namespace {

class ScriptCallTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureGameScripting(); }
};

// A program function that scripts call and that calls a script again.
int callScriptAgain(const std::string& name) { return ScriptCallResult<int>(name, 20); }

TEST_F(ScriptCallTest, FormsConvertArgumentAndResult)
{
    Core::DoString("function sc_double(n) return n * 2 end\n"
                   "function sc_greet(s) return 'hello ' .. s end\n"
                   "function sc_message() return Message('Shop', 'buy', 3) end\n"
                   "function sc_params(level) return { level = level, items = 7 } end\n"
                   "sc_seen = nil\n"
                   "function sc_store(v) sc_seen = v end\n");
    EXPECT_EQ(ScriptCallResult<int>("sc_double", 21), 42);
    EXPECT_EQ(ScriptCallResult<std::string>("sc_greet", std::string("Tom")), "hello Tom");
    Message m = ScriptCallResult<Message>("sc_message");
    EXPECT_EQ(m.getPublisher(), "Shop");
    EXPECT_EQ(m.getData(), "buy");
    // The answer is a handle to a Lua table, so its type is asserted before the fields are read
    // from it.
    luabind::object params = ScriptCallResult<luabind::object>("sc_params", 4);
    ASSERT_EQ(luabind::type(params), LUA_TTABLE);
    EXPECT_EQ(luabind::object_cast<int>(params["level"]), 4);
    EXPECT_EQ(luabind::object_cast<int>(params["items"]), 7);
    // This form gives nothing back, so the effect is read from sc_seen, which was set to nil above
    // and can hold "House" only through this call.
    ScriptCall("sc_store", std::string("House"));
    EXPECT_EQ(LuaGlobal<std::string>("sc_seen"), "House");
}

// Every result form of a failed call answers its type's default after the
// one report line, and leaves the Lua stack as it found it.
TEST_F(ScriptCallTest, FailedCallsReportAndGiveDefaults)
{
    Core::DoString("function sc_nothing() end\n"
                   "function sc_fails() error('broken on purpose') end\n");
    lua_State* L = Core::MainLuaState;
    const int top = lua_gettop(L);

    struct Case
    {
        const char* name;
        std::function<void()> call;
        // An empty text is found in every report, so for sc_nothing only the common prefix is
        // checked: that call runs, but leaves no value to convert to int.
        const char* errorText;
    };
    const Case cases[] = {
        {"Nope", [] { ScriptCall("Nope"); }, "attempt to call"},
        {"Nope", [] { EXPECT_EQ(ScriptCallResult<int>("Nope", 1), 0); }, "attempt to call"},
        {"Nope", [] { EXPECT_EQ(ScriptCallResult<std::string>("Nope", std::string("x")), ""); }, "attempt to call"},
        {"Nope",
         [] {
             Message m = ScriptCallResult<Message>("Nope");
             EXPECT_EQ(m.getPublisher(), "");
             EXPECT_EQ(m.getData(), "");
         },
         "attempt to call"},
        {"Nope",
         [] {
             luabind::object o = ScriptCallResult<luabind::object>("Nope", 3);
             ASSERT_TRUE(o.is_valid());
             EXPECT_EQ(luabind::type(o), LUA_TNIL);
         },
         "attempt to call"},
        {"sc_nothing", [] { EXPECT_EQ(ScriptCallResult<int>("sc_nothing"), 0); }, ""},
        {"sc_fails", [] { EXPECT_EQ(ScriptCallResult<int>("sc_fails", 5), 0); }, "broken on purpose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        c.call();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(std::string("LUA: Error in call ") + c.name + ": "), std::string::npos) << report;
        EXPECT_NE(report.find(c.errorText), std::string::npos) << report;
        // The height is compared with the one taken before the first case, so one value left
        // behind also fails the cases after it.
        EXPECT_EQ(lua_gettop(L), top);
    }
}

TEST_F(ScriptCallTest, ScriptCallingBackIntoAScriptDoesNotDeadlock)
{
    // The calls nest on one thread: sc_outer calls the program, which calls sc_inner with 20 and
    // gets 21, and doubling gives 42. A script lock that its own holder could not take again would
    // hang here.
    luabind::module(Core::MainLuaState)[luabind::def("sc_callScriptAgain", &callScriptAgain)];
    Core::DoString("function sc_inner(n) return n + 1 end\n"
                   "function sc_outer() return sc_callScriptAgain('sc_inner') * 2 end\n");
    EXPECT_EQ(ScriptCallResult<int>("sc_outer"), 42);
}

TEST_F(ScriptCallTest, SecondThreadWaitsWhileLuaIsBusy)
{
    Core::DoString("function sc_seven() return 7 end");
    // Atomic because it is read while the other thread may be running; result can be a plain int,
    // as it is read only after join.
    std::atomic<bool> done{false};
    int result = 0;
    std::thread other;
    {
        // Taken before the thread starts, so the thread cannot slip in first. The block must end
        // before join, or both threads would wait for each other.
        Core::ScriptLockGuard busy(Core::ScriptLock());
        other = std::thread([&] {
            result = ScriptCallResult<int>("sc_seven");
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(done);
    }
    other.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(result, 7);
}

} // namespace
