#include "Core/LuaHost.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Core/Log.h"
#include "Core/LuaThread.h"
#include "Core/StringUtils.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"
#include "Render/PackedTextures.h"

namespace Core {

lua_State* MainLuaState = nullptr;
lua_State* CurrentLuaState = nullptr;

std::recursive_mutex& ScriptLock()
{
    // Leaked on purpose: script threads still release their coroutines while
    // static objects are destroyed at exit.
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

namespace {

// The registry key of the table that maps a script thread's coroutine to its
// environment table (Lua 5.2 has no per-coroutine globals).
const char* const kThreadEnvironments = "Orchavel.threadEnvironments";

// The prefix before the first line (unless skipFirst) and after every line
// break that more text follows.
std::string indentLines(const std::string& text, const std::string& prefix, bool skipFirst = false)
{
    std::string result = skipFirst ? std::string() : prefix;
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '\n' && i + 1 < text.size())
            result += prefix;
    }
    return result;
}

// Levels listed of a long stack trace: the innermost ones, where it failed,
// and the outermost ones, where it was entered. Finding a level walks every
// level above it, so the outer end costs most and keeps fewer.
const int kTraceInnerLevels = 24;
const int kTraceOuterLevels = 12;

// The number of levels on L's call stack, found by doubling and halving the
// level asked for, so a deep stack costs a few dozen lookups, not one per level.
int countStackLevels(lua_State* L)
{
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar))
        return 0;
    int present = 0, absent = 1; // level `present` exists, level `absent` may not
    while (lua_getstack(L, absent, &ar)) {
        present = absent;
        if (absent > (1 << 29))
            return absent + 1;
        absent *= 2;
    }
    while (absent - present > 1) {
        const int middle = present + (absent - present) / 2;
        if (lua_getstack(L, middle, &ar))
            present = middle;
        else
            absent = middle;
    }
    return present + 1;
}

// Tables being formatted right now, so a table that contains itself ends.
std::vector<const void*>& tablesInProgress()
{
    static std::vector<const void*> tables;
    return tables;
}

// Takes the value on top of L and answers tostring of it ("" when that fails).
// A coroutine that failed cannot run calls, so the call then runs on the
// main state (both share one global state).
std::string callToString(lua_State* L)
{
    lua_State* S = (lua_status(L) == LUA_OK) ? L : MainLuaState;
    if (S != L)
        lua_xmove(L, S, 1);
    if (!lua_checkstack(S, 2)) {
        lua_pop(S, 1);
        return std::string();
    }
    int base = lua_gettop(S) - 1;
    lua_getglobal(S, "tostring");
    lua_insert(S, -2);
    std::string text;
    if (lua_pcall(S, 1, 1, 0) == LUA_OK && lua_type(S, -1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* chars = lua_tolstring(S, -1, &length);
        text.assign(chars, length);
    }
    lua_settop(S, base);
    return text;
}

// getfenv for scripts written for Lua 5.1: level 0 gives the running thread's
// environment; a level (1 when none is given) or a Lua function gives that
// function's _ENV upvalue; anything else the global table.
int luaGetFEnv(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TNUMBER && lua_tointeger(L, 1) == 0) {
        PushThreadEnvironment(L);
        return 1;
    }
    if (lua_isnoneornil(L, 1) || lua_type(L, 1) == LUA_TNUMBER) {
        const int level = lua_isnoneornil(L, 1) ? 1 : static_cast<int>(lua_tointeger(L, 1));
        lua_Debug ar;
        if (!lua_getstack(L, level, &ar) || !lua_getinfo(L, "f", &ar))
            return luaL_argerror(L, 1, "invalid level");
        lua_replace(L, 1);
    }
    if (lua_type(L, 1) == LUA_TFUNCTION && !lua_iscfunction(L, 1)) {
        for (int n = 1;; ++n) {
            const char* name = lua_getupvalue(L, 1, n);
            if (!name)
                break;
            if (std::string(name) == "_ENV")
                return 1;
            lua_pop(L, 1);
        }
    }
    lua_pushglobaltable(L);
    return 1;
}

