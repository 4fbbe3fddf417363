#pragma once
// The one Lua state of the test program with the engine's and the
// application's bindings, registered once, and a reader for globals.
#include <string>

#include "Core/Application.h"
#include "Core/LuaHost.h"

inline void EnsureScriptInterface()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Core::LuaInit();
    Core::RegisterEngineBindings(Core::MainLuaState);
}

inline double LuaNumber(const std::string& name)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    lua_getglobal(Core::MainLuaState, name.c_str());
    const double value = lua_tonumber(Core::MainLuaState, -1);
    lua_pop(Core::MainLuaState, 1);
    return value;
}

inline bool LuaIsNil(const std::string& name)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    lua_getglobal(Core::MainLuaState, name.c_str());
    const bool nil = lua_isnil(Core::MainLuaState, -1);
    lua_pop(Core::MainLuaState, 1);
    return nil;
}
