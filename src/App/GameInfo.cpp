/*
 * Holds the players and the global values of the game, and saves and loads them as one XML file.
 * The local getters and setters work on activePlayer, a shared pointer to the record that
 * activeName names in `players`; FindActivePlayer renews it after the name changes. Save builds
 * the whole document in memory, with writePlayer for the players, and then replaces the file in
 * one step; LoadFromFile goes the other way through readPlayer. A file that fails to load is
 * handed to DamagedFile, which Save asks before it writes.
 */
#include "App/GameInfo.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "App/DamagedFile.h"
#include "App/DesktopOpen.h"
#include "App/UserSaveFile.h"
#include "Core/Application.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/Window.h"
#include "Core/XmlDocument.h"
#include "Core/XmlParse.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Platform/Shell.h"
#include "Render/FileAccess.h"
#include "Core/ScriptCall.h"
#include "App/LayerWidgets.h"
#include "App/UserDataPath.h"
#include "Hall/Hall.h"
#include "People/HallPurchaseIndex.h"
#include "Core/Message.h"

namespace {

// Constructed before main starts, so its constructor must not rely on objects that other sources
// set up.
GameInfo theGameInfo;

const char* const kNewPlayerName = "~NewPlayer";
const char* const kSaveFileName = "GameInfo.xml";
const char* const kLinksFile = "screenbranding\\advertisement\\mvg_links.xml";

// Six decimals: 1.5 becomes "1.500000". The largest float takes 39 digits before the point, 47
// characters with sign and decimals, so the buffer is long enough.
std::string fixedText(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}

// Null stands for a missing element as well as a missing attribute, so callers can pass the result
// of FirstChildElement straight in.
const char* attr(const TiXmlElement* element, const char* name)
{
    return element ? element->Attribute(name) : nullptr;
}

int intAttr(const TiXmlElement* element, const char* name) { return Core::StrToInt(attr(element, name)); }

// Reads a section's children from its first element of the expected name
// through every following sibling, whatever their names.
template <class Visit>
void readSection(const TiXmlElement* player, const char* section, const char* firstChild, Visit visit)
{
    const TiXmlElement* parent = player->FirstChildElement(section);
    if (!parent)
        return;
    for (const TiXmlElement* e = parent->FirstChildElement(firstChild); e; e = e->NextSiblingElement())
        visit(e);
}

void addNamed(TiXmlElement* parent, const char* section, const char* child, const std::set<std::string>& names)
{
    // InsertEndChild stores a copy, so an element has to be complete before it is inserted; later
    // changes to `e` would not reach the document. An empty set still writes its empty section.
    TiXmlElement list(section);
    for (const std::string& name : names) {
        TiXmlElement e(child);
        e.SetAttribute("name", name);
        list.InsertEndChild(e);
    }
    parent->InsertEndChild(list);
}

// The map's key becomes "scene" and its value "group", the attributes readPlayer looks for.
void addScenes(TiXmlElement* parent, const char* section, const std::map<std::string, std::string>& scenes)
{
    TiXmlElement list(section);
    for (const auto& [scene, group] : scenes) {
        TiXmlElement e("SceneInfo");
        e.SetAttribute("scene", scene);
        e.SetAttribute("group", group);
        list.InsertEndChild(e);
    }
    parent->InsertEndChild(list);
}

} // namespace

// Set to a fixed address, so it is not null even for code that runs before main.
GameInfo* gameInfo = &theGameInfo;

GameInfo::GameInfo() { setGlobalBool("NeedDrawDebag", false); }

std::string GameInfo::GetLocalText(const std::string& name, const std::string& def)
{
    return getLocalString(name, def);
}

void GameInfo::SetLocalText(const std::string& name, const std::string& value) { setLocalString(name, value); }

int GameInfo::getLocalInt(const std::string& name, int def) const
{
    // Without an active player the caller gets its own default back.
    return activePlayer ? activePlayer->store.getInt(name, def) : def;
}

bool GameInfo::getLocalBool(const std::string& name, bool def) const
{
    return activePlayer ? activePlayer->store.getBool(name, def) : def;
}

std::string GameInfo::getLocalString(const std::string& name, const std::string& def) const
{
    return activePlayer ? activePlayer->store.getString(name, def) : def;
}

