#pragma once
// The program's one Lua interpreter: its state, loading and running scripts,
// calling script functions by name, and the error reports (the failed
// script's message, then the call stack with its locals) to stderr and the log.
#include <string>

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "Core/ScriptLock.h"

namespace Core {

// The one state, created by LuaInit and never closed.
extern lua_State* MainLuaState;
// The state through which the program enters Lua: MainLuaState, except while a
// script thread's coroutine is started, resumed or inspected.
extern lua_State* CurrentLuaState;

// Sets CurrentLuaState for a scope and restores it on every way out.
class CurrentStateScope
{
public:
    explicit CurrentStateScope(lua_State* L) : saved_(CurrentLuaState) { CurrentLuaState = L; }
    ~CurrentStateScope() { CurrentLuaState = saved_; }
    CurrentStateScope(const CurrentStateScope&) = delete;
    CurrentStateScope& operator=(const CurrentStateScope&) = delete;

private:
    lua_State* saved_;
};

// Creates the state (all standard libraries, luabind, the 5.1 helpers setfenv
// and getfenv) and installs OnLuaError as panic function and as luabind's
// error handler for protected calls. Later calls do nothing.
void LuaInit();

// Compiles and runs a Lua file, an archive's copy before the disk's (language folder first). Called
// from a script, an error of the file's top-level code goes to that script's caller; called from
// program code, the error is reported and the caller goes on (the Lua stack is left as it was).
void Include(const std::string& fileName);
// Compiles and runs Lua text protected; failures are reported and swallowed.
void DoString(const std::string& text);
// One incremental collector step; the main loop calls it every turn.
void LuaGcStep();

// The text plus "\n" to stderr (our debugger output), and a black log entry.
void DebugOutput(const std::string& text);
// DebugOutput of a non-empty message, then OnLuaError. Returns 1.
int ReportLuaError(lua_State* L, const std::string& message);
// Reports the error value on top of the stack (left there) and the stack trace.
int OnLuaError(lua_State* L);
void LogLuaStackTrace(lua_State* L);
std::string LuaStackTrace(lua_State* L);
std::string DumpLuaLocals(lua_State* L, lua_Debug* ar);

// Debug texts of the value at a stack index.
std::string FormatLuaValue(lua_State* L, int index);
std::string FormatLuaTable(lua_State* L, int index);
std::string DescribeLuaThread(lua_State* L, int index);
std::string FormatLuaValue(const luabind::object& value);

// The script "Include": like Include, but an error of the file's top-level
// code goes on to the calling script's caller.
int IncludeFromScript(lua_State* L);

// A script thread's environment (its "_thread" and "_local"), kept in a
// registry table keyed by the coroutine. Push gives the global table for a
// state without one; Set pops a table and makes it L's environment.
void PushThreadEnvironment(lua_State* L);
void SetThreadEnvironment(lua_State* L);

// Gives a state the getfenv and setfenv that scripts written for Lua 5.1
// call, built on the functions' _ENV upvalues.
void RegisterEnvironmentFunctions(lua_State* L);

// Registers every engine binding on the state, module by module in their fixed
// order, then the global objects. Each module lives in its own source so that
// no single file takes long to compile; see ScriptBindings.h.
void RegisterEngineBindings(lua_State* L);

} // namespace Core
