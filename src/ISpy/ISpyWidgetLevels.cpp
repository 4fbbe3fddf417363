// The level widget's level list: "Levels.xml" with its levels, their
// variants and the order of the level names over the garden's iterations,
// and the choice of the level the player gets next.
#include <algorithm>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Core/StringUtils.h"
#include "ISpy/ISpyWidget.h"
#include "Scene/DescriptionFile.h"
#include "Scene/SceneXml.h"

namespace {

// Turns the XML level list into lookup tables and picks from them which level file is played next.
// LoadLevels fills levels, variants and iterSets, and UpdateIterLevels derives workingIterSets
// from iterSets by moving unplayed names forward. SetNextLevelName takes a name out of that
// working copy and stores it in the game's local value "LevelName"; ChooseLevelVariant reads it
// back and turns it into a level id. The tables must therefore be loaded, and the working sets
// refreshed for the current garden iteration, before a name is chosen.
const char* const kLogTitle = "ISpyWidget";
const char* const kSourceFile = ".\\src\\ISpyWidget";

// A level with neither "customer" nor "customer" children takes all of them.
constexpr int kAllCustomers = 27;

// Absent: the default; present: the number "%d" reads, 0 when none.
int IntAttr(const Core::XmlNode* element, const char* name, int absent)
{
    std::string text;
    return Core::ReadXmlAttribute(element, name, text) ? Core::StrToInt(text) : absent;
}

// A section that is absent is logged and gives null. The callers then skip that section and go on
// with the others, so one gap does not stop the load.
const Core::XmlNode* Section(const Core::XmlNode* root, const char* name, const std::string& file)
{
    const Core::XmlNode* section = root->first_node(name);
    if (!section)
        Core::LogError(kLogTitle, file + " has no \"" + name + "\"");
    return section;
}

// The record may already be filled, by an earlier element of the same id or an earlier load, so
// each field is assigned even when its attribute is absent.
void ReadLevel(const Core::XmlNode* element, LevelInfo& level)
{
    level.path = Scene::RequiredAttr(element, "path", kLogTitle);
    level.group = Core::GetStringAttr(element, "group");
    level.count = IntAttr(element, "count", ISpyDefaultCount);
    level.customer = IntAttr(element, "customer", -1);
    level.dialog = Core::GetStringAttr(element, "dialog");
    level.dialog2 = Core::GetStringAttr(element, "dialog2");
    level.soundFile = Scene::RequiredAttr(element, "soundFile", kLogTitle);
    level.musicFile = Scene::RequiredAttr(element, "musicFile", kLogTitle);
    level.resourceGroup = Core::GetStringAttr(element, "resourceGroup");
    // The ids below are appended, so what an earlier reading left has to go first.
    level.customerIds.clear();
    for (const Core::XmlNode* c = element->first_node("customer"); c; c = c->next_sibling("customer"))
        level.customerIds.push_back(IntAttr(c, "id", 0));
    // With neither form given the list becomes 0 to 26. With customer="5" and no children it stays
    // empty, and only level.customer holds the choice.
    if (level.customerIds.empty() && level.customer == -1)
        for (int id = 0; id < kAllCustomers; ++id)
            level.customerIds.push_back(id);
}

LevelVariant ReadVariant(const Core::XmlNode* element)
{
    LevelVariant variant;
    variant.first = Scene::RequiredAttr(element, "first", kLogTitle);
    // Each optional name that is present raises variantCount, which ChooseLevelVariant uses as the
    // length of its cycle.
    if (Core::ReadXmlAttribute(element, "second", variant.second))
        ++variant.variantCount;
    if (Core::ReadXmlAttribute(element, "third", variant.third))
        ++variant.variantCount;
    variant.collector = Core::GetStringAttr(element, "collector");
    return variant;
}

IterLevelSet ReadIterSet(const Core::XmlNode* element)
{
    IterLevelSet set;
    // The key is the position that SetNextLevelName looks up with "LevelNumber", and the value is
    // a name to be found in variants. An entry without "level" reads as position 0.
    for (const Core::XmlNode* level = element->first_node("Level"); level; level = level->next_sibling("Level"))
        set.emplace(IntAttr(level, "level", 0), Core::GetStringAttr(level, "id"));
    return set;
}

// The elements among a node's children.
const Core::XmlNode* FirstElement(const Core::XmlNode* parent)
{
    // Called without a name, first_node can return text and other nodes too, so those are passed
    // over.
    const Core::XmlNode* child = parent->first_node();
    while (child && child->type() != rapidxml::node_element)
        child = child->next_sibling();
    return child;
}

const Core::XmlNode* NextElement(const Core::XmlNode* node)
{
    const Core::XmlNode* next = node->next_sibling();
    while (next && next->type() != rapidxml::node_element)
        next = next->next_sibling();
    return next;
}

} // namespace