float GameInfo::getLocalFloat(const std::string& name, float def) const
{
    return activePlayer ? activePlayer->store.getFloat(name, def) : def;
}

void GameInfo::setLocalInt(const std::string& name, int value)
{
    // Without an active player the value is dropped silently. A setting that must outlive that
    // time needs a place of its own, as pendingCustomCursor is for the cursor.
    if (activePlayer)
        activePlayer->store.setInt(name, value);
}

void GameInfo::setLocalBool(const std::string& name, bool value)
{
    if (activePlayer)
        activePlayer->store.setBool(name, value);
}

void GameInfo::setLocalString(const std::string& name, const std::string& value)
{
    if (activePlayer)
        activePlayer->store.setString(name, value);
}

void GameInfo::setLocalFloat(const std::string& name, float value)
{
    if (activePlayer)
        activePlayer->store.setFloat(name, value);
}

// ---- players

bool GameInfo::AddNewPlayer(const std::string& name)
{
    if (players.count(name))
        return false;
    // The record has to be in the map before the next call, because setActivePlayer ignores a name
    // it does not find there.
    players[name] = std::make_shared<PlayerInfo>();
    setActivePlayer(name);
    PlayerInfo& player = *activePlayer;
    player.shownHints.clear();
    player.shownHistories.clear();
    player.shownGames.clear();
    // One count for each iteration, all starting at 0.
    player.iterLevels.insert(player.iterLevels.end(), iterationCount(), 0);

    MyDataStore& store = player.store;
    store.setBool("HintsEnabled", true);
    store.setString("next level type", "iSpy");
    store.setInt("GardenLevelNumber", 0);
    store.setInt("Cash", getGlobalInt("StartCash", 0));
    // The garden progress has one digit per purchase slot.
    store.setString("GardenProgress", std::string(premium ? 24 : 20, '0'));
    store.setFloat("TotalTime", 0.0f);

    player.totalTime = 0.0f;
    player.rewTimer = 0.0f;
    player.advTimer = 0.0f;
    // The counter is global and goes on over all players, so the first gets "UN-0" and the next
    // "UN-1", and deleting a player does not free its number.
    store.setString("uniqueName", "UN-" + Core::IntToString(NextUniqueId()));
    player.shownHints.clear();
    // A player made before the hall exists (the first start's name entry)
    // has no scene to clear yet.
    if (hallInstance)
        hallInstance->ClearShop();
    setGlobalBool("ShopEntered", false);
    setGlobalBool("NeedTutorial", true);
    return true;
}

void GameInfo::DeletePlayer(const std::string& name)
{
    auto it = players.find(name);
    if (it == players.end())
        return;
    // Noted first, since choosing the next player changes activeName.
    const bool wasActive = (name == activeName);
    players.erase(it);
    // An active name that names nobody would be saved as "ActivePlayer" and
    // load as no player at all: hand the turn to the first one left.
    if (wasActive) {
        if (players.empty())
            activeName.clear();
        else
            setActivePlayer(players.begin()->first);
    }
}

void GameInfo::RenamePlayer(const std::string& newName, const std::string& oldName)
{
    if (newName.empty() || newName == oldName)
        return;
    auto it = players.find(oldName);
    if (it == players.end())
        return;
    // Taking over a name would silently destroy that player's record.
    if (players.count(newName)) {
        Core::LogError("GameInfo", "RenamePlayer: the name \"" + newName + "\" is taken");
        return;
    }
    // For a moment both names share one record; nothing is copied.
    players[newName] = it->second;
    // The new name must be active before the old one is deleted. Otherwise DeletePlayer would take
    // the old name for the active one and hand the turn to the first player in the map.
    if (oldName == activeName)
        setActivePlayer(newName);
    DeletePlayer(oldName);
}

