#include "SceneGraph/MoviePlayerLuaObject.h"

#include <luabind/luabind.hpp>

void RegisterMoviePlayerLuaObject(lua_State* L)
{
    luabind::module(L)[
        luabind::class_<MoviePlayerLuaObject>("Object")
            .def_readwrite("x", &MoviePlayerLuaObject::x)
            .def_readwrite("y", &MoviePlayerLuaObject::y)
            .def_readwrite("xZoom", &MoviePlayerLuaObject::xZoom)
            .def_readwrite("yZoom", &MoviePlayerLuaObject::yZoom)
            .def_readwrite("angle", &MoviePlayerLuaObject::angle)
            .def_readonly("id", &MoviePlayerLuaObject::id)
    ];
}
