#pragma once
// A game state of the test's own in place of the program's one, with an
// active player, put back when the scope ends; scripts that were handed it
// get the one before it back too. For tests that link the game.
#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "Core/LuaHost.h"

class ScopedGameInfo
{
public:
    explicit ScopedGameInfo(const std::string& player = "Ann") : saved(gameInfo)
    {
        gameInfo = &info;
        if (!player.empty())
            info.AddNewPlayer(player);
    }
    ~ScopedGameInfo()
    {
        gameInfo = saved;
        // A test that made the game's script globals while this state was the
        // program's left the scripts' "gameInfo" and "lua_Info" on it: a later
        // test's script would call into the freed state.
        if (!Core::MainLuaState)
            return;
        Core::ScriptLockGuard guard(Core::ScriptLock());
        luabind::object globals = luabind::globals(Core::MainLuaState);
        try {
            if (luabind::object_cast<GameInfo*>(globals["gameInfo"]) != &info)
                return;
        } catch (const luabind::cast_failed&) {
            return;
        }
        globals["gameInfo"] = saved;
        globals["lua_Info"] = luabind::nil;
    }
    ScopedGameInfo(const ScopedGameInfo&) = delete;
    ScopedGameInfo& operator=(const ScopedGameInfo&) = delete;

    GameInfo info;

private:
    GameInfo* saved;
};
