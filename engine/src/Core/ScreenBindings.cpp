// Script classes "ScreenImpl", "GUIManager" and "Layer".
#include <string>

#include <luabind/luabind.hpp>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptBindings.h"
#include "GUI/Widget.h"

namespace Core {

// Registers the classes in the global scope of the given state, which luabind must already have
// been opened on. None of them is given a constructor, so scripts cannot create a screen, registry
// or layer and only work on objects the engine hands them. The names in quotes are what scripts
// call; renaming one breaks scripts without any compile error.
void BindScreenClasses(lua_State* L)
{
    using luabind::class_;
    using S = ScreenImpl;
    using LayerText = void (S::*)(const std::string&, const std::string&, int);
    using LayerRef = void (S::*)(Layer*, const std::string&, int);

    // The casts pick one C++ overload each, and luabind chooses among those of one name by the
    // arguments of the call. So eliminateLayer("f()", 0) takes the top layer off and runs f() at
    // the end, while a third string in front names the layer to take. A nil layer fits only the
    // pointer form: setDebugLayer(nil) clears the debug layer. Default arguments do not pass
    // through member pointers, so scripts give every argument. Fields are written directly; with
    // allowDeinit false, a layer leaves the stack without its Deinit.
    luabind::module(L)[
        class_<ScreenImpl>("ScreenImpl")
            .def("fadeToLayer", static_cast<LayerRef>(&S::fadeToLayer))
            .def("fadeToLayer", static_cast<LayerText>(&S::fadeToLayer))
            .def("appendLayer", static_cast<LayerRef>(&S::appendLayer))
            .def("appendLayer", static_cast<LayerText>(&S::appendLayer))
            .def("appendLayerThreaded", &S::appendLayerThreaded)
            .def("eliminateLayer", static_cast<void (S::*)(const std::string&, int)>(&S::eliminateLayer))
            .def("eliminateLayer", static_cast<LayerText>(&S::eliminateLayer))
            .def("eliminateLayers", &S::eliminateLayers)
            .def("pushLayer", static_cast<void (S::*)(Layer*)>(&S::pushLayer))
            .def("pushLayer", static_cast<void (S::*)(const std::string&)>(&S::pushLayer))
            .def("popLayer", &S::popLayer)
            .def("setDebugLayer", static_cast<void (S::*)(Layer*)>(&S::setDebugLayer))
            .def("setDebugLayer", static_cast<void (S::*)(const std::string&)>(&S::setDebugLayer))
            .def("getMainLayerName", &S::getMainLayerName)
            .def("ProcessMessage", &S::ProcessMessage)
            .def("Clear", &S::Clear)
            .def("RemoveLayer", &S::RemoveLayer)
            .def("StoreSnapShot", &S::StoreSnapShot)
            .def("LoadSnapShot", &S::LoadSnapShot)
            .def("isLayerOnScreen", &S::isLayerOnScreen)
            .def("isLocked", &S::isLocked),

        class_<GUIManager>("GUIManager")
            .def("getLayer", &GUIManager::getLayer)
            .def("getLayerAlt", &GUIManager::getLayerAlt)
            .def("LoadLayers", &GUIManager::LoadLayers),

        class_<Layer>("Layer")
            .def("getWidget", &Layer::getWidget)
            .def("GetFirstWidget", &Layer::GetFirstWidget)
            .def("IsWidgetExists", &Layer::IsWidgetExists)
            .def("UpdateRotateCenter", &Layer::UpdateRotateCenter)
            .def("BroadcastMessage", &Layer::BroadcastMessage)
            .def_readonly("name", &Layer::name)
            .def_readwrite("position", &Layer::position)
            .def_readwrite("centerRotation", &Layer::centerRotation)
            .def_readwrite("angleZ", &Layer::angleZ)
            .def_readwrite("scale", &Layer::scale)
            .def_readwrite("color", &Layer::color)
            .def_readwrite("allowDeinit", &Layer::allowDeinit)
            .def_readwrite("inputDisabled", &Layer::inputDisabled)
            .def("SetAllowDeinit", &Layer::SetAllowDeinit)
            .def("IsAllowDeinit", &Layer::IsAllowDeinit)
    ];
}

} // namespace Core
