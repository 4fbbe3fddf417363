// The active player's progress kept by the game state: shown hints, games
// and stories, garden and purchase progress, level counts, scene groups,
// advert timers, and the program's named random sequences.
#include "App/GameInfo.h"

#include <algorithm>
#include <ctime>

#include "App/LayerWidgets.h"
#include "App/ReportAssertion.h"
#include "Core/GUIManager.h"
#include "Core/Message.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Hall/Hall.h"
#include "Platform/Time.h"
#include "math/Random.h"

namespace {

const char* const kSourceFile = ".\\src\\GameInfo";
const char* const kFarmer = "Radur";
const char* const kTom = "Tom";

// The advert moves on after this much play, then again after twice as much;
// each step opens a reward count-down of its own.
constexpr float kFirstAdvertSeconds = 2400.0f;
constexpr float kSecondAdvertSeconds = 4800.0f;
constexpr float kRewardSeconds = 1200.0f;

constexpr std::size_t kRecentLevels = 5;
constexpr int kDefaultGardenLoadSteps = 120;

// Appends to out without clearing it, so GetRandomScene can gather the farmer's and Tom's scenes
// in one list. An empty group takes every scene.
void collectScenes(const std::map<std::string, std::string>& scenes, const std::string& group,
                   std::vector<std::string>& out)
{
    for (const auto& [scene, sceneGroup] : scenes)
        if (group.empty() || group == sceneGroup)
            out.push_back(scene);
}

// Matches the group exactly: an empty group removes just the scenes filed under an empty one,
// unlike in collectScenes, where it stands for all. The loop goes on from the iterator that erase
// returns, since the erased one is no longer valid.
void eraseGroup(std::map<std::string, std::string>& scenes, const std::string& group)
{
    for (auto it = scenes.begin(); it != scenes.end();)
        it = (it->second == group) ? scenes.erase(it) : std::next(it);
}

} // namespace

// ---- shown hints, games and stories

void GameInfo::ShowHint(const std::string& name)
{
    if (activePlayer)
        activePlayer->shownHints.insert(name);
}

void GameInfo::HintClear(const std::string& name)
{
    if (activePlayer)
        activePlayer->shownHints.erase(name);
}

bool GameInfo::HintWasShowed(const std::string& name) const
{
    return activePlayer && activePlayer->shownHints.count(name) != 0;
}

bool GameInfo::GameShowed(const std::string& name) const
{
    return activePlayer && activePlayer->shownGames.count(name) != 0;
}

void GameInfo::AddShowedGame(const std::string& name)
{
    if (activePlayer)
        activePlayer->shownGames.insert(name);
}

void GameInfo::ClearShowedHints()
{
    if (activePlayer)
        activePlayer->shownHints.clear();
}

bool GameInfo::HistoryWasShow(const std::string& name) const
{
    return activePlayer && activePlayer->shownHistories.count(name) != 0;
}

void GameInfo::SetShowHistory(const std::string& name)
{
    if (!activePlayer)
        return;
    activePlayer->shownHistories.insert(name);
    // The old last name has to move down before it is overwritten. After showing "a" and then "b",
    // LastHistory is "b" and LastLastHistory is "a".
    setLocalString("LastLastHistory", getLocalString("LastHistory", ""));
    setLocalString("LastHistory", name);
}

void GameInfo::KillSomeHistory(const std::string& name)
{
    // Undoes the last SetShowHistory of that name.
    if (!activePlayer || activePlayer->shownHistories.erase(name) == 0)
        return;
    // One step back is all there is: LastLastHistory stays as it was. A name that was not in the
    // set has already returned above and changes neither string.
    setLocalString("LastHistory", getLocalString("LastLastHistory", ""));
}

void GameInfo::ClearShowedHistories()
{
    if (activePlayer)
        activePlayer->shownHistories.clear();
}

// ---- garden progress and iterations

std::string GameInfo::GetGardenProgress() const
{
    return getLocalString("GardenProgress", std::string(premium ? 24 : 20, '0'));
}

int GameInfo::GetNumberOfPurchase() const
{
    // Any character other than '0' counts once, whatever its digit: "0130" gives 2.
    const std::string progress = GetGardenProgress();
    return static_cast<int>(std::count_if(progress.begin(), progress.end(), [](char c) { return c != '0'; }));
}

