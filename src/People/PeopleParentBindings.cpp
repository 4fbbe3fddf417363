#include "People/PeopleParentBindings.h"

#include <luabind/luabind.hpp>

#include "People/PeopleParent.h"

luabind::scope PeopleParentClass()
{
    using namespace luabind;
    // In the order of the person's script interface; the talk and dialog
    // operations ("AddTalkAction", "WaitText", "WaitOtherPerson", "IsTalk",
    // "FinishDialogAction", "InDialog", "WaitDialog",
    // "AddTalkWindowToLastAction", "RunTalkingAboutPurchase",
    // "ClearTalkAction", "AddTalkText", "AddTalkTextByTime",
    // "AddTalkActionByTime", "AddTextToFirstAction", "GetState") take their
    // places among these with the talk and the dialogs.
    return class_<PeopleParent>("PeopleParent")
        .def("AcceptMessage", &PeopleParent::AcceptMessage)
        .def("GetPos", &PeopleParent::GetPos)
        .def("GetArrow", &PeopleParent::GetArrow)
        .def("WalkTo", &PeopleParent::WalkTo)
        .def("PlayAnim", &PeopleParent::PlayAnim)
        .def("PlayReversedAnim", &PeopleParent::PlayReversedAnim)
        .def("Wait", &PeopleParent::Wait)
        .def("FastFinishCurrentBehaviuor", &PeopleParent::FastFinishCurrentBehaviuor)
        .def("AddEndMessageToLastAction", &PeopleParent::AddEndMessageToLastAction)
        .def("AddStartMessageToLastAction", &PeopleParent::AddStartMessageToLastAction)
        .def("AddMessageToLastAction", &PeopleParent::AddMessageToLastAction)
        .def("WalkToObject", &PeopleParent::WalkToObject)
        .def("WalkToNearObject", &PeopleParent::WalkToNearObject)
        .def("RunRandomAction", &PeopleParent::RunRandomAction)
        .def("AddTakeAction", &PeopleParent::AddTakeAction)
        .def("AddDropAction", &PeopleParent::AddDropAction)
        .def("AddDropActionInPoint", &PeopleParent::AddDropActionInPoint)
        .def("SetPosition", &PeopleParent::SetPosition)
        .def("RunNewAction", &PeopleParent::RunNewAction)
        .def("RunGoInHouse", &PeopleParent::RunGoInHouse)
        .def("InMainMenu", &PeopleParent::InMainMenu)
        .def("SetPosInRain", &PeopleParent::SetPosInRain)
        .def("FromGarden", &PeopleParent::FromGarden);
}
