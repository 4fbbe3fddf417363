#pragma once
// The game's script interface on the program's Lua state: its functions and
// classes first, then the engine's bindings, then the globals "gameInfo"
// and "lua_Info". The application's script registration calls it once.
struct lua_State;

void RegisterGameScripts(lua_State* L);

// The registration's last step: "gameInfo" is the program's game state and
// "lua_Info" the second store of the player active now.
void SetGameScriptGlobals(lua_State* L);
