// Script classes "Message", "VariableSet" and "MessageManager".
#include <string>

#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

#include "Core/MessageManager.h"
#include "Core/ScriptBindings.h"
#include "GUI/Widget.h"

namespace Core {

// Registers the two value classes scripts create and read; luabind must already be open on L. A
// script fixes a message's publisher, text and integer when it constructs it, since those setters
// are not registered. Afterwards it can change only the target layer and the variables.
void BindMessageClasses(lua_State* L)
{
    using luabind::class_;
    using luabind::constructor;

    // The module has no name, so both classes become Lua globals. The casts choose one overload
    // each, because a bare pointer to is or getVariables would be ambiguous. getVariables gives
    // scripts the non-const reference, so a setInt on the result changes the message itself and
    // not a copy.
    luabind::module(L)[
        class_<Message>("Message")
            .def(constructor<const std::string&>())
            .def(constructor<const std::string&, const std::string&>())
            .def(constructor<const std::string&, int>())
            .def(constructor<const std::string&, const std::string&, int>())
            .def("is", static_cast<bool (Message::*)(const std::string&, const std::string&) const>(&Message::is))
            .def("is", static_cast<bool (Message::*)(const std::string&) const>(&Message::is))
            .def("getPublisher", &Message::getPublisher)
            .def("getData", &Message::getData)
            .def("getIntegerParam", &Message::getIntegerParam)
            // The set lives inside the message: keep the message alive while
            // a script holds the set.
            .def("getVariables", static_cast<VariableSet& (Message::*)()>(&Message::getVariables),
                 luabind::dependency(luabind::result, boost::arg<1>()))
            .def("setTargetLayer", &Message::setTargetLayer)
            .def("getTargetLayer", &Message::getTargetLayer)
            .def(luabind::tostring(luabind::const_self)),

        class_<VariableSet>("VariableSet")
            .def(constructor<>())
            .def("getBool", &VariableSet::getBool)
            .def("getInt", &VariableSet::getInt)
            .def("getFloat", &VariableSet::getFloat)
            .def("getString", &VariableSet::getString)
            .def("getColor", &VariableSet::getColor)
            .def("getPoint", &VariableSet::getPoint)
            .def("getWidget", &VariableSet::getWidget)
            .def("getVector3", &VariableSet::getVector3)
            .def("setBool", &VariableSet::setBool)
            .def("setInt", &VariableSet::setInt)
            .def("setFloat", &VariableSet::setFloat)
            .def("setString", &VariableSet::setString)
            .def("setColor", &VariableSet::setColor)
            .def("setPoint", &VariableSet::setPoint)
            .def("setWidget", &VariableSet::setWidget)
            .def("setVector3", &VariableSet::setVector3)
            .def("reset", &VariableSet::reset)
            .def("eraseName", &VariableSet::eraseName)
            .def("findName", &VariableSet::findName)
            .def(luabind::tostring(luabind::const_self))
    ];
}

// Registers the type without a constructor, so a script cannot make a queue of its own and works
// on the instance it is given. Popping, draining and flushing are not registered either; they stay
// with the program.
void BindMessageManager(lua_State* L)
{
    luabind::module(L)[
        luabind::class_<MessageManagerImpl>("MessageManager")
            .def("ClearAll", &MessageManagerImpl::ClearAll)
            .def("putMessage", &MessageManagerImpl::putMessage)
    ];
}

} // namespace Core
