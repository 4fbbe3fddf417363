/*
 * Checks how the program runs Lua text, files and functions on the main state, and what it writes
 * to the standard error stream when one of them fails. Most tests follow one pattern: run a
 * script, read back a global it set, and compare the captured report. Where an error is swallowed,
 * the height of the Lua stack is compared before and after, because a forgotten value would shift
 * every later stack access. The remaining tests cover the text form of Lua values, which the stack
 * trace also uses for locals, and the functions kept for older scripts.
 */
#include "ScriptFixture.h"
#include "Core/ScriptCall.h"

namespace {

class LuaHostTest : public ScriptTest
{
};

std::string fixture(const std::string& name)
{
    // The folder comes from a macro set at build time, so the scripts are found whatever the
    // working folder is.
    return std::string(ORCHAVEL_TEST_DIR) + "/" + name;
}

TEST_F(LuaHostTest, DoStringRunsTextAndReportsNothingOnSuccess)
{
    testing::internal::CaptureStderr();
    run("");
    run("doStringValue = 6 * 7");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(number("doStringValue"), 42);
}

TEST_F(LuaHostTest, DoStringSyntaxErrorIsReportedAndSwallowed)
{
    const int top = lua_gettop(Core::MainLuaState);
    const std::string report = reportOf("x = = 1");
    EXPECT_EQ(lua_gettop(Core::MainLuaState), top);
    EXPECT_EQ(report.rfind("LUA: DoString call error (x = = 1)\n  [string \"x = = 1\"]:1:", 0), 0u) << report;
    EXPECT_NE(report.find("\nLUA Stack Trace:\n"), std::string::npos);
    // The closing rule with its two line breaks is eight characters long, so this compares the
    // very end of the report.
    EXPECT_EQ(report.substr(report.size() - 8), "\n------\n");
}

TEST_F(LuaHostTest, ErrorWithTableValueGivesEmptyErrorLine)
{
    // The error value is a table and has no text to show. The line meant for the message keeps its
    // indent of two spaces and is otherwise empty, and the trace still follows.
    const std::string report = reportOf("error({})");
    EXPECT_EQ(report.rfind("LUA: DoString call error (error({}))\n  \nLUA Stack Trace:\n", 0), 0u) << report;
}

TEST_F(LuaHostTest, IncludeOfMissingFileReportsCompileError)
{
    const int top = lua_gettop(Core::MainLuaState);
    testing::internal::CaptureStderr();
    Core::Include("no_such_script.lua");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lua_gettop(Core::MainLuaState), top);
    EXPECT_EQ(report.rfind("LUA: Compile error. File: no_such_script.lua\n  cannot open", 0), 0u) << report;
}