void ISpyWidget::LoadLevels()
{
    // The loop below appends to this list, so a second load would otherwise double it.
    testLevelIds.clear();
    const std::string fileName = gameInfo->PremiumMode() ? "Premium\\Levels.xml" : "Levels.xml";
    DescriptionFile file(fileName);
    const Core::XmlNode* root = file.root();
    if (!root) {
        // Nothing to offer: no level names and no iteration sets. No level
        // can be played then, which the player is told as well.
        Core::LogError(kLogTitle, file.problem() + ": no levels");
        Core::TellPlayer("The level list " + Core::ShownPath(fileName) + (file.missing() ? " is missing" : " is damaged") +
                         ", so no level can be played. The rest of the game goes on.");
        // With these three emptied, ChooseLevelVariant finds no name and returns an empty id
        // instead of one from an earlier load.
        variants.clear();
        iterSets.clear();
        workingIterSets.clear();
        return;
    }

    if (const Core::XmlNode* map = Section(root, "LevelMap", fileName)) {
        for (const Core::XmlNode* element = map->first_node("level"); element;
             element = element->next_sibling("level")) {
            std::string id;
            if (!Core::ReadXmlAttribute(element, "id", id)) {
                Core::LogError(kLogTitle, fileName + ": a \"level\" without \"id\" is left out");
                continue;
            }
            // A second element of the same id rewrites the first one's record.
            LevelInfo& level = levels[id];
            level.id = id;
            ReadLevel(element, level);
            needComplex = Core::GetBoolAttr(element, "needComplex");
            // The ids keep the order of the file, because "EditISpyLevel" is an index into this
            // list.
            if (ISpyTestMode)
                testLevelIds.push_back(id);
            // Uses the path that ReadLevel has just stored, so it has to come after it.
            if (needComplex)
                CalcObjectComplexes(level.path);
        }
    }

    dialogPlayer.Load(this, "DialogBeforeCollector.xml");
    field.FillLevelSelector(root);

    // Since the first of two equal names wins below, entries of an earlier load would block the
    // new ones if they stayed.
    variants.clear();
    if (const Core::XmlNode* list = Section(root, "LevelVariant", fileName)) {
        for (const Core::XmlNode* element = list->first_node("Level"); element;
             element = element->next_sibling("Level")) {
            std::string id;
            if (!Core::ReadXmlAttribute(element, "id", id)) {
                Core::LogError(kLogTitle, fileName + ": a level name (\"Level\") without \"id\" is left out");
                continue;
            }
            // Of two names alike the first one counts.
            if (variants.count(id) == 0)
                variants.emplace(id, ReadVariant(element));
        }
    }

    iterSets.clear();
    // Children are taken by order, whatever their element name. The first is the set of iteration
    // 1, and an empty element still takes its place.
    if (const Core::XmlNode* iterations = Section(root, "IterLevel", fileName))
        for (const Core::XmlNode* element = FirstElement(iterations); element; element = NextElement(element))
            iterSets.push_back(ReadIterSet(element));

    // Needs the complete iterSets, since the working sets are rebuilt from them.
    UpdateIterLevels(gameInfo->getGardenIter());

    if (gameInfo->PremiumMode()) {
        if (iterSets.size() != 6)
            ReportAssertion("Num of IterLevel != 6", kAssertionFailed, kSourceFile, __LINE__);
    } else if (iterSets.size() != 5) {
        ReportAssertion("Num of IterLevel != 5", kAssertionFailed, kSourceFile, __LINE__);
    }
}

