#pragma once
// The game's one state object: options and tuning values kept as global
// variables, the players with their stores and progress, the active player,
// run flags, play time and advertising links. It is saved to and loaded from
// "GameInfo.xml" in the user data folder.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <luabind/object.hpp>

#include "Core/IGameInfo.h"
#include "App/MyDataStore.h"
#include "App/RandomSequence.h"
#include "math/IPoint.h"

class TiXmlElement;

class GameInfo : public IGameInfo
{
public:
    // One player's record; what the progress fields mean belongs to the
    // progress rules, not to this class.
    struct PlayerInfo
    {
        MyDataStore store;
        MyDataStore luaStore; // written to the file, never read back
        float totalTime = 0.0f;
        std::set<std::string> shownHints;
        std::set<std::string> shownHistories;
        std::set<std::string> shownGames;
        std::map<std::string, int> levelCosts;
        std::vector<int> iterLevels;
        std::deque<std::string> recentLevels; // at most five, not saved
        std::map<std::string, std::string> farmerScenes;
        std::map<std::string, std::string> tomScenes;
        std::map<std::string, std::vector<IPoint>> purchaseProgress; // x = progress, y = number
        float advTimer = 0.0f;
        float rewTimer = 0.0f;
    };
    using PlayerPtr = std::shared_ptr<PlayerInfo>;

    GameInfo();

    // "local:" texts are strings of the active player's store.
    std::string GetLocalText(const std::string& name, const std::string& def) override;
    void SetLocalText(const std::string& name, const std::string& value) override;

    // ---- global values (absent: false, 0, 0.0)
    bool getBool(const std::string& name) const { return getGlobalBool(name, false); }
    void setBool(const std::string& name, bool value) { setGlobalBool(name, value); }
    int getInt(const std::string& name) const { return getGlobalInt(name, 0); }
    void setInt(const std::string& name, int value) { setGlobalInt(name, value); }
    float getFloat(const std::string& name) const { return getGlobalFloat(name, 0.0f); }
    std::string GetString(const std::string& name) const { return getGlobalString(name, std::string()); }
    void SetGlobalString(const std::string& name, const std::string& value) { setGlobalString(name, value); }

    // ---- the active player's store; without an active player the readers
    // give the default and the setters do nothing.
    int getLocalInt(const std::string& name, int def) const;
    bool getLocalBool(const std::string& name, bool def) const;
    std::string getLocalString(const std::string& name, const std::string& def) const;
    float getLocalFloat(const std::string& name, float def) const;
    void setLocalInt(const std::string& name, int value);
    void setLocalBool(const std::string& name, bool value);
    void setLocalString(const std::string& name, const std::string& value);
    void setLocalFloat(const std::string& name, float value);

    // ---- players
    bool AddNewPlayer(const std::string& name);
    // Deleting the active player makes the first remaining one active.
    void DeletePlayer(const std::string& name);
    // Refused (nothing changes) when newName belongs to another player.
    void RenamePlayer(const std::string& newName, const std::string& oldName);
    // An unknown name is ignored.
    void setActivePlayer(const std::string& name);
    bool NoPlayers() const { return players.empty(); }
    bool isPlayerExist(const std::string& name) const { return players.count(name) != 0; }
    int getNumberOfPlayers() const { return static_cast<int>(players.size()); }
    // "" for an index outside the players.
    std::string getPlayerName(int index) const;
    std::string getName() const { return activeName; }
    void ContinueSavedGame();
    int NextUniqueId();
    void FindActivePlayer();

