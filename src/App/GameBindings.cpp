/*
 * Describes the player store and the game state to luabind, so that Lua scripts can call their C++
 * methods by name. Both functions return a scope that takes effect when the caller registers it in
 * a module. The game state's class object is made once and passed by reference through three
 * binding functions, which add their methods to it in place.
 */
#include "App/GameBindings.h"

#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "App/MyDataStore.h"

namespace {

// The base class's readers, bound on the game state itself so scripts need
// no second class.
float getGlobalFloat(const GameInfo& info, const std::string& name, float def)
{
    // A free function whose first parameter is the object is bound like a method, so a script
    // writes info:getGlobalFloat(name, def).
    return info.getGlobalFloat(name, def);
}

std::string getGlobalString(const GameInfo& info, const std::string& name, const std::string& def)
{
    return info.getGlobalString(name, def);
}

} // namespace

luabind::scope DataStoreClass()
{
    using namespace luabind;
    // No constructor is bound, so scripts can use a store they are given but not make one. A
    // member pointer carries no C++ default arguments, so a script has to pass all of them, the
    // fallback value of a getter included.
    return class_<MyDataStore>("DataStore")
        .def("getInt", &MyDataStore::getInt)
        .def("getBool", &MyDataStore::getBool)
        .def("getString", &MyDataStore::getString)
        .def("getFloat", &MyDataStore::getFloat)
        .def("setString", &MyDataStore::setString)
        .def("setInt", &MyDataStore::setInt)
        .def("setBool", &MyDataStore::setBool)
        .def("setFloat", &MyDataStore::setFloat)
        .def("getSizeArray", &MyDataStore::getSizeArray)
        .def("clearArray", &MyDataStore::clearArray)
        .def("addArrayElem", &MyDataStore::addArrayElem)
        .def("getArrayElem", &MyDataStore::getArrayElem);
}

// The values and the players.
void BindGameInfoValuesAndPlayers(luabind::class_<GameInfo>& c)
{
    // Each def returns the class object, which is what lets the calls chain. A new method needs
    // its line in one of the groups before scripts can see it.
    c.def("getBool", &GameInfo::getBool)
        .def("setBool", &GameInfo::setBool)
        .def("getInt", &GameInfo::getInt)
        .def("setInt", &GameInfo::setInt)
        .def("getFloat", &GameInfo::getFloat)
        .def("getGlobalFloat", &getGlobalFloat)
        .def("getGlobalString", &getGlobalString)
        .def("getLocalInt", &GameInfo::getLocalInt)
        .def("getLocalBool", &GameInfo::getLocalBool)
        .def("getLocalString", &GameInfo::getLocalString)
        .def("getLocalFloat", &GameInfo::getLocalFloat)
        .def("setLocalInt", &GameInfo::setLocalInt)
        .def("setLocalBool", &GameInfo::setLocalBool)
        .def("setLocalString", &GameInfo::setLocalString)
        .def("setLocalFloat", &GameInfo::setLocalFloat)
        .def("AddNewPlayer", &GameInfo::AddNewPlayer)
        .def("DeletePlayer", &GameInfo::DeletePlayer)
        .def("RenamePlayer", &GameInfo::RenamePlayer)
        .def("setActivePlayer", &GameInfo::setActivePlayer)
        .def("NoPlayers", &GameInfo::NoPlayers)
        .def("isPlayerExist", &GameInfo::isPlayerExist)
        .def("getNumberOfPlayers", &GameInfo::getNumberOfPlayers)
        .def("getPlayerName", &GameInfo::getPlayerName)
        .def("getName", &GameInfo::getName)
        .def("ContinueSavedGame", &GameInfo::ContinueSavedGame);
}

luabind::scope GameInfoClass()
{
    // No constructor: scripts reach the program's one game state only.
    luabind::class_<GameInfo> gameInfoClass("GameInfo");
    // The groups have to run before the return, because the returned scope is what gets
    // registered.
    BindGameInfoValuesAndPlayers(gameInfoClass);
    BindGameInfoOptions(gameInfoClass);
    BindGameInfoProgress(gameInfoClass);
    return gameInfoClass;
}
