// Tom's script functions, each forwarded to the current Tom of the person
// set, so one script line acts on the garden's or the hall's Tom by the
// last choice of scene.
#include "App/TomScriptFunctions.h"

#include <luabind/luabind.hpp>

#include "App/PersonSet.h"
#include "People/Tom.h"

// The point is split into its coordinates; arrow and time scale go on unchanged. Without a current
// Tom the call is dropped, not kept for a later one.
void Tom_WalkTo(const IPoint& target, int arrow, float timeScale)
{
    if (currentPersons.tom)
        currentPersons.tom->WalkTo(target.x, target.y, arrow, timeScale);
}

void Tom_RunTo(const IPoint& target, int arrow, float timeScale)
{
    if (currentPersons.tom)
        currentPersons.tom->AddRunAction(target.x, target.y, arrow, timeScale);
}

// The scripts were written against these two crossed over: the "slink"
// queues the hen chase's gait and the "hen chase" the slink.
void Tom_SlinkTo(const IPoint& target, int arrow, float timeScale)
{
    if (currentPersons.tom)
        currentPersons.tom->AddRunChickenAction(target.x, target.y, arrow, timeScale);
}

// The other half of the crossing: changing only one of the two would leave both script names
// queueing the same gait.
void Tom_RunChickenTo(const IPoint& target, int arrow, float timeScale)
{
    if (currentPersons.tom)
        currentPersons.tom->AddSlinkAction(target.x, target.y, arrow, timeScale);
}

// Position and points are passed on as text; nothing here checks that they name anything.
void Tom_WalkToObject(const std::string& position, const std::string& points, int arrow, float timeScale)
{
    if (currentPersons.tom)
        currentPersons.tom->WalkToObject(position, points, arrow, timeScale);
}

void Tom_PlayAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (currentPersons.tom)
        currentPersons.tom->PlayAnim(name, speed, count, mirror);
}

void Tom_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (currentPersons.tom)
        currentPersons.tom->PlayReversedAnim(name, speed, count, mirror);
}

// Packs the text id and the needAction flag into one "TalkText" message, while the delay travels
// beside it as an argument of its own.
void Tom_AddTalkAction(float delay, const std::string& textId, bool needAction)
{
    if (!currentPersons.tom)
        return;
    Message talk("TalkText", textId);
    talk.getVariables().setBool("needAction", needAction);
    currentPersons.tom->QueueTalk(talk, delay);
}

// The test for Tom comes first, so he is called only if present. False can therefore mean that
// there is no Tom or that he answered false, and a script cannot tell which.
bool Tom_RunRandomWalking(int count, const std::string& phrase)
{
    return currentPersons.tom && currentPersons.tom->RunRandomWalking(count, phrase);
}

// The second argument is fixed at 1.0, so a script chooses only the text.
void Tom_RunSprinkler(const std::string& textId)
{
    if (currentPersons.tom)
        currentPersons.tom->RunSprinkler(textId, 1.0f);
}

// As with the sprinkler, the second argument is fixed and scripts give only the point.
void Tom_RunCatchChicken(const std::string& point)
{
    if (currentPersons.tom)
        currentPersons.tom->RunCatchChicken(point, 1.0f);
}

void Tom_RunFall(const std::string& fallPoint, int arrow)
{
    if (currentPersons.tom)
        currentPersons.tom->RunFall(fallPoint, arrow);
}

bool Tom_RunTalkChicken(const std::string& point)
{
    return currentPersons.tom && currentPersons.tom->RunTalkChicken(point);
}

// Luabind overloads the comma to join the definitions into one scope, so a new function has to be
// added inside this single expression. The quoted names are what scripts call and must stay as
// they are even if a C++ function is renamed.
luabind::scope TomFunctions()
{
    using luabind::def;
    return def("Tom_WalkTo", &Tom_WalkTo), def("Tom_RunTo", &Tom_RunTo), def("Tom_SlinkTo", &Tom_SlinkTo),
           def("Tom_RunChickenTo", &Tom_RunChickenTo), def("Tom_WalkToObject", &Tom_WalkToObject),
           def("Tom_PlayAnim", &Tom_PlayAnim), def("Tom_PlayReversedAnim", &Tom_PlayReversedAnim),
           def("Tom_AddTalkAction", &Tom_AddTalkAction), def("Tom_RunRandomWalking", &Tom_RunRandomWalking),
           def("Tom_RunSprinkler", &Tom_RunSprinkler), def("Tom_RunCatchChicken", &Tom_RunCatchChicken),
           def("Tom_RunFall", &Tom_RunFall), def("Tom_RunTalkChicken", &Tom_RunTalkChicken);
}
