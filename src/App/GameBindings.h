#pragma once
// The game state's script interface: the classes "DataStore" and "GameInfo"
// and the global "gameInfo".
struct lua_State;

void BindGameState(lua_State* L);
