/*
 * Opens layers and their objects to the cut-scene scripts through luabind, together with the
 * functions that set the caption. The properties are bound straight to the C++ fields, so a
 * script's write changes the object itself, with no setter that could check the value.
 */
#include "SceneGraph/LayeredAnimationBindings.h"

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "SceneGraph/AnimLayer.h"
#include "SceneGraph/LayerObject.h"
#include "SceneGraph/LayerSet.h"
#include "SceneGraph/LayeredAnimation.h"

void RegisterLayeredAnimationScript()
{
    lua_State* L = Core::MainLuaState;
    if (!L)
        return;
    // Held until the function returns, so other users of the script lock never meet a
    // half-finished registration.
    Core::ScriptLockGuard guard(Core::ScriptLock());
    // This must have run before LayeredAnimation::publish() puts layers and objects into its
    // table, since luabind can only convert pointers to classes it knows.
    luabind::module(L)[
        luabind::class_<LayerSet>("LayerSet")
            .def("getLayer", &LayerSet::getLayer),
        luabind::class_<AnimLayer>("AnimLayer")
            .def_readwrite("x", &AnimLayer::x)
            .def_readwrite("y", &AnimLayer::y)
            .def_readwrite("scale", &AnimLayer::scale)
            .def_readwrite("isVisible", &AnimLayer::isVisible)
            .def("getObject", &AnimLayer::getObject),
        luabind::class_<LayerObject>("LayerObject")
            .def_readwrite("x", &LayerObject::x)
            .def_readwrite("y", &LayerObject::y)
            .def_readwrite("scale", &LayerObject::scale)
            .def_readwrite("scaleX", &LayerObject::scaleX)
            .def_readwrite("scaleY", &LayerObject::scaleY)
            .def_readwrite("angle", &LayerObject::angle)
            .def_readwrite("rotX", &LayerObject::rotX)
            .def_readwrite("rotY", &LayerObject::rotY)
            .def_readwrite("isVisible", &LayerObject::isVisible)
            .def_readwrite("color", &LayerObject::color)
            // Virtual: each kind obeys its own commands.
            .def("Do", &LayerObject::Do),
        luabind::def("SetAlpha", &LayeredAnimation::SetAlpha),
        luabind::def("SetIdTextScene", &LayeredAnimation::SetIdTextScene),
        luabind::def("SetSpeed", &LayeredAnimation::SetSpeed)
    ];
}