// More than a getter: when the purchases have moved the player to another iteration, it stores the
// new one, restarts the level number and tells the field. SetIterLevels and GetGardenLoadTime call
// it, so they can set this off too.
int GameInfo::getGardenIter()
{
    // The stored iteration is compared with the one worked out from the purchases: 3 of them give
    // 3 / 4 + 1 = 1, 4 give 2, and 7 still give 2.
    const int current = getLocalInt("CurrentIter", 1);
    // Four purchases to an iteration, up to the edition's last one.
    const int iteration = std::min(GetNumberOfPurchase() / 4 + 1, static_cast<int>(iterationCount()));
    if (iteration == current)
        return iteration;
    // Both values are stored before the message goes out, so that its receiver finds the new
    // iteration and not the old one.
    setLocalInt("CurrentIter", iteration);
    setLocalInt("LevelNumber", 0);
    if (Core::guiManager.hasLayer("ISpyField"))
        SendToLayerWidget("ISpyField", "ISpyField", Message("UpdateIterLevels"));
    return iteration;
}

void GameInfo::SetIterLevels(int count)
{
    if (!activePlayer)
        return;
    const std::size_t index = static_cast<std::size_t>(getGardenIter() - 1);
    std::vector<int>& levels = activePlayer->iterLevels;
    // A record read from a short list still keeps the count of every iteration.
    if (levels.size() <= index)
        levels.resize(index + 1, 0);
    levels[index] = count;
}

std::vector<int> GameInfo::GetIterLevels() const
{
    return activePlayer ? activePlayer->iterLevels : std::vector<int>();
}

int GameInfo::GetGardenLoadTime()
{
    const std::size_t index = static_cast<std::size_t>(getGardenIter() - 1);
    return index < gardenLoadExpected.size() ? gardenLoadExpected[index] : kDefaultGardenLoadSteps;
}

void GameInfo::IncGardenLoadTime(int index)
{
    if (index < 0)
        return;
    // Grows the list with zeros up to the index: index 3 on an empty list leaves 0, 0, 0, 1.
    if (gardenLoadMeasured.size() <= static_cast<std::size_t>(index))
        gardenLoadMeasured.resize(static_cast<std::size_t>(index) + 1, 0);
    ++gardenLoadMeasured[static_cast<std::size_t>(index)];
}

// ---- purchase progress

std::vector<IPoint> GameInfo::GetPurchaseProgress(const std::string& name) const
{
    // A stored record wins, even an empty one. The parts built below are handed out but not
    // stored, so asking does not make a record.
    if (activePlayer) {
        auto it = activePlayer->purchaseProgress.find(name);
        if (it != activePlayer->purchaseProgress.end())
            return it->second;
    }
    // Not bought yet: one part per object of the purchase, none begun.
    const int parts = (name == "WallDecor") ? 7 : (name == "Lantern") ? 4 : 1;
    std::vector<IPoint> progress;
    for (int i = 0; i < parts; ++i)
        progress.push_back(IPoint(0, i));
    return progress;
}

void GameInfo::SetPurchaseProgress(const std::string& name, const std::vector<IPoint>& progress)
{
    if (!activePlayer)
        return;
    // A hive without its first part is not there yet: nothing to keep.
    if (name == "Hive" && !progress.empty() && progress.front().x == 0)
        return;
    // Replaces the whole list. The early return above leaves an older Hive record in place, and
    // tests for an empty list first because front() needs an element.
    activePlayer->purchaseProgress[name] = progress;
}

void GameInfo::ClearPurchaseProgress()
{
    if (activePlayer)
        activePlayer->purchaseProgress.clear();
}

void GameInfo::ResetGardenPurchases()
{
    // The record is emptied before the hall and the scripts are told, so neither can read the old
    // purchases back from it. Both are told even when no player is active.
    ClearPurchaseProgress();
    SendToLayerWidget("Hall", "Hall", Message("DestroyGarden"));
    ScriptCall("ClearAllParam");
}

// ---- level counts

int GameInfo::GetCostLevel(const std::string& id) const
{
    if (!activePlayer)
        return 0;
    auto it = activePlayer->levelCosts.find(id);
    return it == activePlayer->levelCosts.end() ? 0 : it->second;
}

