// The board's two loads of a level: the game's, which trims the level by the
// tuning and gathers the candidate requests for the choice, and the level
// test mode's, which asks for every findable item.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "App/GameInfo.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/Timer.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyTuning.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/LevelHistory.h"
#include "ISpy/LevelPaths.h"
#include "Scene/DescriptionFile.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "ISpyField";
const char* const kLoadedResources = ">>>>>>>>>>>>>>>ISpyField::Init::Loading resources...";
const char* const kReadObjects = ">>>>>>>>>>>>>>>ISpyField::Init::Reading objects";

using GroupTexts = std::map<std::string, std::vector<std::string>>;

// Sets the englishTexts index, 1 for "English" or an unset language name and 0 for other
// languages. It picks an item's text slot and the half of itemGroups, so beginLoad calls this
// before the level file is read.
void ChooseTextLanguage()
{
    const std::string language = Core::localeSettings.getLanguageName();
    englishTexts = language == "English" || language.empty() ? 1 : 0;
}

// The curve climbs from 0 to 1 over the first nine tenths and falls back to 0 in the last. The
// board keeps one curve across loads, so the old keys are cleared before these are added.
void ResetFlashCurve(GUI::KeySpline& curve)
{
    curve.clear();
    curve.addKey(0.0f, 0.0f);
    curve.addKey(0.9f, 1.0f);
    curve.addKey(1.0f, 0.0f);
    curve.CalculateGradient(false);
}

std::string Seconds(Core::Timer& timer) { return std::to_string(timer.Elapsed()); }

// A null gameInfo counts as developer mode off.
bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// The pairs keep their order in the file, and that order matters: makeItems lets the first pair
// that names an item decide. A level without a "pairs" element gives an empty list.
std::vector<ItemPair> ReadPairs(const Core::XmlNode* root)
{
    std::vector<ItemPair> pairs;
    for (const Core::XmlNode* list = root->first_node("pairs"); list; list = list->next_sibling("pairs"))
        for (const Core::XmlNode* pair = list->first_node("pair"); pair; pair = pair->next_sibling("pair"))
            pairs.emplace_back(Core::GetStringAttr(pair, "objectId1"), Core::GetStringAttr(pair, "objectId2"));
    return pairs;
}

// Both halves grow in step: one numeral adds its "value" to groups[0] and its "value2" to
// groups[1], so a position means the same numeral in either. Elements that repeat a group name
// extend the same lists.
void ReadGroups(const Core::XmlNode* root, std::array<GroupTexts, 2>& groups)
{
    groups[0].clear();
    groups[1].clear();
    for (const Core::XmlNode* list = root->first_node("groups"); list; list = list->next_sibling("groups"))
        for (const Core::XmlNode* group = list->first_node("group"); group; group = group->next_sibling("group")) {
            const std::string name = Core::GetStringAttr(group, "name");
            for (const Core::XmlNode* numeral = group->first_node("numeral"); numeral;
                 numeral = numeral->next_sibling("numeral")) {
                groups[0][name].push_back(Core::GetStringAttr(numeral, "value"));
                groups[1][name].push_back(Core::GetStringAttr(numeral, "value2"));
            }
        }
}

GroupTexts ReadMultinames(const Core::XmlNode* root)
{
    GroupTexts names;
    for (const Core::XmlNode* list = root->first_node("multinames"); list; list = list->next_sibling("multinames"))
        for (const Core::XmlNode* item = list->first_node("multiname"); item; item = item->next_sibling("multiname")) {
            // The lookup creates the entry, so a repeated objectId adds to the same list, and an
            // item without a "name" child gets an empty list, which later adds nothing.
            std::vector<std::string>& texts = names[Core::GetStringAttr(item, "objectId")];
            for (const Core::XmlNode* name = item->first_node("name"); name; name = name->next_sibling("name"))
                texts.push_back(Core::GetStringAttr(name, "value"));
        }
    return names;
}

// The further names join the item's list of the current language. The
// element written back for the editor follows the item's own rule, but the
// names the player sees are all kept.
void ApplyMultinames(const std::vector<ISpyItemPtr>& objects, const GroupTexts& multinames)
{
    if (multinames.empty())
        return;
    for (const ISpyItemPtr& item : objects) {
        auto names = multinames.find(item->objectId);
        if (names == multinames.end())
            continue;
        // This is a reference to the item's own list, so the insert changes the item itself, and
        // the names it already had stay in front.
        std::vector<std::string>& slot = item->GetTextSlot(englishTexts);
        slot.insert(slot.end(), names->second.begin(), names->second.end());
        if (DevMode()) {
            const auto shown = item->texts;
            item->StoreTexts();
            item->texts = shown;
        }
    }
}

