// Script functions that start the current farmer's behaviours; without a
// farmer they do nothing.
#include <luabind/luabind.hpp>

#include "App/GameScriptFunctions.h"
#include "App/PersonSet.h"
#include "People/LittlePeople.h"

bool LP_RunTalkWithDog(const std::string& point, const std::string& textId)
{
    return currentPersons.farmer && currentPersons.farmer->RunTalkWithDog(point, textId);
}

void LP_RunFeedHen(const std::string& point, const std::string& textId)
{
    if (currentPersons.farmer)
        currentPersons.farmer->RunFeedHen(point, textId);
}

void LP_RunTalkPhone(const std::string& textId)
{
    if (currentPersons.farmer)
        currentPersons.farmer->RunTalkPhone(textId);
}

void LP_WalkBroom(int x, int y, int arrow, float speed)
{
    if (currentPersons.farmer)
        currentPersons.farmer->AddBroomWalkAction(IPoint(x, y), arrow, speed);
}

void LP_WalkBroomToObject(const std::string& position, const std::string& points, int arrow, float speed)
{
    if (currentPersons.farmer)
        currentPersons.farmer->WalkBroomToPosition(position, points, arrow, speed);
}

void LP_FastFinishCurrentBehav()
{
    if (currentPersons.farmer)
        currentPersons.farmer->FastFinishCurrentBehaviuor(true);
}

luabind::scope FarmerFunctions()
{
    using luabind::def;
    return def("LP_RunTalkWithDog", &LP_RunTalkWithDog), def("LP_RunFeedHen", &LP_RunFeedHen),
           def("LP_RunTalkPhone", &LP_RunTalkPhone), def("LP_WalkBroom", &LP_WalkBroom),
           def("LP_WalkBroomToObject", &LP_WalkBroomToObject),
           def("LP_FastFinishCurrentBehav", &LP_FastFinishCurrentBehav);
}