// setfenv for scripts written for Lua 5.1: gives a Lua function an _ENV of
// its own (joined to a fresh closure's upvalue, so other functions sharing
// the old _ENV keep it), or sets the running thread's environment for level 0.
int luaSetFEnv(lua_State* L)
{
    luaL_checktype(L, 2, LUA_TTABLE);
    if (lua_type(L, 1) == LUA_TNUMBER) {
        int level = static_cast<int>(lua_tointeger(L, 1));
        if (level == 0) {
            lua_pushvalue(L, 2);
            SetThreadEnvironment(L);
            return 0;
        }
        lua_Debug ar;
        if (!lua_getstack(L, level, &ar) || !lua_getinfo(L, "f", &ar))
            return luaL_argerror(L, 1, "invalid level");
        lua_replace(L, 1);
    }
    luaL_checktype(L, 1, LUA_TFUNCTION);
    for (int n = 1;; ++n) {
        const char* name = lua_getupvalue(L, 1, n);
        if (!name)
            break;
        lua_pop(L, 1);
        if (std::string(name) == "_ENV") {
            // A closure whose only upvalue holds the new table.
            luaL_loadstring(L, "local e = ... return function() return e end");
            lua_pushvalue(L, 2);
            lua_call(L, 1, 1);
            lua_upvaluejoin(L, 1, n, -1, 1);
            lua_pop(L, 1);
            break;
        }
    }
    lua_settop(L, 1);
    return 1;
}

// Compiles a script file onto L's stack: the packed archives' copy when they
// hold the file (language folder first), named as the caller wrote it;
// otherwise the file on disk, the language folder's copy where one exists.
int loadScriptFile(lua_State* L, const std::string& fileName)
{
    Render::PackedTextures& packed = Render::PackedTextures::Instance();
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (packed.IsLoaded() && packed.Lookup(fileName, data, size)) {
        const char* bytes = data ? reinterpret_cast<const char*>(data) : "";
        const int status = luaL_loadbuffer(L, bytes, size, fileName.c_str());
        packed.ReleaseFile(fileName);
        return status;
    }
    const std::string path = Platform::ResolveDataPath(Render::ResolveFilePath(fileName));
    return luaL_loadfile(L, path.c_str());
}

// The state's panic function: the report, then the end the interpreter demands.
int luaPanic(lua_State* L)
{
    OnLuaError(L);
    std::exit(1);
}

} // namespace

void PushThreadEnvironment(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kThreadEnvironments);
    if (lua_istable(L, -1)) {
        lua_pushthread(L);
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1))
            return;
    }
    lua_pop(L, 1);
    lua_pushglobaltable(L);
}

void SetThreadEnvironment(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kThreadEnvironments);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_newtable(L);
        lua_pushliteral(L, "k");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kThreadEnvironments);
    }
    lua_pushthread(L);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void RegisterEnvironmentFunctions(lua_State* L)
{
    lua_register(L, "getfenv", luaGetFEnv);
    lua_register(L, "setfenv", luaSetFEnv);
}

void LuaInit()
{
    ScriptLockGuard guard(ScriptLock());
    if (MainLuaState)
        return;
    lua_State* L = luaL_newstate();
    MainLuaState = L;
    CurrentLuaState = L;
    luaL_openlibs(L);
    luabind::open(L);
    lua_atpanic(L, luaPanic);
    luabind::set_pcall_callback(OnLuaError);
    RegisterEnvironmentFunctions(L);
}

