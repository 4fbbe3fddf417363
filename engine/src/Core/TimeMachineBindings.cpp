// Script bindings of the delayed-job scheduler ("TimeMachine").
#include <luabind/luabind.hpp>

#include "Core/ScriptBindings.h"
#include "Core/TimeMachine.h"

namespace Core {

// Registers TimeMachine with luabind so that scripts can schedule, cancel and query jobs; Update
// is not registered, so this binding gives scripts no way to advance the delays.
void BindTimeMachine(lua_State* L)
{
    luabind::module(L)[
        luabind::class_<TimeMachine>("TimeMachine")
            .def("doString", &TimeMachine::doString)
            .def("doMessage", &TimeMachine::doMessage)
            .def("cancelJob", &TimeMachine::cancelJob)
            .def("getState", &TimeMachine::getState)
    ];
}

} // namespace Core