// The complexity file's entries by name, the first of a repeated name kept.
void ReadComplexity(const Core::XmlNode* root, std::map<std::string, ComplexityEntry>& byName,
                    std::map<std::string, const Core::XmlNode*>& entries)
{
    byName.clear();
    for (const Core::XmlNode* picture = root->first_node("picture"); picture;
         picture = picture->next_sibling("picture")) {
        ComplexityEntry entry;
        entry.name = Core::GetStringAttr(picture, "name");
        // Only a leading number is needed: "0.4x" reads as 0.4, while "abc" converts nothing and
        // gives 0.
        if (std::sscanf(Core::GetStringAttr(picture, "complex").c_str(), "%f", &entry.complexity) != 1)
            entry.complexity = 0.0f;
        byName.emplace(entry.name, entry);
        // These pointers lead into the parsed complexity file, so the map must not outlive it; in
        // Init both are locals. The values in byName are copies, which stay on the board for
        // ComplexityOf.
        entries.emplace(entry.name, picture);
    }
}

// Zero means no tutorial, or a step that changes nothing in the load. Steps 1 and 3 make makeItems
// single out one item as the tutorial's request; steps 2 and 3 make trimHintItems hold back one
// hint item.
int CurrentTutorialStep()
{
    if (!CurrentISpyTutorial)
        return 0;
    if (CurrentISpyTutorial->IsCurrentStep("TrainISpyHello1"))
        return 1;
    if (CurrentISpyTutorial->IsCurrentStep("TrainISpyPhoto1"))
        return 2;
    if (CurrentISpyTutorial->IsCurrentStep("TrainISpyTermo1"))
        return 3;
    return 0;
}

// The name is taken at once. Both loads build their requests before endLoad adds the further
// names, so those play no part in it.
ItemRequest SingleRequest(const ISpyItemPtr& item)
{
    ItemRequest request;
    request.name = item->GetText(-1);
    request.items.push_back(item);
    return request;
}

// The group request of that name in the pool, appended when there is none.
ItemRequest& GroupRequest(std::vector<ItemRequest>& pool, const std::string& name, const GroupTexts& texts)
{
    for (ItemRequest& request : pool)
        if (request.index >= 0 && request.name == name)
            return request;
    ItemRequest request;
    // The index is the request's position in this pool: the first group gets 0, the third 2. A
    // value of zero or more is also what the search above accepts as a group.
    request.index = int(pool.size());
    request.name = name;
    auto groupTexts = texts.find(name);
    if (groupTexts != texts.end())
        request.texts = groupTexts->second;
    pool.push_back(request);
    // The reference points into the vector and holds only until the pool grows again, so callers
    // use it at once to add their item.
    return pool.back();
}

// A random one leaves the list, switched off, with its shadow hidden.
void TakeOffRandom(std::vector<ISpyItemPtr>& items)
{
    // The list must not be empty; the loops in trimHintItems test that before each call. The item
    // leaves only its hint list and stays in the board's objects.
    const int i = RandomBelow(int(items.size()));
    items[i]->SetActive(false);
    SendToLevelWidget(Message("HideHintShadow", items[i]->objectId));
    items.erase(items.begin() + i);
}

} // namespace

// Tries the level file, then its complexity file, and returns the path of the first that has no
// root, or an empty string when both can be read. It changes nothing on the board, whereas Init
// clears the last level before it looks at either root.
std::string ISpyField::UnreadableLevelFile(const LevelInfo& level)
{
    for (const std::string& file : {level.path, ComplexityFilePath(level.path)}) {
        const DescriptionFile description(file);
        if (!description.root()) {
            Core::LogError(kLogTitle, description.problem() + ": the level " + level.id + " cannot be played");
            return file;
        }
    }
    return std::string();
}

