#pragma once
// Calling a global script function by name from program code (the engine's
// layer handlers and the game alike): every call takes
// the script lock, converts its argument and result through luabind, and a
// failing script is reported in one wording, after which the caller gets the
// result type's default and goes on.
#include <string>

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"

namespace detail_script_call {

// Reports "LUA: Error in call <name>: <what>" through the engine's Lua error
// report, which adds the script's error value and the stack trace, then
// drops the error value a failed call leaves on the stack.
void ReportFailedCall(lua_State* L, const std::string& name, const char* what, bool errorOnStack);

// The value a failed call answers: R() for plain types, nil for a Lua value.
template <class R>
struct FailedResult
{
    static R make(lua_State*) { return R(); }
};

template <>
struct FailedResult<luabind::object>
{
    static luabind::object make(lua_State* L);
};

} // namespace detail_script_call

// The function's results are dropped.
template <class... Args>
void ScriptCall(const std::string& name, const Args&... args)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    lua_State* L = Core::CurrentLuaState;
    if (!L)
        return; // no interpreter yet: nothing can answer
    try {
        luabind::call_function<void>(L, name.c_str(), args...);
    } catch (const luabind::error& e) {
        detail_script_call::ReportFailedCall(e.state(), name, e.what(), true);
    } catch (const luabind::cast_failed& e) {
        detail_script_call::ReportFailedCall(e.state(), name, e.what(), false);
    }
}

// The function's first result converted to R; R's default on failure.
template <class R, class... Args>
R ScriptCallResult(const std::string& name, const Args&... args)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    lua_State* L = Core::CurrentLuaState;
    if (!L)
        return R();
    try {
        return luabind::call_function<R>(L, name.c_str(), args...);
    } catch (const luabind::error& e) {
        detail_script_call::ReportFailedCall(e.state(), name, e.what(), true);
    } catch (const luabind::cast_failed& e) {
        detail_script_call::ReportFailedCall(e.state(), name, e.what(), false);
    }
    return detail_script_call::FailedResult<R>::make(L);
}
