#pragma once
// The program's Lua state with the engine's script interface, made once for
// every test of this program that runs scripts.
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
