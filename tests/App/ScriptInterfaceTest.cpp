// What the game's script registration gives the scripts: its functions, the
// classes "DataStore" and "GameInfo", and the globals "gameInfo" and
// "lua_Info".
#include "GUI/TText.h"
#include "GameFixture.h"

namespace {

// The names scripts call as globals. They are looked up as text at run time, so a renamed or
// dropped registration shows here and not when the program is built. A function registered but not
// listed goes unnoticed.
const char* const kFunctions[] = {
    "IsHall", "CheckTime", "SelectGarden", "SelectHall", "GetTime", "StartTimer", "GetPrevTime", "GetCurTime",
    "IsStringConsistsNotOnlySpaces", "Log_WriteMessage", "LuaAssert", "ClearLayer", "LoadLuaScripts",
    "GetRandomBadPurchaseFrom4", "GetRandomBadPurchase", "GetRandomVeryGoodPurchase", "GetRandomGoodPurchase",
    "MakeTalkAboutSell", "AddPoints", "GetPrice", "IsPurchaseExist", "SetNewPurchases", "IsRain", "NextRainPause",
    "IsNotPowerRain", "SetEnableRain", "Garden_StartRain", "GetCurRainState", "LostRainTime", "GetRainStrength",
    "HasThirdPersInDialog", "GetPersByIndexDialog", "GetPers", "GetPondPos", "ShowTrainWindow",
    "GetWidgetNameUnderTrain", "Random", "Div", "GrammIsOn", "KaminIsOn", "GetMemSize", "BasketIsEmpty",
    "SetBasketEmpty", "SetGlobalCompress",
};

// Looked up on the object lua_Info, not on the class.
const char* const kDataStoreMethods[] = {
    "getInt", "getBool", "getString", "getFloat", "setString", "setInt",
    "setBool", "setFloat", "getSizeArray", "clearArray", "addArrayElem", "getArrayElem",
};

// Looked up on the object gameInfo, so the test covers both the class and the global that scripts
// use.
const char* const kGameInfoMethods[] = {
    // values
    "getBool", "setBool", "getInt", "setInt", "getFloat", "getGlobalFloat", "getGlobalString", "getLocalInt",
    "getLocalBool", "getLocalString", "getLocalFloat", "setLocalInt", "setLocalBool", "setLocalString",
    "setLocalFloat",
    // players
    "AddNewPlayer", "DeletePlayer", "RenamePlayer", "setActivePlayer", "NoPlayers", "isPlayerExist",
    "getNumberOfPlayers", "getPlayerName", "getName", "ContinueSavedGame",
    // options and flags
    "setMusicVolume", "getMusicVolume", "setSoundVolume", "getSoundVolume", "setEnvVolume", "getEnvVolume",
    "setHintsEnabled", "isHintsEnabled", "setFullScreen", "isFullScreen", "setCustomCursor", "isCustomCursor",
    "setRelaxMode", "isRelaxMode", "enableScreenSaver", "setEnableSS", "muteSS", "setMuteSS", "isRainInScreenSaver",
    "setRainSS", "getMusicVolumeInScreenSaver", "setMusicVolumeInScreenSaver", "getSoundVolumeInScreenSaver",
    "setSoundVolumeInScreenSaver", "getEnvVolumeInScreenSaver", "setEnvVolumeInScreenSaver", "getRainStrenghtSS",
    "setRainStrenghtSS", "IsScreenSaver", "SetScreenSaverMode", "SetLoadScreenAlbumMode", "PremiumMode",
    "ToggleSoundsScreen", "ShowDebagScreen", "SetLevelSystem", "ChangeResolution", "getGameTime", "GetMode", "Save",
    "StartGardenMusic",
    // progress
    "ShowHint", "HintClear", "HintWasShowed", "GameShowed", "HistoryWasShow", "HistoryWasNotShow", "SetShowHistory",
    "KillSomeHistory", "getRandom", "GetGardenProgress", "SetGardenProgress", "GetNumberOfPurchase", "getGardenIter",
    "AddSceneInfo", "DeleteSceneInfo", "DeleteSceneGroup", "GetRandomScene", "GetCostLevel",
};

std::string luaType(const std::string& expression)
{
    // Lua's type answers "nil" for an unset global, so a missing name becomes a failed comparison
    // that shows the name instead of a script error.
    Core::DoString("si_type = type(" + expression + ")");
    return LuaGlobal<std::string>("si_type");
}

using ScriptInterface = FreshGame;

TEST_F(ScriptInterface, EveryNameIsThere)
{
    for (const char* name : kFunctions)
        EXPECT_EQ(luaType(name), "function") << name;
    // The dot only fetches the method; nothing is called, so no arguments are needed and the game
    // state stays unchanged.
    for (const char* name : kGameInfoMethods)
        EXPECT_EQ(luaType(std::string("gameInfo.") + name), "function") << name;
    for (const char* name : kDataStoreMethods)
        EXPECT_EQ(luaType(std::string("lua_Info.") + name), "function") << name;
    // The engine's bindings come with them.
    for (const char* name : {"Screen", "GUI", "Sound", "messageManager"})
        EXPECT_EQ(luaType(name), "userdata") << name;
    EXPECT_EQ(luaType("GameInfo"), "userdata") << "the class, without a constructor for scripts";
}

TEST_F(ScriptInterface, FreshOptionsAndTheProgressMethodsFromLua)
{
    // The volumes are read before any player is added, so they are the options of a fresh game.
    // The player must exist before the hint and the garden progress, which come after.
    Core::DoString("si_env = gameInfo:getEnvVolume()\n"
                   "si_music = gameInfo:getMusicVolume() + gameInfo:getSoundVolume()\n"
                   "gameInfo:AddNewPlayer('Ann')\n"
                   "si_relax = gameInfo:isRelaxMode() or gameInfo:isCustomCursor()\n"
                   "gameInfo:ShowHint('h')\n"
                   "si_hint = gameInfo:HintWasShowed('h')\n"
                   "gameInfo:SetGardenProgress('1100')\n"
                   "si_bought = gameInfo:GetNumberOfPurchase()\n"
                   "si_iter = gameInfo:getGardenIter()\n"
                   "si_cost = gameInfo:GetCostLevel('none')\n");
    EXPECT_EQ(LuaGlobal<int>("si_env"), 75);
    // Neither volume is set here; the sum lets one check cover both.
    EXPECT_EQ(LuaGlobal<int>("si_music"), 0);
    EXPECT_FALSE(LuaGlobal<bool>("si_relax"));
    EXPECT_TRUE(LuaGlobal<bool>("si_hint"));
    // The progress '1100' has two digits set, hence two purchases.
    EXPECT_EQ(LuaGlobal<int>("si_bought"), 2);
    EXPECT_EQ(LuaGlobal<int>("si_iter"), 1);
    // An unknown name costs 0.
    EXPECT_EQ(LuaGlobal<int>("si_cost"), 0);
}

TEST_F(ScriptInterface, LuaInfoStaysWithTheStartUpPlayer)
{
    info.AddNewPlayer("Ann");
    info.AddNewPlayer("Bob");
    // Bob was added last and is the active player, so Ann has to be chosen again before the
    // registration below.
    info.setActivePlayer("Ann");
    // Ties lua_Info to the store of the player active at this moment. The later switch to Bob
    // changes gameInfo's player but not this tie, so the 5 lands with Ann.
    SetGameScriptGlobals(Core::MainLuaState); // the registration, with Ann active

    Core::DoString("gameInfo:setActivePlayer('Bob')\nlua_Info:setInt('seen', 5)");
    EXPECT_EQ(info.players.at("Ann")->luaStore.getInt("seen", 0), 5);
    EXPECT_FALSE(info.players.at("Bob")->luaStore.has("seen"));

    // Its player deleted, the store is still the one scripts reach, whole.
    Core::DoString("gameInfo:DeletePlayer('Ann')\nlua_Info:setInt('seen', lua_Info:getInt('seen', 0) + 1)\n"
                   "si_seen = lua_Info:getInt('seen', 0)");
    // The player is gone from the list, yet the store must live on for as long as lua_Info refers
    // to it. The 6 is the old 5 plus one, so the store was kept with its content and can still be
    // written.
    EXPECT_FALSE(info.isPlayerExist("Ann"));
    EXPECT_EQ(LuaGlobal<int>("si_seen"), 6);
}

TEST_F(ScriptInterface, WithoutAPlayerLuaInfoIsAStoreOfItsOwn)
{
    // No player has been added yet, so there is no player's store to hand out and lua_Info gets a
    // separate one.
    SetGameScriptGlobals(Core::MainLuaState);
    Core::DoString("lua_Info:setString('k', 'v')\nsi_k = lua_Info:getString('k', '')");
    EXPECT_EQ(LuaGlobal<std::string>("si_k"), "v");
    info.AddNewPlayer("Ann");
    // The first player starts with an empty store of its own; what scripts wrote earlier is not
    // moved into it.
    EXPECT_FALSE(info.activePlayer->luaStore.has("k"));
}

// Texts that show a player's value follow the active player, both ways.
TEST_F(ScriptInterface, SwitchingThePlayerRefreshesTheTextsShowingItsValues)
{
    info.AddNewPlayer("Ann");
    info.setLocalInt("Cash", 10);
    info.AddNewPlayer("Bob");
    info.setLocalInt("Cash", 20);
    // The part between the hash signs stands for the active player's value. The text is built once
    // and never touched again, so each later change must come from switching the player.
    TText cash("Cash #local:Cash#", "", nullptr);
    // Adding a player makes it active, so the 20 went to Bob and Ann keeps her 10.
    EXPECT_EQ(cash.getText(), "Cash 20");

    Core::DoString("gameInfo:setActivePlayer('Ann')");
    EXPECT_EQ(cash.getText(), "Cash 10");
    Core::DoString("gameInfo:setActivePlayer('Bob')");
    EXPECT_EQ(cash.getText(), "Cash 20");
}

} // namespace