void Include(const std::string& fileName)
{
    ScriptLockGuard guard(ScriptLock());
    lua_State* L = CurrentLuaState;
    if (!L)
        return;
    const int top = lua_gettop(L);
    if (loadScriptFile(L, fileName) != LUA_OK) {
        ReportLuaError(L, "LUA: Compile error. File: " + fileName);
        lua_settop(L, top);
        return;
    }
    // Program code must not die of a script's top-level error: the chunk runs
    // protected with the same report, made while the failing stack is intact.
    lua_pushcfunction(L, OnLuaError);
    lua_insert(L, -2);
    lua_pcall(L, 0, 0, top + 1);
    lua_settop(L, top);
}

int IncludeFromScript(lua_State* L)
{
    luaL_checkstring(L, 1);
    int status = LUA_OK;
    {
        // C++ objects live only in this block: the error below unwinds with
        // a long jump.
        ScriptLockGuard guard(ScriptLock());
        const std::string fileName = lua_tostring(L, 1);
        lua_settop(L, 1);
        if (loadScriptFile(L, fileName) != LUA_OK) {
            ReportLuaError(L, "LUA: Compile error. File: " + fileName);
            lua_settop(L, 1);
            return 0;
        }
        status = lua_pcall(L, 0, 0, 0);
    }
    if (status != LUA_OK)
        return lua_error(L); // the error goes on to the calling script's caller
    return 0;
}

void DoString(const std::string& text)
{
    ScriptLockGuard guard(ScriptLock());
    lua_State* L = CurrentLuaState;
    if (!L)
        return;
    const int top = lua_gettop(L);
    if (luaL_loadstring(L, text.c_str()) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK)
        ReportLuaError(L, "LUA: DoString call error (" + text + ")");
    lua_settop(L, top);
}

void LuaGcStep()
{
    ScriptLockGuard guard(ScriptLock());
    if (CurrentLuaState)
        lua_gc(CurrentLuaState, LUA_GCSTEP, 16);
}

void DebugOutput(const std::string& text)
{
    std::fputs((text + "\n").c_str(), stderr);
    LogMessage(text);
}

int ReportLuaError(lua_State* L, const std::string& message)
{
    if (!message.empty())
        DebugOutput(message);
    OnLuaError(L);
    return 1;
}

int OnLuaError(lua_State* L)
{
    std::string text;
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        // A copy, so a number error value is handed through unconverted.
        lua_pushvalue(L, -1);
        std::size_t length = 0;
        const char* chars = lua_tolstring(L, -1, &length);
        text.assign(chars, length);
        lua_pop(L, 1);
    }
    DebugOutput(indentLines(text, "  "));
    LogLuaStackTrace(L);
    return 1;
}

void LogLuaStackTrace(lua_State* L)
{
    DebugOutput("LUA Stack Trace:\n" + indentLines(LuaStackTrace(L), "  ") + "\n------");
}

std::string LuaStackTrace(lua_State* L)
{
    ScriptLockGuard guard(ScriptLock());
    std::string text;
    // A runaway recursion leaves hundreds of thousands of levels, and finding
    // level n walks n calls: only the first and the last levels are listed.
    const int depth = countStackLevels(L);
    const int leftOut = depth - kTraceInnerLevels - kTraceOuterLevels;
    lua_Debug ar;
    for (int level = 0; level < depth && lua_getstack(L, level, &ar); ++level) {
        if (leftOut > 0 && level == kTraceInnerLevels) {
            text += "\n... " + std::to_string(leftOut) + " levels left out ...";
            level += leftOut - 1;
            continue;
        }
        if (!lua_getinfo(L, "Sln", &ar))
            break;
        std::string entry = ar.short_src;
        if (ar.currentline >= 0)
            entry += "(" + std::to_string(ar.currentline) + ")";
        entry += ": ";
        if (ar.name)
            entry += ar.name;
        const std::string locals = DumpLuaLocals(L, &ar);
        if (!locals.empty())
            entry += "\n" + indentLines(locals, "  > ");
        if (level > 0)
            text += "\n";
        text += entry;
    }
    if (LuaThread* thread = Thread()) {
        if (!text.empty())
            text += "\n";
        text += "In " + thread->toString() + " = " + PointerText(thread);
    }
    return text;
}