// For a known level -1 alone has an effect, adding one; any other cost is ignored. A new level
// starts at 0 for cost 0 and at 1 for everything else. So 0, -1, 5 in turn for one id leave 0, 1,
// 1. Each call also files the id as recent, whether or not the count changed.
void GameInfo::SetLevelCost(const std::string& id, int cost)
{
    if (!activePlayer)
        return;
    std::map<std::string, int>& costs = activePlayer->levelCosts;
    auto it = costs.find(id);
    if (it != costs.end()) {
        if (cost == -1)
            ++it->second;
    } else {
        costs[id] = (cost == 0) ? 0 : 1;
    }
    std::deque<std::string>& recent = activePlayer->recentLevels;
    if (recent.size() >= kRecentLevels)
        recent.pop_front();
    recent.push_back(id);
}

std::string GameInfo::ChooseLevel()
{
    if (!activePlayer || activePlayer->levelCosts.empty())
        return std::string();
    const PlayerInfo& player = *activePlayer;
    // Each level weighs 0.9 for every time it was played, so the less played
    // come up more often; the levels played last stay out while others exist.
    std::vector<std::pair<std::string, float>> running;
    float total = 0.0f;
    auto record = [&](bool skipRecent) {
        for (const auto& [id, count] : player.levelCosts) {
            if (skipRecent && std::find(player.recentLevels.begin(), player.recentLevels.end(), id) !=
                                  player.recentLevels.end())
                continue;
            float weight = 1.0f;
            for (int i = 0; i < count; ++i)
                weight *= 0.9f;
            total += weight;
            running.emplace_back(id, total);
        }
    };
    record(true);
    // Empty means that every level was recent and skipped. The total is then still 0, so the
    // second pass starts from nothing.
    if (running.empty())
        record(false);
    // With counts 0 and 2 the weights are 1 and 0.81 and the running totals 1 and 1.81: r = 0.6
    // takes the first level, r = 1.4 the second.
    const float r = RandomFloatBelow(total);
    for (const auto& [id, upTo] : running)
        if (upTo >= r)
            return id;
    // Reached if no total is as large as r. There is a first entry, because levelCosts was not
    // empty.
    return running.front().first;
}

// ---- scene groups of the farmer and Tom

void GameInfo::AddSceneInfo(const std::string& scene, const std::string& group, const std::string& person)
{
    if (!activePlayer)
        return;
    // emplace keeps the group a scene already has for this person; to move it to another group,
    // delete it first.
    if (person == kFarmer)
        activePlayer->farmerScenes.emplace(scene, group);
    else if (person == kTom)
        activePlayer->tomScenes.emplace(scene, group);
    else
        ReportAssertion("try to add scene: " + scene + " to pers: " + person, kAssertionFailed, kSourceFile, 1310);
}

void GameInfo::DeleteSceneInfo(const std::string& scene)
{
    if (!activePlayer)
        return;
    activePlayer->farmerScenes.erase(scene);
    activePlayer->tomScenes.erase(scene);
}

void GameInfo::DeleteSceneGroup(const std::string& group)
{
    if (!activePlayer)
        return;
    eraseGroup(activePlayer->farmerScenes, group);
    eraseGroup(activePlayer->tomScenes, group);
}

std::string GameInfo::GetRandomScene(const std::string& group, const std::string& person)
{
    // An empty person draws from both maps, so a scene that both hold is listed twice. An unknown
    // person is reported and gets an empty string, as does a group without scenes.
    std::vector<std::string> scenes;
    if (person != kFarmer && person != kTom && !person.empty()) {
        ReportAssertion("try to get scene from group: " + group + " to pers: " + person, kAssertionFailed,
                        kSourceFile, 1424);
    } else if (activePlayer) {
        if (person != kTom)
            collectScenes(activePlayer->farmerScenes, group, scenes);
        if (person != kFarmer)
            collectScenes(activePlayer->tomScenes, group, scenes);
    }
    if (scenes.empty())
        return std::string();
    return scenes[static_cast<std::size_t>(RandomBetween(0, static_cast<int>(scenes.size())))];
}

// ---- random sequences

int GameInfo::getRandom(const std::string& name, int low, int high)
{
    // A sequence is made at the first call for its name, filled with that call's range, and kept
    // for later calls; Next gets the range of the present call each time.
    auto it = randomSequences.find(name);
    if (it == randomSequences.end()) {
        RandomSequence sequence;
        sequence.Refill(low, high, -1);
        it = randomSequences.emplace(name, std::move(sequence)).first;
    }
    return it->second.Next(low, high);
}

// ---- adverts

void GameInfo::UpdatePlayTime(float seconds)
{
    // Time spent on the loading screen is no play.
    if (Core::screen.getMainLayerName() == "LoadScreen")
        return;
    playTime += seconds;
    if (getGlobalBool("need_free_coin", false))
        UpdateAdvertTimers(seconds);
}