void GameInfo::setActivePlayer(const std::string& name)
{
    // Scripts may name anyone; an unknown name would leave no active player.
    if (!players.count(name))
        return;
    activeName = name;
    FindActivePlayer();
    // A cursor choice made before there was a player moves into this player's store. It has to
    // wait until FindActivePlayer has run, as setLocalBool drops values while no player is active.
    if (pendingCustomCursor) {
        setLocalBool("CustomCursor", *pendingCustomCursor);
        pendingCustomCursor.reset();
    }
    setString("local:ActivePlayer", name);
    // Texts showing any of the player's values ("#local:Cash#") read them anew.
    Core::ResourceManagerImpl::Instance().RefreshTexts();
    // The cursor is a setting of the player, so a change of player may change it. The application
    // may not exist yet when a player is chosen.
    if (Core::application)
        Core::application->customCursor = isCustomCursor();
}

std::string GameInfo::getPlayerName(int index) const
{
    if (index < 0 || index >= getNumberOfPlayers())
        return std::string();
    // The index is a position in the map, so it can mean another player after one is added,
    // deleted or renamed. The check above keeps the advance within the map.
    auto it = players.begin();
    std::advance(it, index);
    return it->first;
}

void GameInfo::ContinueSavedGame()
{
    // A scene that is not loaded misses its message; the others still get theirs.
    SendToLayerWidget("Hall", "Hall", Message("LoadHall"));
    SendToLayerWidget("Hall", "Hall", Message("RefreshPathMaps"));
    SendToLayerWidget("Shop", "Shop", Message("InitShop"));
    SendToLayerWidget("ISpyField", "ISpyField", Message("UpdateIterLevels"));
    SendToLayerWidget("ISpyField", "ISpyField", Message("PlayerChanged"));
}

int GameInfo::NextUniqueId()
{
    // Hands out the stored number and stores the one after it: 0, then 1, then 2. The counter lies
    // among the global values, which go into the save file, so it goes on from there after a
    // restart.
    const int id = getGlobalInt("nextUniqueId", 0);
    setGlobalInt("nextUniqueId", id + 1);
    return id;
}

void GameInfo::FindActivePlayer()
{
    // An unknown name leaves no active player; LoadFromFile relies on that to notice a file that
    // names nobody.
    auto it = players.find(activeName);
    activePlayer = (it == players.end()) ? PlayerPtr() : it->second;
}

// ---- options

void GameInfo::setFullScreen(bool on)
{
    // Stored before the window is looked for, so the choice is kept even while there is none.
    setGlobalBool("FullScreen", on);
    if (!Core::application || !Core::application->getWindow())
        return;
    // The switch is kept out of the frame time, as the engine's own switch does.
    Core::application->getTimer().Start();
    // The argument runs the other way round: 0 asks for full screen, 1 for a window.
    Core::application->getWindow()->SetFullscreen(on ? 0 : 1);
    Core::application->getTimer().Stop();
}

void GameInfo::setCustomCursor(bool on)
{
    // Before there is a player the choice waits in pendingCustomCursor, and setActivePlayer stores
    // it with the first one chosen.
    if (activePlayer)
        setLocalBool("CustomCursor", on);
    else
        pendingCustomCursor = on;
    if (Core::application)
        Core::application->customCursor = on;
}

bool GameInfo::isCustomCursor() const
{
    // The waiting choice counts only while no player is active; after that the player's own value
    // decides.
    if (!activePlayer && pendingCustomCursor)
        return *pendingCustomCursor;
    return getLocalBool("CustomCursor", false);
}

void GameInfo::setEnableSS(bool on)
{
    InstallScreenSaver(on);
    setGlobalBool("enableScreenSaver", on);
}

void GameInfo::ChangeResolution()
{
    // Switches between two widths: 1024 becomes 800, and whatever else is set becomes 1024.
    if (Core::application)
        Core::application->virtualWidth = (Core::application->virtualWidth == 1024) ? 800 : 1024;
}

void GameInfo::SetModeFromCommandLine(const std::string& commandLine)
{
    static const std::string prefix = "--mode=";
    // The option is recognised only at the very start, and all that follows it is taken, blanks
    // included: "--mode=abc" sets "abc". Other command lines leave the mode alone.
    if (commandLine.compare(0, prefix.size(), prefix) == 0)
        mode = commandLine.substr(prefix.size());
}

// ---- links