void ISpyField::Init(LevelInfo* level)
{
    deskNudgeTimer = RandomFloatBetween(10.0f, 15.0f);
    tutorialHintTimer = RandomFloatBetween(15.0f, 20.0f);
    tutorialItem.reset();
    // A count that was never stored reads as -1 and starts at 3; a stored 0 is left alone.
    if (gameInfo->getLocalInt("HintsCount", -1) < 0)
        gameInfo->setLocalInt("HintsCount", 3);
    Core::Timer timer;
    const std::unique_ptr<DescriptionFile> levelFile = beginLoad(level, timer);
    // These bounds must be set before makeItems runs, which sorts single requests by them.
    complexMin = ISpyTuning::Float("complexMin");
    complexMax = ISpyTuning::Float("complexMax");
    if (!levelFile)
        return;
    Core::globalLog.WriteTagged(kLoadedResources, "BLUE", Seconds(timer));

    const Core::XmlNode* root = levelFile->root();
    if (!root) {
        Core::LogError(kLogTitle, levelFile->problem() + ": the level is not loaded");
        return;
    }
    const DescriptionFile complexityFile(ComplexityFilePath(level->path));
    if (!complexityFile.root()) {
        Core::LogError(kLogTitle, complexityFile.problem() + ": the level " + level->id + " is not loaded");
        return;
    }
    std::map<std::string, const Core::XmlNode*> hitPoints;
    ReadComplexity(complexityFile.root(), complexityByName, hitPoints);

    pairs = ReadPairs(root);
    // makeItems marks the pairs as it chooses between their items. It works on this copy, so the
    // board's own list stays as read.
    std::vector<ItemPair> workingPairs = pairs;

    LevelHistory history;
    // The remembered singles go to makeItems, which keeps those items out of the requests and the
    // reserve; the remembered groups travel in the pools to ChooseRequests.
    history.Load(LevelHistory::PathFor(gameInfo->getName(), level->id));
    RequestPools pools;
    pools.rememberedGroups = history.groups;
    pools.collectorLevel = gameInfo->getLocalString("CollectorLevel", "");
    pools.tutorialStep = CurrentTutorialStep();

    ReadGroups(root, itemGroups);

    std::vector<ISpyItemPtr> setAside;
    makeItems(root->first_node("objects"), hitPoints, workingPairs, history.singles, itemGroups[englishTexts],
              setAside, pools);
    // The items that lost their pair are only switched off. They remain in objects, where
    // bindParents can still find them as parents.
    if (!ISpyEditorMode)
        for (const ISpyItemPtr& item : setAside)
            item->SetActive(false);
    trimHintItems(pools.tutorialStep);
    // The further names join the items after the trimming, which neither
    // reads nor changes a name.
    endLoad(root);
    ChooseRequests(pools);
}

// Makes the items in file order and files each findable one. Its tutorial role is settled first,
// then its pair, and then the first branch that fits picks the pool: several names, a group, or a
// single name weighed by complexity.
void ISpyField::makeItems(const Core::XmlNode* objects, const std::map<std::string, const Core::XmlNode*>& hitPoints,
                          std::vector<ItemPair>& workingPairs, const std::vector<std::string>& rememberedSingles,
                          const GroupTexts& groupTexts, std::vector<ISpyItemPtr>& setAside, RequestPools& pools)
{
    if (!objects)
        return;
    for (const Core::XmlNode* element = objects->first_node("picture"); element;
         element = element->next_sibling("picture")) {
        bool findable = false;
        const ISpyItemPtr item = CreateItem(element, findable);
        if (!item)
            continue;
        auto entry = hitPoints.find(item->objectId);
        if (entry != hitPoints.end())
            item->LoadHitPoints(entry->second);
        // In developer mode every item has its property window, the two
        // lists kept parallel.
        if (DevMode())
            itemEditors.push_back(makeItemEditor(item));
        // The parameter objects, an XML node, hides the member of the same name, hence the
        // explicit this. Items join whether or not they can be asked for.
        this->objects.push_back(item);

        if ((pools.tutorialStep == 1 && item->objectId == "Shapka_c105") ||
            (pools.tutorialStep == 3 && item->objectId == "Shapka_c118")) {
            // The tutorial's item gets a request of its own. Clearing findable keeps it out of the
            // pair choice and the other pools.
            pools.tutorialRequest = SingleRequest(item);
            findable = false;
        }

        if (findable && !ISpyEditorMode) {
            // When both items of a pair get here, exactly one is asked for. If the first rolls 0
            // it is taken, and the second is set aside; if it rolls 1 it is set aside, and the
            // second is taken whatever its own roll.
            for (ItemPair& pair : workingPairs) {
                if (pair.objectId1 != item->objectId && pair.objectId2 != item->objectId)
                    continue;
                if (pair.taken) {
                    setAside.push_back(item);
                    findable = false;
                } else if (RandomBelow(2) == 0 || pair.setAside) {
                    pair.taken = true;
                    pools.pairPool.push_back(SingleRequest(item));
                } else {
                    pair.setAside = true;
                    setAside.push_back(item);
                    findable = false;
                }
                // The first pair that names the item decides; later pairs with the same item are
                // not looked at.
                break;
            }
        }
        if (!findable)
            continue;

        const std::string group = Core::GetStringAttr(element, "group");
        // Several names outrank a group. Only the names the item was made with count here, since
        // the "multinames" are joined later in endLoad.
        if (item->GetTextCount() > 1) {
            pools.interestingPool.push_back(SingleRequest(item));
        } else if (englishTexts == 0 && Core::GetStringAttr(element, "onlyEnglish") == "true") {
            // Asked for only where the names are English.
        } else if (!group.empty()) {
            GroupRequest(pools.groupPool, group, groupTexts).items.push_back(item);
        } else if (std::find(rememberedSingles.begin(), rememberedSingles.end(), item->objectId) ==
                   rememberedSingles.end()) {
            // An item taken from a pair already has its request in pairPool, so it must not be
            // added to the requests or the reserve as well.
            const bool inPair = std::any_of(pools.pairPool.begin(), pools.pairPool.end(), [&](const ItemRequest& r) {
                return !r.items.empty() && r.items.front() == item;
            });
            if (inPair)
                continue;
            // Both bounds are exclusive: with bounds of 0.2 and 0.6, an item of 0.6 goes to the
            // reserve. An item that the complexity file does not list counts as 0.
            const float c = ComplexityOf(SingleRequest(item));
            (complexMin < c && c < complexMax ? requests : pools.reserve).push_back(SingleRequest(item));
        }
    }
}