    // ---- options and flags
    void setMusicVolume(int v) { setGlobalInt("MusicVolume", v); }
    void setSoundVolume(int v) { setGlobalInt("SoundVolume", v); }
    void setEnvVolume(int v) { setGlobalInt("SoundEnvironment", v); }
    int getMusicVolume() const { return getGlobalInt("MusicVolume", 0); }
    int getSoundVolume() const { return getGlobalInt("SoundVolume", 0); }
    int getEnvVolume() const { return getGlobalInt("SoundEnvironment", 75); }
    void setHintsEnabled(bool on) { setLocalBool("HintsEnabled", on); }
    bool isHintsEnabled() const { return getLocalBool("HintsEnabled", false); }
    void setFullScreen(bool on);
    bool isFullScreen() const { return getGlobalBool("FullScreen", false); }
    // The player's option; chosen while there is no player, it is kept for
    // the next player to become active.
    void setCustomCursor(bool on);
    bool isCustomCursor() const;
    void setRelaxMode(bool on) { setLocalBool("RelaxMode", on); }
    bool isRelaxMode() const { return getLocalBool("RelaxMode", false); }
    bool enableScreenSaver() const { return getGlobalBool("enableScreenSaver", false); }
    // Installs or removes the system screensaver, then stores the option.
    void setEnableSS(bool on);
    // Makes the game's screensaver launcher the system's screensaver (only
    // when the launcher exists; the reason is logged otherwise), or switches
    // the system's screensaver off. Nothing is reported to the caller.
    void InstallScreenSaver(bool enable);
    bool muteSS() const { return getGlobalBool("muteScreenSaver", false); }
    void setMuteSS(bool on) { setGlobalBool("muteScreenSaver", on); }
    bool isRainInScreenSaver() const { return getGlobalBool("enableRainInScreenSaver", false); }
    void setRainSS(bool on) { setGlobalBool("enableRainInScreenSaver", on); }
    int getMusicVolumeInScreenSaver() const { return getGlobalInt("ScreenSaverMusicVolume", 0); }
    void setMusicVolumeInScreenSaver(int v) { setGlobalInt("ScreenSaverMusicVolume", v); }
    int getSoundVolumeInScreenSaver() const { return getGlobalInt("ScreenSaverSoundVolume", 0); }
    void setSoundVolumeInScreenSaver(int v) { setGlobalInt("ScreenSaverSoundVolume", v); }
    int getEnvVolumeInScreenSaver() const { return getGlobalInt("ScreenSaverEnvVolume", 0); }
    void setEnvVolumeInScreenSaver(int v) { setGlobalInt("ScreenSaverEnvVolume", v); }
    int getRainStrenghtSS() const { return getGlobalInt("ScreenSaverRainStrenght", 0); }
    void setRainStrenghtSS(int v) { setGlobalInt("ScreenSaverRainStrenght", v); }
    bool IsScreenSaver() const { return screenSaverMode; }
    void SetScreenSaverMode(bool on) { screenSaverMode = on; }
    bool IsLoadScreenAlbumMode() const { return loadScreenAlbumMode; }
    void SetLoadScreenAlbumMode(bool on) { loadScreenAlbumMode = on; }
    bool PremiumMode() const { return premium; }
    void SetPremium(bool on) { premium = on; }
    bool ShowMoreGames() const { return showMoreGames; }
    void SetShowMoreGames(bool on) { showMoreGames = on; }
    void ToggleSoundsScreen() { toggleGlobal("NeedDrawActiveSound"); }
    void ShowDebagScreen() { toggleGlobal("NeedDrawDebag"); }
    void SetLevelSystem() { toggleGlobal("OldLevelSystem"); }
    void ChangeResolution();
    float getGameTime() const { return playTime / 60.0f; }
    std::string GetMode() const { return mode; }
    void SetModeFromCommandLine(const std::string& commandLine);
    void StartGardenMusic() {}
    void SetTextSpeed(float speed) { textSpeed = speed; }
    float GetTextSpeed() const { return textSpeed; }
    std::string GetDogName() const { return getLocalString("DogName", "Bobik"); }
    void SetDogName(const std::string& name) { setLocalString("DogName", name); }

    // ---- advertising links
    void LoadLinks();
    std::string GetLink(const std::string& name) const;
    void OpenLink(const std::string& name);

    // ---- hidden-object parameters from the script "GetISpyParameters"
    void UpdateISpyParameters();
    luabind::object GetISpyParameters() const { return iSpyParameters; }

    // Nothing while the loading screen is on top; otherwise the play time
    // grows and, with "need_free_coin", the advert timers run.
    void UpdatePlayTime(float seconds);

    // ---- the active player's progress; without an active player the
    // readers give their defaults and the writers do nothing.
    void ShowHint(const std::string& name);
    void HintClear(const std::string& name);
    bool HintWasShowed(const std::string& name) const;
    bool GameShowed(const std::string& name) const;
    void AddShowedGame(const std::string& name);
    void ClearShowedHints();
    bool HistoryWasShow(const std::string& name) const;
    bool HistoryWasNotShow(const std::string& name) const { return !HistoryWasShow(name); }
    void SetShowHistory(const std::string& name);
    void KillSomeHistory(const std::string& name);
    void ClearShowedHistories();