void GameInfo::LoadLinks()
{
    // Emptied first, so a links file that is missing or broken leaves no links rather than old
    // ones.
    links.clear();
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> data = Render::ReadWholeFile(kLinksFile, size, 1);
    if (!data)
        return;
    // The parsed nodes point into the bytes of `data`, so that buffer has to live as long as `doc`
    // is used.
    rapidxml::xml_document<char> doc;
    std::string problem;
    if (!Core::ParseXml(doc, reinterpret_cast<char*>(data.get()), kLinksFile, problem)) {
        Core::LogError("XML", problem);
        return;
    }
    const rapidxml::xml_node<char>* root = doc.first_node();
    if (!root)
        return;
    for (auto* link = root->first_node("Link"); link; link = link->next_sibling("Link")) {
        const auto* name = link->first_attribute("name");
        const auto* value = link->first_attribute("value");
        // A link without a name could not be looked up and is passed over; one without a value is
        // kept with an empty address.
        if (name)
            links.emplace(name->value(), value ? value->value() : "");
    }
}

// Of two links of one name the first counts.
std::string GameInfo::GetLink(const std::string& name) const
{
    auto it = links.find(name);
    return it == links.end() ? std::string() : it->second;
}

// Only an http(s) address reaches the desktop: any other scheme, a file or
// shell text is refused and logged, since the links file decides what is
// opened. A link valued "image", or not known, opens nothing.
void GameInfo::OpenLink(const std::string& name)
{
    auto it = links.find(name);
    if (it == links.end() || it->second == "image")
        return;
    if (!Platform::IsWebAddress(it->second)) {
        Core::LogError("OpenLink", "the link \"" + name + "\" (\"" + it->second +
                                       "\") is refused: only http and https addresses are opened");
        return;
    }
    OpenWithDesktop("OpenLink", it->second);
}

// ---- script values

void GameInfo::UpdateISpyParameters()
{
    // Keeps the script's answer for the level number of this moment, or for 0 without an active
    // player. It does not follow later changes of the level, so this has to be called again after
    // one.
    iSpyParameters = ScriptCallResult<luabind::object>("GetISpyParameters", getLocalInt("AbsoluteLevelNumber", 0));
}

// ---- "GameInfo.xml"

std::string GameInfo::SaveFilePath() { return Platform::ResolveDataPath(UserDataPath + kSaveFileName); }

// Element and attribute names here must match those in readPlayer. A name changed on one side
// loses that value from existing saves.
void GameInfo::writePlayer(TiXmlElement* parent, const std::string& name, const PlayerInfo& player) const
{
    TiXmlElement element("Player");
    element.SetAttribute("name", name);
    element.SetAttribute("TotalTime", Core::FloatToStreamString(player.totalTime));
    // The store writes into the "Player" element itself, beside the name and the time, and
    // readPlayer loads it from that same element.
    player.store.Save(&element);

    TiXmlElement lua("Lua_Info");
    player.luaStore.Save(&lua);
    element.InsertEndChild(lua);

    addNamed(&element, "ShowedHints", "Hint", player.shownHints);
    addNamed(&element, "ShowedGames", "Game", player.shownGames);
    addNamed(&element, "HistoryInfo", "History", player.shownHistories);

    TiXmlElement levels("ShowLevelInfo");
    for (const auto& [id, cost] : player.levelCosts) {
        TiXmlElement e("LevelInfo");
        e.SetAttribute("id", id);
        e.SetAttribute("cost", cost);
        levels.InsertEndChild(e);
    }
    element.InsertEndChild(levels);

    TiXmlElement iters("LevelsInIter");
    // The entries carry no number, so their order in the file is what ties a count to its
    // iteration.
    for (int count : player.iterLevels) {
        TiXmlElement e("Iter");
        e.SetAttribute("levels", count);
        iters.InsertEndChild(e);
    }
    element.InsertEndChild(iters);

    // The farmer's scenes are kept in the file under "RadurScenesInfo", and readPlayer expects
    // that name.
    addScenes(&element, "RadurScenesInfo", player.farmerScenes);
    addScenes(&element, "TomScenesInfo", player.tomScenes);

    TiXmlElement advert("Advert");
    advert.SetAttribute("advTimer", fixedText(player.advTimer));
    advert.SetAttribute("rewTimer", fixedText(player.rewTimer));
    element.InsertEndChild(advert);

    // Purchases lie directly under the player with no section around them. In a point x is the
    // progress and y the number: (3, 7) becomes progress="3" num="7".
    for (const auto& [purchase, progress] : player.purchaseProgress) {
        TiXmlElement e("NewPurchase");
        e.SetAttribute("name", purchase);
        for (const IPoint& p : progress) {
            TiXmlElement object("Object");
            object.SetAttribute("progress", p.x);
            object.SetAttribute("num", p.y);
            e.InsertEndChild(object);
        }
        element.InsertEndChild(e);
    }
    parent->InsertEndChild(element);
}