void GameInfo::UpdateAdvertTimers(float seconds)
{
    if (!activePlayer)
        return;
    PlayerInfo& player = *activePlayer;
    // The play time moves "Advert" from 0 to 1 and from 3 to 4, and the
    // reward count-downs from 2 to 3 and from 5 to 6; the advert banner and
    // the hall move it out of 1 and 4.
    const int state = getLocalInt("Advert", 0);
    if (state >= 6)
        return;
    // advTimer stands still in 1 and 2 and is not reset between the steps here, so the second
    // limit counts from the very start: after the first step at 2400 seconds, about 2400 more have
    // to be played.
    if (state != 1 && state != 2)
        player.advTimer += seconds;
    switch (state) {
    case 0:
        if (player.advTimer > kFirstAdvertSeconds) {
            setLocalInt("Advert", 1);
            player.rewTimer = kRewardSeconds;
        }
        break;
    // Both count-downs share this branch: state + 1 makes 3 of 2 and 6 of 5.
    case 2:
    case 5:
        player.rewTimer -= seconds;
        if (player.rewTimer <= 0.0f) {
            setLocalInt("Advert", state + 1);
            if (hallInstance)
                hallInstance->AcceptMessage(Message("HideRewardTimer"));
        }
        break;
    case 3:
        // While the advert widget is up the step waits, but advTimer runs on, so the first update
        // after it closes can take the step.
        if (player.advTimer > kSecondAdvertSeconds && !Core::screen.isLayerOnScreen("AdvertWidget")) {
            setLocalInt("Advert", 4);
            player.rewTimer = kRewardSeconds;
        }
        break;
    default:
        break;
    }
}

float GameInfo::GetRewardTimer() const { return activePlayer ? activePlayer->rewTimer : 0.0f; }

// ---- repairs and small values

std::string GameInfo::CheckProgress(std::string progress, bool againstCheck)
{
    // Without the check text nothing is altered, not even digits above '3'. With againstCheck each
    // digit is lowered to the check's where that is smaller: "0312" held to "0211" gives "0211".
    // Otherwise the check's content does not matter and '3' is the ceiling: "0412" gives "0312".
    if (!hasGlobal("progress_for_check"))
        return progress;
    const std::string check = getGlobalString("progress_for_check", "");
    for (std::size_t i = 0; i < progress.size(); ++i) {
        const std::string warning = "Check progress warning. Pepairing number " + Core::IntToString(static_cast<int>(i));
        if (againstCheck) {
            // Positions the check text does not reach have nothing to be held to.
            if (i < check.size() && check[i] < progress[i]) {
                progress[i] = check[i];
                ReportAssertion(warning, kAssertionFailed, kSourceFile, 36);
            }
        } else if (progress[i] > '3') {
            progress[i] = '3';
            ReportAssertion(warning, kAssertionFailed, kSourceFile, 43);
        }
    }
    return progress;
}

void GameInfo::StoreLocalTime()
{
    const std::tm now = Platform::LocalTime();
    // tm_mon counts from 0, so January is stored as 1.
    setLocalInt("Month", now.tm_mon + 1);
    setLocalInt("Day", now.tm_mday);
    setLocalInt("Hour", now.tm_hour);
    setLocalInt("Minute", now.tm_min);
}

int GameInfo::GetGardenLevelGap() const
{
    return getLocalInt("GardenLevelNumber", 0) - getLocalInt("PlantBuyLevelNumber", 0);
}

// Held at 0, so a level number of 0, or none stored, does not give -1.
int GameInfo::GetPrevGardenLevel() const { return std::max(getLocalInt("GardenLevelNumber", 0) - 1, 0); }

void GameInfo::AddTotalTime(float seconds)
{
    if (activePlayer)
        activePlayer->totalTime += seconds;
}

float GameInfo::GetTotalTime() const { return activePlayer ? activePlayer->totalTime : 0.0f; }

MyDataStore& GameInfo::HoldLuaInfoStore()
{
    // The game state shares ownership of the record, so the returned reference outlives a change
    // of the active player. It is sure to hold until the next call, which may release the record.
    // With no player a fresh record is used, and what scripts write there reaches no player.
    luaInfoPlayer = activePlayer ? activePlayer : std::make_shared<PlayerInfo>();
    return luaInfoPlayer->luaStore;
}