void ISpyField::trimHintItems(int tutorialStep)
{
    // The more hints the player has, the fewer lie on the board: 3 leaves 2, 4 leaves 1 and 5
    // leaves none. A result outside 0 to 2 becomes 2, so a count of 1 (5 - 1 = 4) also leaves 2.
    int keep = 5 - gameInfo->getLocalInt("HintsCount", 5);
    if (keep < 0 || keep > 2)
        keep = 2;
    if (int(showHintItems.size()) > keep) {
        int remove = ISpyEditorMode ? 0 : int(showHintItems.size()) - keep;
        for (; remove > 0 && !showHintItems.empty(); --remove) {
            const int i = RandomBelow(int(showHintItems.size()));
            SendToLevelWidget(Message("HideHintShadow", showHintItems[i]->objectId));
            showHintItems[i]->SetActive(false);
            showHintItems.erase(showHintItems.begin() + i);
        }
    }

    int photo = 0, magnet = 0, coins = 0;
    if (!ISpyEditorMode) {
        // Each number is the surplus over the tuning: 5 photo hints with 3 allowed give 2 to take
        // off. Zero or less removes nothing, and in the editor all three stay 0.
        photo = int(photoHintItems.size()) - ISpyTuning::Int("countPhotoHint");
        magnet = int(termoHintItems.size()) - ISpyTuning::Int("countMagnetHint");
        coins = int(coinItems.size()) - ISpyTuning::Int("countCoins");
    }
    // The tutorial's own hint item stays for the tutorial to point at.
    auto holdBack = [this](std::vector<ISpyItemPtr>& items, const char* objectId, int& surplus) {
        for (auto it = items.begin(); it != items.end(); ++it)
            if ((*it)->objectId == objectId) {
                // The item is saved before the erase, which invalidates the iterator; the return
                // then leaves the loop without using it again.
                tutorialItem = *it;
                items.erase(it);
                // The list is one shorter, so the surplus drops too. Of 5 items with 3 allowed, 4
                // remain and 1 is taken off: the list still ends at 3, with the held item on top.
                --surplus;
                return;
            }
    };
    if (tutorialStep == 2)
        holdBack(photoHintItems, "Lampa_c29", photo);
    else if (tutorialStep == 3)
        holdBack(termoHintItems, "Magnet_2_c60", magnet);

    for (; photo > 0 && !photoHintItems.empty(); --photo)
        TakeOffRandom(photoHintItems);
    for (; magnet > 0 && !termoHintItems.empty(); --magnet)
        TakeOffRandom(termoHintItems);
    for (; coins > 0 && !coinItems.empty(); --coins)
        TakeOffRandom(coinItems);
}

