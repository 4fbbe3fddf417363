#include "Core/ScriptCall.h"

namespace detail_script_call {

void ReportFailedCall(lua_State* L, const std::string& title, bool errorOnStack)
{
    if (!L)
        L = Core::CurrentLuaState;
    const int top = lua_gettop(L);
    Core::ReportLuaError(L, title);
    // The failed protected call leaves its error value behind; the stack must
    // be as the caller found it, or repeated failures would fill it up.
    lua_settop(L, errorOnStack && top > 0 ? top - 1 : top);
}

luabind::object KeptInMainState(const luabind::object& value)
{
    lua_State* M = Core::MainLuaState;
    if (!M || !value.is_valid() || value.interpreter() == M)
        return value;
    value.push(M);
    luabind::object kept(luabind::from_stack(M, -1));
    lua_pop(M, 1);
    return kept;
}

luabind::object FailedResult<luabind::object>::make(lua_State* L)
{
    if (Core::MainLuaState)
        L = Core::MainLuaState;
    lua_pushnil(L);
    luabind::object nil(luabind::from_stack(L, -1));
    lua_pop(L, 1);
    return nil;
}

} // namespace detail_script_call
