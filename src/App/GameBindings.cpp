#include "App/GameBindings.h"

#include <luabind/luabind.hpp>

#include "Core/ScriptLock.h"
#include "App/GameInfo.h"
#include "App/MyDataStore.h"

namespace {

// The base class's readers, bound on the game state itself so scripts need
// no second class.
float getGlobalFloat(const GameInfo& info, const std::string& name, float def)
{
    return info.getGlobalFloat(name, def);
}

std::string getGlobalString(const GameInfo& info, const std::string& name, const std::string& def)
{
    return info.getGlobalString(name, def);
}

void bindDataStore(lua_State* L)
{
    using namespace luabind;
    module(L)[class_<MyDataStore>("DataStore")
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
                  .def("getArrayElem", &MyDataStore::getArrayElem)];
}

void bindValuesAndPlayers(luabind::class_<GameInfo>& c)
{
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

void bindOptions(luabind::class_<GameInfo>& c)
{
    c.def("setMusicVolume", &GameInfo::setMusicVolume)
        .def("setSoundVolume", &GameInfo::setSoundVolume)
        .def("setEnvVolume", &GameInfo::setEnvVolume)
        .def("getMusicVolume", &GameInfo::getMusicVolume)
        .def("getSoundVolume", &GameInfo::getSoundVolume)
        .def("getEnvVolume", &GameInfo::getEnvVolume)
        .def("setHintsEnabled", &GameInfo::setHintsEnabled)
        .def("isHintsEnabled", &GameInfo::isHintsEnabled)
        .def("setFullScreen", &GameInfo::setFullScreen)
        .def("isFullScreen", &GameInfo::isFullScreen)
        .def("setCustomCursor", &GameInfo::setCustomCursor)
        .def("isCustomCursor", &GameInfo::isCustomCursor)
        .def("setRelaxMode", &GameInfo::setRelaxMode)
        .def("isRelaxMode", &GameInfo::isRelaxMode)
        .def("enableScreenSaver", &GameInfo::enableScreenSaver)
        .def("setEnableSS", &GameInfo::setEnableSS)
        .def("muteSS", &GameInfo::muteSS)
        .def("setMuteSS", &GameInfo::setMuteSS)
        .def("isRainInScreenSaver", &GameInfo::isRainInScreenSaver)
        .def("setRainSS", &GameInfo::setRainSS)
        .def("getMusicVolumeInScreenSaver", &GameInfo::getMusicVolumeInScreenSaver)
        .def("setMusicVolumeInScreenSaver", &GameInfo::setMusicVolumeInScreenSaver)
        .def("getSoundVolumeInScreenSaver", &GameInfo::getSoundVolumeInScreenSaver)
        .def("setSoundVolumeInScreenSaver", &GameInfo::setSoundVolumeInScreenSaver)
        .def("getEnvVolumeInScreenSaver", &GameInfo::getEnvVolumeInScreenSaver)
        .def("setEnvVolumeInScreenSaver", &GameInfo::setEnvVolumeInScreenSaver)
        .def("getRainStrenghtSS", &GameInfo::getRainStrenghtSS)
        .def("setRainStrenghtSS", &GameInfo::setRainStrenghtSS)
        .def("IsScreenSaver", &GameInfo::IsScreenSaver)
        .def("SetScreenSaverMode", &GameInfo::SetScreenSaverMode)
        .def("SetLoadScreenAlbumMode", &GameInfo::SetLoadScreenAlbumMode)
        .def("PremiumMode", &GameInfo::PremiumMode)
        .def("ToggleSoundsScreen", &GameInfo::ToggleSoundsScreen)
        .def("ShowDebagScreen", &GameInfo::ShowDebagScreen)
        .def("SetLevelSystem", &GameInfo::SetLevelSystem)
        .def("ChangeResolution", &GameInfo::ChangeResolution)
        .def("getGameTime", &GameInfo::getGameTime)
        .def("GetMode", &GameInfo::GetMode)
        .def("Save", &GameInfo::Save)
        .def("StartGardenMusic", &GameInfo::StartGardenMusic);
    // The progress methods (hints, histories, garden progress, scene groups,
    // level costs, random choices) join here with the progress rules.
}

} // namespace

void BindGameState(lua_State* L)
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    bindDataStore(L);
    luabind::class_<GameInfo> gameInfoClass("GameInfo");
    bindValuesAndPlayers(gameInfoClass);
    bindOptions(gameInfoClass);
    luabind::module(L)[gameInfoClass];
    luabind::globals(L)["gameInfo"] = gameInfo;
}