// The opening shared by both loads: it clears the board and brings in the textures. It returns
// null only for a null level; an unreadable file still comes back as an object without a root, so
// callers check both.
std::unique_ptr<DescriptionFile> ISpyField::beginLoad(LevelInfo* level, Core::Timer& timer)
{
    if (clickModerator)
        clickModerator->Reset();
    ChooseTextLanguage();
    timer.Restart();
    ResetFlashCurve(flashCurve);
    selectedIndex = -1;
    // The last level's items and textures go here.
    ClearLevel();
    requestsIssued = 0;
    currentLevel = level;
    // A level without a light has none, whatever the last level had.
    lightItem.reset();
    desk.Reset();
    if (!level)
        return nullptr;

    // Read once: its "Resources" give the loose textures, the rest the
    // level itself.
    auto levelFile = std::make_unique<DescriptionFile>(level->path);
    if (gameInfo && gameInfo->getBool("load_atlas")) {
        atlasGroup = AtlasGroupName(level->path);
        Core::ResourceManagerImpl::Instance().UploadGroup(atlasGroup);
    } else {
        // The file is lent to the message handler as a plain pointer for this one call. It is
        // reset at once because the caller owns the file and frees it when the load ends.
        fileBeingLoaded = levelFile.get();
        AcceptMessage(Message("LoadLevelTextures"));
        fileBeingLoaded = nullptr;
    }
    return levelFile;
}

// Needs a valid root and a filled objects list, since both the further names and the parents are
// matched against the items already there.
void ISpyField::endLoad(const Core::XmlNode* root)
{
    multinames = ReadMultinames(root);
    ApplyMultinames(objects, multinames);
    if (const Core::XmlNode* light = root->first_node("light")) {
        bool findable = false;
        // The light is kept apart from objects, so it gets no further names and no parent here,
        // and its findable flag is ignored.
        lightItem = CreateItem(light, findable);
    }
    bindParents();
}

// Runs once all items exist, so a child may stand before its parent in the file. The first item
// with the wanted objectId ends the search, and a name that matches nothing leaves the parent
// unchanged.
void ISpyField::bindParents()
{
    for (const ISpyItemPtr& item : objects) {
        if (item->parentName.empty())
            continue;
        for (const ISpyItemPtr& candidate : objects)
            if (candidate->objectId == item->parentName) {
                // An item never hangs on itself.
                if (candidate != item)
                    item->parent = candidate;
                break;
            }
    }
}

// A group is judged by its first item alone. A request without items, or whose first item has no
// entry, gives 0.
float ISpyField::ComplexityOf(const ItemRequest& request) const
{
    if (request.items.empty())
        return 0.0f;
    auto entry = complexityByName.find(request.items.front()->objectId);
    return entry == complexityByName.end() ? 0.0f : entry->second.complexity;
}

// Unlike Init, this reads no complexity file or history, makes no choice within pairs and trims no
// hint items, so the whole level can be tested.
void ISpyField::InitForEditor(LevelInfo* level)
{
    deskNudgeTimer = 15.0f;
    tutorialHintTimer = 15.0f;
    // The last level's textures are given back as the board is cleared.
    Core::Timer timer;
    const std::unique_ptr<DescriptionFile> levelFile = beginLoad(level, timer);
    if (!levelFile)
        return;
    const Core::XmlNode* root = levelFile->root();
    if (!root) {
        Core::LogError(kLogTitle, levelFile->problem() + ": the level is not loaded");
        return;
    }
    pairs = ReadPairs(root);
    ReadGroups(root, itemGroups);
    const GroupTexts& groupTexts = itemGroups[englishTexts];

    // Groups are gathered apart so that their index counts from 0 and they follow the singles.
    // After 10 singles, the group with index 0 stands at position 10 of requests.
    std::vector<ItemRequest> groups;
    if (const Core::XmlNode* list = root->first_node("objects"))
        for (const Core::XmlNode* element = list->first_node("picture"); element;
             element = element->next_sibling("picture")) {
            bool findable = false;
            const ISpyItemPtr item = CreateItem(element, findable);
            // A "GolfBall" is made but dropped here, before it reaches the editors, the objects or
            // the requests.
            if (!item || item->type == "GolfBall")
                continue;
            if (DevMode())
                itemEditors.push_back(makeItemEditor(item));
            objects.push_back(item);
            if (!findable)
                continue;
            const std::string group = Core::GetStringAttr(element, "group");
            if (!group.empty())
                GroupRequest(groups, group, groupTexts).items.push_back(item);
            else
                requests.push_back(SingleRequest(item));
        }
    Core::globalLog.WriteTagged(kReadObjects, "BLUE", Seconds(timer));
    endLoad(root);

    requests.insert(requests.end(), groups.begin(), groups.end());
    // A group counts once however many items it holds: 10 singles and 2 groups make 12, and the
    // level widget is sent the same number.
    level->count = int(requests.size());
    Message count("CalcCountCostumers", 0);
    count.getVariables().setInt("max_count", int(requests.size()));
    SendToLevelWidget(count);
    desk.AcceptMessage(Message("StartDesk", 0));
    selectedIndex = 0;
}
