// Script functions that choose the scene and its persons, and read the time.
#include <ctime>
#include <sstream>

#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "App/GameScriptFunctions.h"
#include "App/PersonSet.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Platform/Time.h"

// One timer serves all scripts: StartTimer restarts it and GetTime logs what it has measured, so a
// second StartTimer discards the first one's starting point.
Core::Timer scriptTimer;

namespace {

// Wraps Lua's nil as a luabind object, for the lookups below that find nobody.
luabind::object nilObject(lua_State* L)
{
    lua_pushnil(L);
    luabind::object nil(luabind::from_stack(L, -1));
    // The object holds its own reference to the value, so the slot can be popped, leaving the Lua
    // stack as deep as it was.
    lua_pop(L, 1);
    return nil;
}

VariableSet timeFields(const std::tm& now)
{
    VariableSet fields;
    // tm_mon counts from 0, so January's 0 becomes 1; the other fields need no shift.
    fields.setInt("Month", now.tm_mon + 1);
    fields.setInt("Day", now.tm_mday);
    fields.setInt("Hour", now.tm_hour);
    fields.setInt("Minute", now.tm_min);
    return fields;
}

} // namespace

// Flag and persons change together. GetPers and IsHall read currentPersons, so a person left out
// here would still belong to the other scene.
void SelectGarden()
{
    gameInfo->setLocalBool("isNextVevez", true);
    currentPersons.farmer = gardenFarmer;
    currentPersons.tom = gardenTom;
    currentPersons.dog = gardenDog;
    currentPersons.linda = gardenLinda;
}

void SelectHall()
{
    gameInfo->setLocalBool("isNextVevez", false);
    currentPersons.farmer = hallFarmer;
    currentPersons.tom = hallTom;
    currentPersons.dog = hallDog;
    currentPersons.linda = hallLinda;
}

bool IsHall()
{
    // Without a hall farmer no farmer is the hall's.
    return hallFarmer && currentPersons.farmer == hallFarmer;
}

// A known name whose person is absent gives nil quietly; an unknown name is reported first and
// then gives nil.
luabind::object GetPers(lua_State* L, const std::string& name)
{
    if (name == "Radur") {
        if (!currentPersons.farmer)
            return nilObject(L);
        return luabind::object(L, static_cast<PeopleParent*>(currentPersons.farmer));
    }
    if (name == "Linda") {
        if (!currentPersons.linda)
            return nilObject(L);
        return luabind::object(L, static_cast<PeopleParent*>(currentPersons.linda));
    }
    if (name == "Tom" && currentPersons.tom)
        return luabind::object(L, static_cast<PeopleParent*>(currentPersons.tom));
    if (name == "Dog" && currentPersons.dog)
        return luabind::object(L, static_cast<PeopleParent*>(currentPersons.dog));
    // An absent Tom or Dog also gets this far, so both names are excluded, or a missing person
    // would be reported as a wrong name.
    if (name != "Tom" && name != "Dog")
        ReportAssertion("No such person us " + name, kAssertionFailed, ".\\src\\MyApplication", 579);
    return nilObject(L);
}

luabind::object GetPersByIndexDialog(lua_State* L, int index)
{
    // The hall reports a place that nobody takes.
    PeopleParent* person = hallInstance ? hallInstance->FindDialogPerson(index) : nullptr;
    if (!person)
        return nilObject(L);
    return luabind::object(L, person);
}

bool HasThirdPersInDialog() { return hallInstance && hallInstance->AnyPersonInState3(); }

void StartTimer() { scriptTimer.Restart(); }

// The figure follows the label directly, so the label must bring its own separator.
void GetTime(const std::string& label)
{
    std::ostringstream text;
    text << label << scriptTimer.Elapsed();
    Core::globalLog.WriteColored(text.str(), "green");
}

// Gives only the seconds within the current local minute, so the value wraps and cannot measure
// longer spans.
int CheckTime() { return Platform::LocalTime().tm_sec; }

VariableSet GetCurTime() { return timeFields(Platform::LocalTime()); }

// Begins with the present time and passes each field as the fallback for the stored one, so the
// result is complete even when nothing was stored.
VariableSet GetPrevTime()
{
    VariableSet fields = GetCurTime();
    for (const char* name : {"Month", "Day", "Hour", "Minute"})
        fields.setInt(name, gameInfo->getLocalInt(name, fields.getInt(name)));
    return fields;
}

// The quoted names are what scripts call. Luabind supplies the lua_State argument itself, so a
// script passes GetPers only the name.
luabind::scope SceneAndTimeFunctions()
{
    using luabind::def;
    return def("IsHall", &IsHall), def("CheckTime", &CheckTime), def("SelectGarden", &SelectGarden),
           def("SelectHall", &SelectHall), def("GetTime", &GetTime), def("StartTimer", &StartTimer),
           def("GetPrevTime", &GetPrevTime), def("GetCurTime", &GetCurTime),
           def("HasThirdPersInDialog", &HasThirdPersInDialog), def("GetPersByIndexDialog", &GetPersByIndexDialog),
           def("GetPers", &GetPers);
}