std::string DumpLuaLocals(lua_State* L, lua_Debug* ar)
{
    ScriptLockGuard guard(ScriptLock());
    std::string text;
    for (int n = 1;; ++n) {
        if (!lua_checkstack(L, 4))
            break;
        const char* name = lua_getlocal(L, ar, n);
        if (!name)
            break;
        const std::string value = FormatLuaValue(L, -1);
        lua_pop(L, 1);
        if (value.empty())
            continue;
        if (!text.empty())
            text += "\n";
        text += std::string(name) + " = " + value;
    }
    return text;
}

std::string FormatLuaValue(lua_State* L, int index)
{
    ScriptLockGuard guard(ScriptLock());
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
    case LUA_TNONE:
        return std::string();
    case LUA_TNIL:
        return "nil";
    case LUA_TTHREAD:
        return DescribeLuaThread(L, index);
    case LUA_TTABLE:
        return FormatLuaTable(L, index);
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* chars = lua_tolstring(L, index, &length);
        return "\"" + indentLines(std::string(chars, length), "  ", true) + "\"";
    }
    default:
        break;
    }
    if (!lua_checkstack(L, 3))
        return std::string();
    const bool isFunction = lua_type(L, index) == LUA_TFUNCTION;
    lua_pushvalue(L, index);
    std::string text = indentLines(callToString(L), "  ", true);
    if (isFunction && !text.empty())
        text = "[" + text + "]";
    return text;
}

std::string FormatLuaValue(const luabind::object& value)
{
    ScriptLockGuard guard(ScriptLock());
    lua_State* L = value.interpreter();
    if (!L)
        return std::string();
    value.push(L);
    std::string text = FormatLuaValue(L, -1);
    lua_pop(L, 1);
    return text;
}

std::string FormatLuaTable(lua_State* L, int index)
{
    ScriptLockGuard guard(ScriptLock());
    index = lua_absindex(L, index);
    if (lua_type(L, index) != LUA_TTABLE)
        return std::string();
    std::vector<const void*>& inProgress = tablesInProgress();
    const void* self = lua_topointer(L, index);
    for (const void* p : inProgress)
        if (p == self)
            return "{...}";
    if (!lua_checkstack(L, 4))
        return "{...}";
    inProgress.push_back(self);

    std::vector<std::string> items;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const std::string key = FormatLuaValue(L, -2);
        const std::string value = FormatLuaValue(L, -1);
        std::string item = key + (key.empty() ? "" : " = ") + value;
        items.push_back(item.empty() ? "?" : item);
        lua_pop(L, 1);
    }
    inProgress.pop_back();

    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i];
        if (i + 1 < items.size())
            item += ",";
        const std::size_t lineStart = text.rfind('\n');
        const std::size_t lastLineLength =
            (lineStart == std::string::npos) ? text.size() : text.size() - lineStart - 1;
        const std::size_t firstLineLength = std::min(item.find('\n'), item.size());
        const bool wrap = lastLineLength > 0 && lastLineLength + firstLineLength > 100;
        text += (wrap ? "\n" : " ") + item;
    }
    text = indentLines(text, "  ", true);
    if (text.find('\n') == std::string::npos)
        return "{" + text + "}";
    return "{\n  " + text + "\n}";
}

std::string DescribeLuaThread(lua_State* L, int index)
{
    ScriptLockGuard guard(ScriptLock());
    if (lua_type(L, index) != LUA_TTHREAD)
        return std::string();
    lua_State* coroutine = lua_tothread(L, index);
    if (coroutine == MainLuaState)
        return "Main thread";
    LuaThread* thread = nullptr;
    {
        CurrentStateScope scope(coroutine);
        thread = Thread();
    }
    if (!thread)
        return std::string();
    return thread->toString() + " = " + PointerText(thread);
}

} // namespace Core