// Takes the sets up to the one before the current iteration in turn. Say iteration 3 has the sets
// a b c, then d e, then f, and the completed counts are 1 and 0. The first set keeps a, the second
// becomes b c d e, and as none of those was completed, the third becomes b c d e f.
void ISpyWidget::UpdateIterLevels(int iteration)
{
    // Starts again from the sets as loaded, so calling this repeatedly does not carry the same
    // names twice.
    workingIterSets = iterSets;
    const std::vector<int> completed = gameInfo->GetIterLevels();
    // Each set hands the names its iteration left unplayed to the next one,
    // so leftovers travel on up to the current iteration.
    for (std::size_t k = 0; k + 1 < workingIterSets.size() && static_cast<int>(k) + 1 < iteration; ++k) {
        // An iteration the player's record does not reach completed nothing.
        const int done = k < completed.size() ? std::max(completed[k], 0) : 0;
        IterLevelSet& earlier = workingIterSets[k];
        // Nothing is left over, so the next set keeps its own positions. This also keeps std::next
        // below from running past the end when done exceeds the size.
        if (static_cast<int>(earlier.size()) <= done)
            continue;
        IterLevelSet carried;
        // Both sets have their own position numbers, which could collide, so the joined set is
        // numbered anew from 0 with the leftovers in front.
        int next = 0;
        auto leftover = std::next(earlier.begin(), done);
        for (auto it = leftover; it != earlier.end(); ++it)
            carried.emplace(next++, it->second);
        // The iterators into this set are used up by now. Erasing the names leaves the earlier set
        // with its completed ones only.
        earlier.erase(leftover, earlier.end());
        for (const auto& entry : workingIterSets[k + 1])
            carried.emplace(next++, entry.second);
        workingIterSets[k + 1] = std::move(carried);
    }
}

void ISpyWidget::SetNextLevelName()
{
    // A level that was left early keeps its stored name, so the same one is offered again.
    // CompleteLevel and ResetNextLevelName lower the flag.
    if (gameInfo->getLocalBool("FastFinishLevel", false))
        return;
    // Iterations count from 1 and sets from 0. An iteration of 0 or less is read as the first.
    const std::size_t set = static_cast<std::size_t>(std::max(gameInfo->getGardenIter(), 1) - 1);
    const int position = gameInfo->getLocalInt("LevelNumber", 0);
    if (set < workingIterSets.size()) {
        auto entry = workingIterSets[set].find(position);
        if (entry != workingIterSets[set].end()) {
            gameInfo->setLocalString("LevelName", entry->second);
            return;
        }
    }
    // Beyond the iteration's set: any of the player's levels, the less
    // played the likelier.
    gameInfo->setLocalString("LevelName", gameInfo->ChooseLevel());
}

void ISpyWidget::ResetNextLevelName()
{
    // The flag has to be lowered first, or SetNextLevelName would return at once and the name
    // would stay empty.
    gameInfo->setLocalBool("FastFinishLevel", false);
    gameInfo->setLocalString("LevelName", "");
    SetNextLevelName();
}

std::string ISpyWidget::ChooseLevelVariant()
{
    std::string name = gameInfo->getLocalString("LevelName", "");
    // A stored name is used again, so repeated calls stay with one name until it is changed or
    // emptied.
    if (name.empty()) {
        SetNextLevelName();
        name = gameInfo->getLocalString("LevelName", "");
    }
    auto it = variants.find(name);
    // The empty id tells the "preinit level" branch to reset the name and try once more.
    if (it == variants.end()) {
        Core::LogError(kLogTitle, "the level name \"" + name + "\" is not in the level list: no level to load");
        return std::string();
    }
    const LevelVariant& variant = it->second;
    // At least 1, so the remainder below does not divide by zero.
    const int count = std::max(variant.variantCount, 1);
    // A negative number would give a negative remainder and fall through to the third variant.
    // With three variants, 4 gives 4 % 3 = 1, the second.
    const int played = std::max(gameInfo->GetCostLevel(name), 0);
    switch (played % count) {
    case 0:
        return variant.first;
    case 1:
        return variant.second;
    default:
        return variant.third;
    }
}