void GameInfo::Save()
{
    // A run as screensaver writes nothing here, so the player's saved game stays as it was.
    if (screenSaverMode)
        return;
    // Has to come before the document is built, since values the hall stores on this message would
    // otherwise miss this save.
    if (hallInstance)
        hallInstance->AcceptMessage(Message("SaveHall"));
    // The play time is counted outside the global values, so it is copied in before SaveGlobals
    // writes them; LoadFromFile takes it out again.
    setGlobalFloat("GameTime", playTime);
    setGlobalBool("OldLevelSystem", false);
    setLocalInt("NumOfAssert", 0);
    setGlobalBool("NeedDrawActiveSound", false);

    TiXmlDocument doc;
    TiXmlElement root("root");
    TiXmlElement info("GameInfo");
    info.SetAttribute("version", version);
    for (std::size_t i = 0; i < gardenLoadExpected.size(); ++i) {
        // A measured time replaces the expected one once it is at least 1. With 120 expected, a
        // measured 95 is saved as 95, while 0 or no entry keeps 120. The numbering from 1 is the
        // one LoadGardenTimes reads.
        const int measured = i < gardenLoadMeasured.size() ? gardenLoadMeasured[i] : 0;
        info.SetAttribute("LoadGarden_" + Core::IntToString(static_cast<int>(i + 1)),
                          measured >= 1 ? measured : gardenLoadExpected[i]);
    }
    SaveGlobals(&info);
    root.InsertEndChild(info);

    TiXmlElement list("Players");
    // Stays empty when no player is written, so the file then names nobody.
    std::string writtenActive;
    for (const auto& [name, player] : players) {
        if (name == kNewPlayerName) {
            // The placeholder player of the name entry is never saved, and
            // must not be named as the active one.
            if (activeName == kNewPlayerName) {
                // Another player takes over the active name in memory too. With the placeholder
                // alone in the map the name ends up empty.
                activeName.clear();
                for (const auto& other : players) {
                    if (other.first != kNewPlayerName) {
                        activeName = other.first;
                        break;
                    }
                }
                writtenActive = activeName;
            }
            continue;
        }
        writePlayer(&list, name, *player);
        // This may still be the placeholder's name if the placeholder comes later in the map; the
        // branch above then corrects it.
        writtenActive = activeName;
    }
    root.InsertEndChild(list);

    TiXmlElement active("ActivePlayer");
    active.SetAttribute("name", writtenActive);
    root.InsertEndChild(active);
    doc.InsertEndChild(root);

    // The text is complete in memory before the file is touched, so the old save is replaced by a
    // whole new one or not at all.
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const std::string path = SaveFilePath();
    // True after LoadFromFile met a damaged save and could not copy it aside. Writing now would
    // destroy the one copy there is.
    if (DamagedFile::MustStay(path)) {
        // Told when it could not be kept; the log says each save left out.
        Core::LogError("GameInfo", "Not saved over the damaged " + path);
        return;
    }
    int error = 0;
    if (!Platform::WriteFileAtomically(path, printer.CStr(), printer.Size(), &error))
        reportSaveFailure(path, error);
}

void GameInfo::reportSaveFailure(const std::string& path, int error)
{
    const std::string why = path + ": " + std::strerror(error);
    Core::LogError("GameInfo", "Cannot save " + why);
    // Saving is tried again and again, so the log gets each failure but the player hears of it
    // once.
    if (saveFailureTold)
        return;
    saveFailureTold = true;
    Core::TellPlayer("Progress cannot be saved: " + Core::ShownPath(path) + " cannot be written (" +
                     std::strerror(error) + "). The game plays on, but what is done from now on is not kept.");
}

