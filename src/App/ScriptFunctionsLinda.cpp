// Script functions that drive the current Linda: her walks, animations and
// talk. Without a current Linda they do nothing; the log says so once until
// she is there again.
#include <luabind/luabind.hpp>

#include "App/GameScriptFunctions.h"
#include "App/PersonSet.h"
#include "App/PresentPerson.h"
#include "People/Linda.h"

namespace {

bool absenceLogged = false;

Linda* CurrentLinda()
{
    return PresentPerson(currentPersons.linda, absenceLogged, "Linda");
}

} // namespace

void Linda_WalkTo(const IPoint& target, int arrow, float timeScale)
{
    if (Linda* linda = CurrentLinda())
        linda->WalkTo(target.x, target.y, arrow, timeScale);
}

void Linda_PlayAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (Linda* linda = CurrentLinda())
        linda->PlayAnim(name, speed, count, mirror);
}

void Linda_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (Linda* linda = CurrentLinda())
        linda->PlayReversedAnim(name, speed, count, mirror);
}

void Linda_AddTalkAction(float delay, const std::string& textId, bool needAction)
{
    Linda* linda = CurrentLinda();
    if (!linda)
        return;
    Message talk("TalkText", textId);
    talk.getVariables().setBool("needAction", needAction);
    linda->QueueTalk(talk, delay);
}

luabind::scope LindaFunctions()
{
    using luabind::def;
    return def("Linda_AddTalkAction", &Linda_AddTalkAction), def("Linda_PlayReversedAnim", &Linda_PlayReversedAnim),
           def("Linda_PlayAnim", &Linda_PlayAnim), def("Linda_WalkTo", &Linda_WalkTo);
}
