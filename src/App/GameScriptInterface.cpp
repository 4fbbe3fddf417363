#include "App/GameScriptInterface.h"

#include <luabind/luabind.hpp>

#include "App/GameBindings.h"
#include "App/GameInfo.h"
#include "App/DogScriptFunctions.h"
#include "App/GameScriptFunctions.h"
#include "App/TomScriptFunctions.h"
#include "Core/LuaHost.h"
#include "Core/ScriptLock.h"
#include "People/PeopleParentBindings.h"

void RegisterGameScripts(lua_State* L)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    // The farmer's walks and talk join this module with the farmer.
    luabind::module(L)[SceneAndTimeFunctions(), RainFunctions(), PurchaseFunctions(), UtilityFunctions(),
                       FarmerFunctions()];
    luabind::module(L)[TomFunctions()];
    luabind::module(L)[DogFunctions()];
    luabind::module(L)[PeopleParentClass()];
    luabind::module(L)[LindaFunctions()];
    luabind::module(L)[DataStoreClass()];
    luabind::module(L)[GameInfoClass()];
    // After the game's, so a name both define would keep the engine's meaning.
    Core::RegisterEngineBindings(L);
    SetGameScriptGlobals(L);
}

void SetGameScriptGlobals(lua_State* L)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    luabind::object globals = luabind::globals(L);
    globals["gameInfo"] = gameInfo;
    // A plain reference for scripts; the game state keeps the record alive.
    globals["lua_Info"] = &gameInfo->HoldLuaInfoStore();
}