bool GameInfo::CheckSaveFolder()
{
    // Save writes nothing in this mode, so there is nothing to warn about.
    if (screenSaverMode)
        return true;
    int error = 0;
    const std::string path = SaveFilePath();
    // Tests beforehand whether the save could be replaced, so the player can learn of a problem
    // before there is progress to lose. It shares saveFailureTold with Save: after a warning from
    // here, a failing save is only logged.
    if (Platform::CanReplace(path, &error))
        return true;
    reportSaveFailure(path, error);
    return false;
}

GameInfo::PlayerPtr GameInfo::readPlayer(const TiXmlElement* element) const
{
    // Builds the record apart from `players`; the caller decides under which name it goes in. A
    // missing section leaves its part of the record empty.
    auto player = std::make_shared<PlayerInfo>();
    player->store.Load(element);
    player->totalTime = Core::StrToFloat(attr(element, "TotalTime"));

    readSection(element, "ShowedHints", "Hint", [&](const TiXmlElement* e) {
        // Entries without a name are passed over, because a string must not be made from a null
        // pointer.
        if (const char* name = attr(e, "name"))
            player->shownHints.insert(name);
    });
    readSection(element, "ShowedGames", "Game", [&](const TiXmlElement* e) {
        if (const char* name = attr(e, "name"))
            player->shownGames.insert(name);
    });
    readSection(element, "HistoryInfo", "History", [&](const TiXmlElement* e) {
        if (const char* name = attr(e, "name"))
            player->shownHistories.insert(name);
    });
    readSection(element, "ShowLevelInfo", "LevelInfo", [&](const TiXmlElement* e) {
        // Of two entries with one id the first counts, as emplace does not replace.
        if (const char* id = attr(e, "id"))
            player->levelCosts.emplace(id, intAttr(e, "cost"));
    });
    readSection(element, "LevelsInIter", "Iter",
                [&](const TiXmlElement* e) { player->iterLevels.push_back(intAttr(e, "levels")); });
    readSection(element, "RadurScenesInfo", "SceneInfo", [&](const TiXmlElement* e) {
        // A scene without a group is kept with an empty one.
        if (const char* scene = attr(e, "scene"))
            player->farmerScenes.emplace(scene, attr(e, "group") ? attr(e, "group") : "");
    });
    readSection(element, "TomScenesInfo", "SceneInfo", [&](const TiXmlElement* e) {
        if (const char* scene = attr(e, "scene"))
            player->tomScenes.emplace(scene, attr(e, "group") ? attr(e, "group") : "");
    });
    // Fills up a shorter list, so that there is a count for every iteration: 3 entries where 5 are
    // needed get two zeros. A longer list is kept whole.
    if (player->iterLevels.size() < iterationCount())
        player->iterLevels.resize(iterationCount(), 0);

    // Purchases stand among the player's other sections, so siblings of other names have to be
    // skipped, unlike in readSection.
    for (const TiXmlElement* p = element->FirstChildElement("NewPurchase"); p; p = p->NextSiblingElement("NewPurchase")) {
        const char* name = attr(p, "name");
        if (!name)
            continue;
        std::vector<IPoint> progress;
        for (const TiXmlElement* o = p->FirstChildElement("Object"); o; o = o->NextSiblingElement("Object"))
            progress.push_back(IPoint(intAttr(o, "progress"), intAttr(o, "num")));
        player->purchaseProgress.emplace(name, std::move(progress));
    }

    if (const TiXmlElement* advert = element->FirstChildElement("Advert")) {
        player->advTimer = Core::StrToFloat(attr(advert, "advTimer"));
        player->rewTimer = Core::StrToFloat(attr(advert, "rewTimer"));
    }

    // Files of the other edition carry a garden progress of the other length.
    MyDataStore& store = player->store;
    if (premium) {
        std::string progress = store.getString("GardenProgress", std::string(24, '0'));
        // The 20 digits of a standard edition's file get four zeros for the slots they lack, which
        // makes 24. Progress that is long enough is not touched.
        if (progress.size() < 24)
            store.setString("GardenProgress", progress + "0000");
    } else {
        // The hall writes a digit for each of its purchases, more than the
        // standard edition's twenty: those are kept.
        std::string progress = store.getString("GardenProgress", std::string(20, '0'));
        // Cut to one digit for each purchase of the hall; shorter progress stays as it is.
        if (progress.size() > static_cast<std::size_t>(kHallPurchaseCount))
            store.setString("GardenProgress", progress.substr(0, kHallPurchaseCount));
    }
    return player;
}

