// Script value classes "Vector3", "IRect", "FPoint", "IPoint" and "Color".
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

#include "Core/ScriptBindings.h"
#include "math/Color.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/Vector3.h"

namespace Core {

namespace {

// Colour channels cross into Lua as numbers 0..255, not as characters.
template <unsigned char Color::*Channel>
int getChannel(const Color& c)
{
    return c.*Channel;
}

// The channel is a template argument, so each one gets a plain function of its own that property()
// can take. The cast keeps the low eight bits: 255 stays 255, but 256 becomes 0 and -1 becomes
// 255, so scripts have to stay within the range.
template <unsigned char Color::*Channel>
void setChannel(Color& c, int value)
{
    c.*Channel = static_cast<unsigned char>(value);
}

} // namespace

// The module has no name, so the classes become globals of the state, which luabind must have been
// opened on before. Argument types are matched when a script makes the call, so IRect's
// constructor may name IPoint although that class is registered after it.
void BindMathClasses(lua_State* L)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::other;
    using luabind::self;
    using math::Vector3;

    // An operator is found only with its operands in the registered order: v * 2 works on a
    // Vector3, 2 * v does not. IPoint has no empty constructor and no division, and it multiplies
    // by whole numbers only. Color's channels use property() instead of def_readwrite so that they
    // pass through the int functions above.
    luabind::module(L)[
        class_<Vector3>("Vector3")
            .def(constructor<>())
            .def(constructor<const Vector3&>())
            .def(constructor<float, float, float>())
            .def_readwrite("x", &Vector3::x)
            .def_readwrite("y", &Vector3::y)
            .def_readwrite("z", &Vector3::z)
            .def(self + other<const Vector3&>())
            .def(self - other<const Vector3&>())
            .def(self * float())
            .def(self / float())
            .def("Normalize", &Vector3::Normalize)
            .def("Distance", &Vector3::Distance)
            .def("Length", &Vector3::Length),

        class_<IRect>("IRect")
            .def(constructor<>())
            .def(constructor<int, int, int, int>())
            .def(constructor<const IPoint&, int, int>())
            .def_readwrite("x", &IRect::x)
            .def_readwrite("y", &IRect::y)
            .def_readwrite("width", &IRect::width)
            .def_readwrite("height", &IRect::height),

        class_<FPoint>("FPoint")
            .def(constructor<>())
            .def(constructor<const FPoint&>())
            .def(constructor<const IPoint&>())
            .def(constructor<float, float>())
            .def_readwrite("x", &FPoint::x)
            .def_readwrite("y", &FPoint::y)
            .def(self + other<const FPoint&>())
            .def(self - other<const FPoint&>())
            .def(self * float())
            .def(self / float()),

        class_<IPoint>("IPoint")
            .def(constructor<int, int>())
            .def_readwrite("x", &IPoint::x)
            .def_readwrite("y", &IPoint::y)
            .def("Add", &IPoint::Add)
            .def(self + other<const IPoint&>())
            .def(self - other<const IPoint&>())
            .def(self * int()),

        class_<Color>("Color")
            .def(constructor<int, int, int, int>())
            .def(constructor<int, int, int>())
            .property("red", &getChannel<&Color::red>, &setChannel<&Color::red>)
            .property("green", &getChannel<&Color::green>, &setChannel<&Color::green>)
            .property("blue", &getChannel<&Color::blue>, &setChannel<&Color::blue>)
            .property("alpha", &getChannel<&Color::alpha>, &setChannel<&Color::alpha>)
    ];
}

} // namespace Core
