// The dog's script functions, each forwarded to the current dog of the
// person set, so one script line acts on the garden's or the hall's dog by
// the last choice of scene.
#include "App/DogScriptFunctions.h"

#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/ResourceManagerImpl.h"
#include "People/Dog.h"

// `run` chooses between two calls of the dog that take the same target, arrow and time scale. The
// current dog is looked up at the moment of the call, so a script needs no hold on it across a
// change of scene.
void Dog_WalkTo(const IPoint& target, int arrow, float timeScale, bool run)
{
    if (!currentPersons.dog)
        return;
    if (run)
        currentPersons.dog->AddRunAction(target.x, target.y, arrow, timeScale);
    else
        currentPersons.dog->WalkTo(target.x, target.y, arrow, timeScale);
}

void Dog_WalkToObject(const std::string& position, const std::string& points, int arrow, float timeScale)
{
    if (currentPersons.dog)
        currentPersons.dog->WalkToObject(position, points, arrow, timeScale);
}

void Dog_PlayAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (currentPersons.dog)
        currentPersons.dog->PlayAnim(name, speed, count, mirror);
}

void Dog_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (currentPersons.dog)
        currentPersons.dog->PlayReversedAnim(name, speed, count, mirror);
}

void Dog_RunRandomWalking(int count)
{
    if (currentPersons.dog)
        currentPersons.dog->RunRandomWalking(count);
}

void Dog_FastFinishCurrentBehav()
{
    // Scripts cannot choose the argument: it is true for every call from here.
    if (currentPersons.dog)
        currentPersons.dog->FastFinishCurrentBehaviuor(true);
}

void Dog_RunPlayBall()
{
    // The 1.0f is fixed here, since the script function takes no argument.
    if (currentPersons.dog)
        currentPersons.dog->RunPlayBall(1.0f);
}

void Dog_SetName(const std::string& name)
{
    // This one needs the game state and not a dog, so a name can be given while no dog is current.
    if (!gameInfo)
        return;
    gameInfo->SetDogName(name);
    gameInfo->setString("local:DogName", name);
    // Must come last: the texts read their values anew here and would otherwise go on showing the
    // old name.
    Core::ResourceManagerImpl::Instance().RefreshTexts();
}

luabind::scope DogFunctions()
{
    using luabind::def;
    // The quoted names are what scripts call, so changing one breaks the scripts that use it. The
    // commas chain the definitions into one scope, and they reach Lua when that scope is put into
    // a module.
    return def("Dog_WalkTo", &Dog_WalkTo), def("Dog_WalkToObject", &Dog_WalkToObject),
           def("Dog_PlayAnim", &Dog_PlayAnim), def("Dog_PlayReversedAnim", &Dog_PlayReversedAnim),
           def("Dog_RunRandomWalking", &Dog_RunRandomWalking),
           def("Dog_FastFinishCurrentBehav", &Dog_FastFinishCurrentBehav), def("Dog_RunPlayBall", &Dog_RunPlayBall),
           def("Dog_SetName", &Dog_SetName);
}
