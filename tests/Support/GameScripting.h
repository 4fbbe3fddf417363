#pragma once
// The program's Lua state with the game's script interface, made once per
// test program. For tests that link the game.
#include "App/GameScriptInterface.h"
#include "Core/LuaHost.h"

inline void EnsureGameScripting()
{
    static bool ready = false;
    if (ready)
        return;
    Core::LuaInit();
    RegisterGameScripts(Core::MainLuaState);
    ready = true;
}
