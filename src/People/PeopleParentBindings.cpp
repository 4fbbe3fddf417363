/*
 * Builds the luabind description of a person, pairing script names with PeopleParent member
 * functions. The returned scope does nothing by itself: it takes effect when the caller places it
 * in a luabind module. From then on a script call is looked up by name, its arguments are
 * converted, and the C++ member runs. The names are plain strings, so changing one breaks the
 * scripts that use it without any compile error.
 */
#include "People/PeopleParentBindings.h"

#include <luabind/luabind.hpp>

#include "People/PeopleParent.h"

// No constructor is exposed, so scripts work on persons that C++ hands to them. Member pointers
// carry no default arguments, so a script has to pass every parameter. Class types in the
// signatures, such as the Message that AcceptMessage takes, need a luabind registration of their
// own.
luabind::scope PeopleParentClass()
{
    using namespace luabind;
    // In the order of the person's script interface.
    return class_<PeopleParent>("PeopleParent")
        .def("AcceptMessage", &PeopleParent::AcceptMessage)
        .def("GetPos", &PeopleParent::GetPos)
        .def("GetArrow", &PeopleParent::GetArrow)
        .def("WalkTo", &PeopleParent::WalkTo)
        .def("AddTalkAction", &PeopleParent::AddTalkAction)
        .def("PlayAnim", &PeopleParent::PlayAnim)
        .def("PlayReversedAnim", &PeopleParent::PlayReversedAnim)
        .def("Wait", &PeopleParent::Wait)
        .def("WaitText", &PeopleParent::WaitText)
        .def("WaitOtherPerson", &PeopleParent::WaitOtherPerson)
        .def("IsTalk", &PeopleParent::IsTalk)
        .def("FinishDialogAction", &PeopleParent::FinishDialogAction)
        .def("InDialog", &PeopleParent::InDialog)
        .def("WaitDialog", &PeopleParent::WaitDialog)
        .def("FastFinishCurrentBehaviuor", &PeopleParent::FastFinishCurrentBehaviuor)
        .def("AddEndMessageToLastAction", &PeopleParent::AddEndMessageToLastAction)
        .def("AddStartMessageToLastAction", &PeopleParent::AddStartMessageToLastAction)
        .def("AddMessageToLastAction", &PeopleParent::AddMessageToLastAction)
        .def("AddTalkWindowToLastAction", &PeopleParent::AddTalkWindowToLastAction)
        .def("WalkToObject", &PeopleParent::WalkToObject)
        .def("WalkToNearObject", &PeopleParent::WalkToNearObject)
        .def("RunRandomAction", &PeopleParent::RunRandomAction)
        .def("RunTalkingAboutPurchase", &PeopleParent::RunTalkingAboutPurchase)
        .def("AddTakeAction", &PeopleParent::AddTakeAction)
        .def("AddDropAction", &PeopleParent::AddDropAction)
        .def("AddDropActionInPoint", &PeopleParent::AddDropActionInPoint)
        .def("SetPosition", &PeopleParent::SetPosition)
        .def("RunNewAction", &PeopleParent::RunNewAction)
        .def("RunGoInHouse", &PeopleParent::RunGoInHouse)
        .def("InMainMenu", &PeopleParent::InMainMenu)
        .def("ClearTalkAction", &PeopleParent::ClearTalkAction)
        .def("AddTalkText", &PeopleParent::AddTalkText)
        .def("AddTalkTextByTime", &PeopleParent::AddTalkTextByTime)
        .def("AddTalkActionByTime", &PeopleParent::AddTalkActionByTime)
        .def("AddTextToFirstAction", &PeopleParent::AddTextToFirstAction)
        .def("SetPosInRain", &PeopleParent::SetPosInRain)
        .def("FromGarden", &PeopleParent::FromGarden)
        .def("GetState", &PeopleParent::GetState);
}