TEST_F(LuaHostTest, IncludeRunsFileAndSurvivesTopLevelError)
{
    Core::Include(fixture("defines_value.lua"));
    EXPECT_EQ(number("includedValue"), 17);

    const int top = lua_gettop(Core::MainLuaState);
    testing::internal::CaptureStderr();
    Core::Include(fixture("fails_at_top.lua"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lua_gettop(Core::MainLuaState), top);
    // The part before the error ran; the report shows the failing frame and its locals.
    EXPECT_EQ(number("beforeFailure"), 1);
    EXPECT_NE(report.find("top level failure"), std::string::npos) << report;
    EXPECT_NE(report.find("fails_at_top.lua(3)"), std::string::npos) << report;
    EXPECT_NE(report.find("  > marker = \"set\""), std::string::npos) << report;
}

TEST_F(LuaHostTest, IncludeFromScriptPassesTheErrorToTheScriptsCaller)
{
    // Called from a script, Include raises the error instead of reporting it, so pcall can catch
    // it. The program's own Include, tested above, reports it and returns.
    run("ok, err = pcall(Include, '" + fixture("fails_at_top.lua") + "')");
    EXPECT_EQ(text("ok"), "false");
    EXPECT_NE(text("err").find("top level failure"), std::string::npos);
}

struct FormatCase
{
    // An expression, not a whole chunk: the test puts "return " in front of it.
    const char* lua;
    const char* expected;
};

class FormatLuaValueTest : public LuaHostTest, public testing::WithParamInterface<FormatCase>
{
};

TEST_P(FormatLuaValueTest, Formats)
{
    lua_State* L = Core::MainLuaState;
    // The chunk leaves its single result on top of the stack, where index -1 finds it. The pop at
    // the end restores the height for the next case, which may share the state.
    ASSERT_EQ(luaL_dostring(L, (std::string("return ") + GetParam().lua).c_str()), LUA_OK);
    EXPECT_EQ(Core::FormatLuaValue(L, -1), GetParam().expected);
    lua_pop(L, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatLuaValueTest,
    testing::Values(FormatCase{"nil", "nil"},
                    FormatCase{"true", "true"},
                    FormatCase{"2.5", "2.5"},
                    FormatCase{"'a\\nb'", "\"a\n  b\""},
                    FormatCase{"{}", "{}"},
                    FormatCase{"{10, 20}", "{ 1 = 10, 2 = 20}"},
                    FormatCase{"{name = 'x'}", "{ \"name\" = \"x\"}"},
                    FormatCase{"{{}}", "{ 1 = {}}"},
                    FormatCase{"(coroutine.running())", "Main thread"}),
    // Named by position: the default name prints the case's pointers, which change
    // from run to run, so CTest's filter would match nothing and pass vacuously.
    [](const testing::TestParamInfo<FormatCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(LuaHostTest, FormatsFunctionsInBracketsAndSelfContainingTables)
{
    lua_State* L = Core::MainLuaState;
    luaL_dostring(L, "return print");
    const std::string function = Core::FormatLuaValue(L, -1);
    lua_pop(L, 1);
    // What stands between the brackets depends on the function, so only the two ends are compared.
    EXPECT_EQ(function.rfind("[function: ", 0), 0u);
    EXPECT_EQ(function.back(), ']');

    // The table is its own first element. The inner mention is cut to {...}, without which the
    // formatting would never end.
    luaL_dostring(L, "local t = {} t[1] = t return t");
    EXPECT_EQ(Core::FormatLuaValue(L, -1), "{ 1 = {...}}");
    lua_pop(L, 1);
}

TEST_F(LuaHostTest, LongTableWrapsAtHundredCharacters)
{
    lua_State* L = Core::MainLuaState;
    // Forty letters and two quotes make each item 42 characters long, which is chosen so that the
    // second item just reaches the limit and the third goes over it.
    const std::string word(40, 'w');
    luaL_dostring(L, ("return {'" + word + "', '" + word + "', '" + word + "'}").c_str());
    const std::string item = "\"" + word + "\"";
    // Two items fit on the first line (1 + 49 + 1 + 49 = 100), the third wraps.
    EXPECT_EQ(Core::FormatLuaValue(L, -1),
              "{\n   1 = " + item + ", 2 = " + item + ",\n  3 = " + item + "\n}");
    lua_pop(L, 1);
}

TEST_F(LuaHostTest, StackTraceListsFramesAndLocals)
{
    run("function traceInner(a) local b = {7} error('deep') end "
        "function traceOuter() local label = 'outer' traceInner(5) end");
    testing::internal::CaptureStderr();
    ScriptCall("traceOuter");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"]:1: deep\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\"](1): traceInner\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  [C]: error\n"), std::string::npos) << report;
    // Arguments are listed along with locals, in the order they were declared, and a table is
    // written out by value.
    EXPECT_NE(report.find("    > a = 5\n    > b = { 1 = 7}"), std::string::npos) << report;
    EXPECT_NE(report.find("    > label = \"outer\""), std::string::npos) << report;
    EXPECT_NE(report.find("LUA: Error in call traceOuter: lua runtime error\n"), std::string::npos) << report;
}

TEST_F(LuaHostTest, ScriptCallOfMissingFunctionReportsAndReturnsDefault)
{
    const int top = lua_gettop(Core::MainLuaState);
    testing::internal::CaptureStderr();
    // The 3 is an argument for the missing function, not a fallback. The result is the default
    // value of int, which is 0.
    EXPECT_EQ(ScriptCallResult<int>("noSuchFunction", 3), 0);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lua_gettop(Core::MainLuaState), top);
    EXPECT_NE(report.find("LUA: Error in call noSuchFunction: "), std::string::npos) << report;

    // A good call after the failed one shows that the state still works and that arguments and
    // results pass through.
    run("function addOne(x) return x + 1 end");
    EXPECT_EQ(ScriptCallResult<int>("addOne", 41), 42);
}

TEST_F(LuaHostTest, CompatibilityFunctionsForOldScripts)
{
    // Lua dropped these functions after 5.1. The body of f reads a global called value, which
    // exists only in env, so a result of 3 proves that its environment was really replaced. A
    // function written in C, such as print, reports the global table.
    run("local env = {value = 3} "
        "local function f() return value end "
        "setfenv(f, env) fenvResult = f() "
        "fenvSame = getfenv(f) == env "
        "fenvGlobal = getfenv(print) == _G "
        "compat = loadstring ~= nil and unpack ~= nil");
    EXPECT_EQ(number("fenvResult"), 3);
    EXPECT_EQ(text("fenvSame"), "true");
    EXPECT_EQ(text("fenvGlobal"), "true");
    EXPECT_EQ(text("compat"), "true");
}

} // namespace
