#pragma once
// Calling a global script function by name from program code (the engine's
// layer handlers and the game alike): every call takes
// the script lock, converts its argument and result through luabind, and a
// failing script is reported in one wording, after which the caller gets the
// result type's default and goes on.
#include <string>
#include <type_traits>

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"

namespace detail_script_call {

// Reports `title` through the engine's Lua error report, which adds the
// script's error value and the stack trace, then drops the error value a
// failed call leaves on the stack.
void ReportFailedCall(lua_State* L, const std::string& title, bool errorOnStack);

// A Lua value made while a script thread runs holds that thread's state,
// which goes with the thread; a caller that keeps the value (a table of
// settings read once) would later reach into freed memory. The value is
// kept through the main state instead, which lives as long as the scripts.
luabind::object KeptInMainState(const luabind::object& value);

// The value a failed call answers: R() for plain types, nil for a Lua value.
template <class R>
struct FailedResult
{
    static R make(lua_State*) { return R(); }
};

template <>
struct FailedResult<void>
{
    static void make(lua_State*) {}
};

template <>
struct FailedResult<luabind::object>
{
    static luabind::object make(lua_State* L);
};

// Calls the global function `name` under the script lock; a failure is
// reported with the title that `title` makes of luabind's own text.
template <class R, class Title, class... Args>
R CallReporting(const std::string& name, Title title, const Args&... args)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    lua_State* L = Core::CurrentLuaState;
    if (!L)
        return R(); // no interpreter yet: nothing can answer
    try {
        if constexpr (std::is_void_v<R>) {
            // luabind makes a void call when its caller object goes, inside this try.
            luabind::call_function<void>(L, name.c_str(), args...);
            return;
        } else if constexpr (std::is_same_v<R, luabind::object>) {
            return KeptInMainState(luabind::call_function<R>(L, name.c_str(), args...));
        } else {
            return luabind::call_function<R>(L, name.c_str(), args...);
        }
    } catch (const luabind::error& e) {
        ReportFailedCall(e.state(), title(e.what()), true);
    } catch (const luabind::cast_failed& e) {
        ReportFailedCall(e.state(), title(e.what()), false);
    }
    return FailedResult<R>::make(L);
}

} // namespace detail_script_call

// The function's results are dropped; a failure is reported as
// "LUA: Error in call <name>: <what>".
template <class... Args>
void ScriptCall(const std::string& name, const Args&... args)
{
    detail_script_call::CallReporting<void>(
        name, [&](const char* what) { return "LUA: Error in call " + name + ": " + what; }, args...);
}

// The same call, reported under a title of the caller's own.
template <class... Args>
void ScriptCallTitled(const std::string& title, const std::string& name, const Args&... args)
{
    detail_script_call::CallReporting<void>(name, [&](const char*) { return title; }, args...);
}

// The function's first result converted to R; R's default on failure.
template <class R, class... Args>
R ScriptCallResult(const std::string& name, const Args&... args)
{
    return detail_script_call::CallReporting<R>(
        name, [&](const char* what) { return "LUA: Error in call " + name + ": " + what; }, args...);
}