    std::string GetGardenProgress() const;
    void SetGardenProgress(const std::string& progress) { setLocalString("GardenProgress", progress); }
    int GetNumberOfPurchase() const;
    // 1 to 5 (6 in the collector's edition) from the purchases bought; a
    // new iteration zeroes "LevelNumber" and tells the hidden-object field.
    int getGardenIter();
    // The list grows when the iteration lies beyond it.
    void SetIterLevels(int count);
    std::vector<int> GetIterLevels() const;
    // 120, the default of the saved file, for an iteration without an entry.
    int GetGardenLoadTime();
    void IncGardenLoadTime(int index);

    std::vector<IPoint> GetPurchaseProgress(const std::string& name) const;
    void SetPurchaseProgress(const std::string& name, const std::vector<IPoint>& progress);
    void ClearPurchaseProgress();
    void ResetGardenPurchases();

    int GetCostLevel(const std::string& id) const;
    void SetLevelCost(const std::string& id, int cost);
    // "" while no level was ever recorded.
    std::string ChooseLevel();

    void AddSceneInfo(const std::string& scene, const std::string& group, const std::string& person);
    void DeleteSceneInfo(const std::string& scene);
    void DeleteSceneGroup(const std::string& group);
    std::string GetRandomScene(const std::string& group, const std::string& person);

    // Every value of [low, high] once per cycle, a new cycle never starting
    // with the value that ended the last one.
    int getRandom(const std::string& name, int low, int high);

    void UpdateAdvertTimers(float seconds);
    float GetRewardTimer() const;
    // Repairs a progress text against the global "progress_for_check".
    std::string CheckProgress(std::string progress, bool againstCheck);

    void StoreLocalTime();
    std::string GetUniqueName() const { return getLocalString("uniqueName", "UN-0"); }
    int GetGardenLevelGap() const;
    int GetPrevGardenLevel() const;
    void AddTotalTime(float seconds);
    float GetTotalTime() const;

    // The store scripts reach as "lua_Info": the second store of the player
    // active now. The record is held from here on, so the store outlives a
    // later deletion of its player.
    MyDataStore& HoldLuaInfoStore();

    // ---- "GameInfo.xml" in the user data folder. Save goes through a
    // temporary file, so an interrupted save leaves the old file whole; a
    // failed save is logged, and the player told once that progress cannot
    // be saved. A file there that cannot be read is kept aside by
    // LoadFromFile before any save may replace it (and never replaced when
    // no copy could be made).
    void Save();
    void LoadFromFile();
    void LoadGardenTimes();
    static std::string SaveFilePath();
    // Tells the player at once when no save could be written now (a folder
    // that is read-only or full); true when one could. Nothing in
    // screensaver mode, which never saves.
    bool CheckSaveFolder();
    // Removes the temporary files that saves killed before their end left
    // beside "GameInfo.xml" (the start-up reads the save, so it runs then).
    static void RemoveStaleSaveFiles();

    // ---- state, in the order of its description
    std::string mode;
    float playTime = 0.0f;
    int version = 0;
    std::string activeName;
    std::map<std::string, PlayerPtr> players;
    bool screenSaverMode = false;
    bool loadScreenAlbumMode = false;
    bool premium = false;
    bool showMoreGames = false;
    std::map<std::string, std::string> links;
    std::vector<int> gardenLoadExpected;
    std::vector<int> gardenLoadMeasured;
    float textSpeed = 1.0f;
    luabind::object iSpyParameters;
    PlayerPtr activePlayer;
    std::map<std::string, RandomSequence> randomSequences; // for one run, never saved
    PlayerPtr luaInfoPlayer;

private:
    // The log's line and, once, the player's word on a save that fails.
    void reportSaveFailure(const std::string& path, int error);
    bool saveFailureTold = false;
    // The custom cursor chosen with no active player, until one is.
    std::optional<bool> pendingCustomCursor;

    void toggleGlobal(const std::string& name) { setGlobalBool(name, !getGlobalBool(name, false)); }
    std::size_t iterationCount() const { return premium ? 6 : 5; }
    void writePlayer(TiXmlElement* parent, const std::string& name, const PlayerInfo& player) const;
    PlayerPtr readPlayer(const TiXmlElement* element) const;
};

// The program's one game state.
extern GameInfo* gameInfo;