void GameInfo::RemoveStaleSaveFiles()
{
    const int removed = Platform::RemoveStaleTemporaries(SaveFilePath());
    if (removed > 0)
        Core::globalLog.Write("Removed " + std::to_string(removed) + " unfinished saves of " + kSaveFileName);
}

void GameInfo::LoadFromFile()
{
    // Saves run on this thread to their end, so none is under way here: a
    // temporary file beside the save is what a killed save left behind.
    RemoveStaleSaveFiles();
    const std::string path = SaveFilePath();
    if (!Render::FileExistsOnDisk(path))
        return;
    // Without a "GameInfo" element it is no saved game either: the state
    // stays as it is (a new game at start), and the file is copied aside
    // before the next save replaces it.
    Core::XmlDocument doc;
    // An empty answer means that the file can be used. The lines below take the root and its
    // "GameInfo" element without a test, so LoadSaveFile has to report their absence as a problem.
    const std::string problem = LoadSaveFile(doc, path);
    if (!problem.empty()) {
        // The result of Keep is not needed here: when the copy fails, the file is remembered and
        // Save leaves it alone.
        DamagedFile(path, kSavedGameWhat, kSavedGameOutcome).Keep(problem);
        return;
    }
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* info = root->FirstChildElement("GameInfo");
    LoadGlobals(info);
    version = intAttr(info, "version");

    // Cleared only once the file has proved readable, so a failed load leaves the current players
    // in place.
    players.clear();
    if (const TiXmlElement* list = root->FirstChildElement("Players")) {
        for (const TiXmlElement* p = list->FirstChildElement("Player"); p; p = p->NextSiblingElement("Player")) {
            const char* name = attr(p, "name");
            if (!name)
                continue; // a nameless player could never be chosen
            // Of two players of one name the last in the file counts.
            players[name] = readPlayer(p);
        }
    }

    if (!players.empty()) {
        // Asked for twice because the attribute may be missing, and a null pointer must not be
        // assigned to a string.
        activeName = attr(root->FirstChildElement("ActivePlayer"), "name")
                         ? attr(root->FirstChildElement("ActivePlayer"), "name")
                         : "";
        FindActivePlayer();
        // A file naming nobody (or someone absent) still loads with a player.
        if (!activePlayer) {
            activeName = players.begin()->first;
            FindActivePlayer();
        }
    } else {
        // A file without players gets a record that is not in `players`. It lets the lines below
        // use activePlayer without a test, but Save does not write it.
        activePlayer = std::make_shared<PlayerInfo>();
    }

    // These values are set anew at every load, whatever the file says.
    activePlayer->store.setBool("ShowAdvert", false);
    activePlayer->store.setBool("GameStart", true);
    // The language in use now wins over the one stored with the globals, so this has to follow
    // LoadGlobals.
    setGlobalString("locale", Core::localeSettings.getLanguageName());
    setGlobalBool("NeedDrawDebag", false);
    playTime = getGlobalFloat("GameTime", 0.0f);
    Core::globalLog.WriteColored("Revision: " + getGlobalString("Revision", ""), "BLUE");
}

void GameInfo::LoadGardenTimes()
{
    Core::XmlDocument doc;
    // Reads the file on its own, without touching players or globals. If it cannot be read, both
    // lists stay as they are.
    if (!doc.LoadFile(SaveFilePath()) || !doc.RootElement())
        return;
    const TiXmlElement* info = doc.RootElement()->FirstChildElement("GameInfo");
    gardenLoadExpected.clear();
    gardenLoadMeasured.clear();
    for (int n = 1; n <= 5; ++n) {
        // 0 stands for not measured yet, which makes Save write the expected time back.
        gardenLoadMeasured.push_back(0);
        const char* value = attr(info, ("LoadGarden_" + Core::IntToString(n)).c_str());
        // A garden without a stored time is expected to take 120. A missing "GameInfo" element has
        // the same effect for all five, since attr then returns null.
        gardenLoadExpected.push_back(value ? Core::StrToInt(value) : 120);
    }
}
