/*
 * Carries one call from a clip object to its script function and back. The name, the object and
 * the progress are passed through a protected call to a C function, which does the lookup and the
 * real call, so that Lua errors raised there end as a plain false.
 */
#include "SceneGraph/MoviePlayerLuaObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

namespace {

using SharedLuaObject = boost::shared_ptr<MoviePlayerLuaObject>;

// Arguments: the function's name, the shared object as light userdata, the
// progress.
int callObjectFunction(lua_State* L)
{
    // Points at the caller's own shared pointer, which outlives this call because
    // CallObjectFunction waits for it.
    const auto* object = static_cast<const SharedLuaObject*>(lua_touserdata(L, 2));
    lua_getglobal(L, lua_tostring(L, 1));
    luabind::object(L, *object).push(L);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

} // namespace

bool CallObjectFunction(lua_State* L, const std::string& function, const SharedLuaObject& object, float progress)
{
    if (!object)
        return false;
    const int top = lua_gettop(L);
    lua_pushcfunction(L, callObjectFunction);
    lua_pushstring(L, function.c_str());
    lua_pushlightuserdata(L, const_cast<SharedLuaObject*>(&object));
    lua_pushnumber(L, static_cast<lua_Number>(progress));
    const bool ok = lua_pcall(L, 3, 0, 0) == LUA_OK;
    // Drops the error message that a failed call leaves behind.
    lua_settop(L, top);
    return ok;
}

void RegisterMoviePlayerLuaObject(lua_State* L)
{
    // luabind::open must have run on this state before.
    luabind::module(L)[
        luabind::class_<MoviePlayerLuaObject, SharedLuaObject>("Object")
            .def_readwrite("x", &MoviePlayerLuaObject::x)
            .def_readwrite("y", &MoviePlayerLuaObject::y)
            .def_readwrite("xZoom", &MoviePlayerLuaObject::xZoom)
            .def_readwrite("yZoom", &MoviePlayerLuaObject::yZoom)
            .def_readwrite("angle", &MoviePlayerLuaObject::angle)
            .def_readonly("id", &MoviePlayerLuaObject::id)
    ];
}
