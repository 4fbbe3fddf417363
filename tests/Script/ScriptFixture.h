#pragma once
// One Lua state with the engine bindings for all script tests, helpers to
// read script globals, and stderr capture for the error reports.
#include <string>

#include <gtest/gtest.h>

#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/TimeMachine.h"

class ScriptTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool initialised = false;
        if (!initialised) {
            Core::LuaInit();
            Core::RegisterEngineBindings(Core::MainLuaState);
            initialised = true;
        }
    }

    void SetUp() override { ASSERT_EQ(Core::CurrentLuaState, Core::MainLuaState); }

    void TearDown() override
    {
        luaThreadManager.TerminateAll();
        luaThreadManager.update(0.0f);
        EXPECT_EQ(Core::CurrentLuaState, Core::MainLuaState);
    }

    static void run(const std::string& text) { Core::DoString(text); }

    static double number(const std::string& expression)
    {
        run("__value = (" + expression + ")");
        return luabind::object_cast<double>(luabind::globals(Core::MainLuaState)["__value"]);
    }

    static std::string text(const std::string& expression)
    {
        run("__value = tostring(" + expression + ")");
        return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["__value"]);
    }

    // What the reports wrote to stderr while running the text.
    static std::string reportOf(const std::string& luaText)
    {
        testing::internal::CaptureStderr();
        run(luaText);
        return testing::internal::GetCapturedStderr();
    }

    static void updateThreads(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            luaThreadManager.update(dt);
    }
};
