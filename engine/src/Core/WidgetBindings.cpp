// Script classes "Widget" and "Effect".
#include <string>

#include <luabind/luabind.hpp>

#include "Core/EffectsContainer.h"
#include "Core/ScriptBindings.h"
#include "GUI/Widget.h"
#include "SceneGraph/ParticleEffect.h"

namespace Core {

namespace {

// Nil for a widget without an effect container or a name the effect
// library does not hold.
ParticleEffect* addEffect(GUI::Widget& widget, const std::string& effectName)
{
    // The container is tested before the call, so AddEffect is not reached through a null pointer.
    // The binding below gives no adopt policy, so Lua does not own the returned effect and its
    // collector will not delete it.
    return widget.effects ? widget.effects->AddEffect(effectName) : nullptr;
}

// Luabind binds a free function as a method when its first parameter is the object, so scripts
// call this as effect:Reset().
void resetEffect(ParticleEffect& effect) { effect.Reset(); }

} // namespace

// Must run on a Lua state before a script there is handed a widget or an effect, because luabind
// converts just the classes registered with it.
void BindWidgetClasses(lua_State* L)
{
    using luabind::class_;
    using W = GUI::Widget;

    luabind::module(L)[
        class_<W>("Widget")
            .def("AcceptMessage", &W::AcceptMessage)
            .def("QueryState", &W::QueryState)
            .def("AddEffect", &addEffect)
            .def("setColor", &W::setColor)
            .def("setUpdate", &W::setUpdate)
            .def("setVisible", &W::setVisible)
            .def("isVisible", &W::isVisible)
            .def("ResetPosition", &W::ResetPosition)
            .def("setPosition", &W::setPosition)
            .def("getChild", &W::getChild)
            .def("setInitPosition", &W::setInitPosition)
            .def("SetCenterPosition", &W::SetCenterPosition)
            .def("GetCenterPosition", &W::GetCenterPosition)
            .def("setStatic", &W::setStatic),

        class_<ParticleEffect>("Effect")
            .def_readwrite("posX", &ParticleEffect::posX)
            .def_readwrite("posY", &ParticleEffect::posY)
            .def("Reset", &resetEffect)
    ];
}

} // namespace Core
