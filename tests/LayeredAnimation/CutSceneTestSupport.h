#pragma once
// The program's Lua state with the engine's script interface, made once for
// every test of this program that runs scripts, and the fixture of the tests
// that load cut-scenes, with helpers that run script text and read it back.
#include <string>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "Core/LuaHost.h"

inline void EnsureScriptInterface()
{
    static bool done = false;
    if (done)
        return;
    Core::LuaInit();
    Core::RegisterEngineBindings(Core::MainLuaState);
    done = true;
}

// An application for the layer-object maker and an empty controller manager
// before and after each test.
class CutSceneScriptTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureScriptInterface(); }

    void SetUp() override
    {
        app.saveFileInfo = false;
        Core::controllerManager.clear();
    }
    void TearDown() override { Core::controllerManager.clear(); }

    // "" when the chunk ran, else the Lua error text.
    static std::string run(const std::string& code)
    {
        Core::ScriptLockGuard guard(Core::ScriptLock());
        lua_State* L = Core::MainLuaState;
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* text = lua_tostring(L, -1);
            std::string error = text ? text : "error";
            lua_pop(L, 1);
            return error;
        }
        return "";
    }
    // The value of a Lua expression as text.
    static std::string eval(const std::string& expression)
    {
        EXPECT_EQ("", run("evalResult = tostring(" + expression + ")"));
        Core::ScriptLockGuard guard(Core::ScriptLock());
        lua_getglobal(Core::MainLuaState, "evalResult");
        const char* text = lua_tostring(Core::MainLuaState, -1);
        std::string value = text ? text : "";
        lua_pop(Core::MainLuaState, 1);
        return value;
    }
    // The calls the test folder's "mult.lua" recorded, in order.
    static std::string calls() { return eval("table.concat(calls, ',')"); }

    Core::Application app{nullptr, 0, false, nullptr};
};
