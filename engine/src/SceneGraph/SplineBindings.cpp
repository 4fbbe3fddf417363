/*
 * Exposes the float SplinePath to Lua as "Spline". A script adds its keys, calls CalculateGradient
 * once and then reads getGlobalFrame; until that call each key's gradient is merely its own value,
 * so the curve between keys is not yet the intended one.
 */
#include "SceneGraph/SplineBindings.h"

#include <luabind/luabind.hpp>

#include "SceneGraph/SplinePath.h"

namespace SceneGraph {

namespace {

using FloatSpline = SplinePath<float>;

// Scripts get no segment count back from CalculateGradient.
void calculateGradient(FloatSpline& spline, bool closed)
{
    spline.CalculateGradient(closed);
}

} // namespace

void BindSplineClass(lua_State* L)
{
    luabind::module(L)[
        luabind::class_<FloatSpline>("Spline")
            .def(luabind::constructor<>())
            .def("addKey", &FloatSpline::addKey)
            .def("getFrame", &FloatSpline::getFrame)
            .def("getGlobalFrame", &FloatSpline::getGlobalFrame)
            .def("getGradient", &FloatSpline::getGradient)
            .def("getSectors", &FloatSpline::getSectors)
            .def("Clear", &FloatSpline::Clear)
            .def("CalculateGradient", &calculateGradient)
    ];
}

} // namespace SceneGraph
