// The readers of the elements that every person's settings file shares: the
// click sound, the name lists, the talk tables, the purchase out-points, the
// random-action weights, the walk rates and the named animations; and an
// animal's looks taken from the animals' settings.
#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "People/AnimalSettings.h"
#include "People/HallPurchaseIndex.h"
#include "People/PeopleParent.h"
#include "Render/StreamingAnimation.h"

namespace {

// Walking children without a name also visits comments and text, which rapidxml can keep as nodes
// of their own, so such loops filter with this.
bool IsElement(const Core::XmlNode* node)
{
    return node->type() == rapidxml::node_element;
}

// rapidxml can leave names without a closing zero, depending on how the file was parsed, so the
// length is passed along.
std::string NameOf(const Core::XmlNode* node)
{
    return std::string(node->name(), node->name_size());
}

// The element's name picks the kind and the attributes read for it, and an unknown name becomes a
// text-only action. Text, hearts and walk time scale are read the same way for every kind.
ActiveTalkAction ReadTalkAction(const Core::XmlNode* element)
{
    ActiveTalkAction action;
    const std::string kind = NameOf(element);
    if (kind == "Walk") {
        action.kind = ActiveTalkAction::kWalk;
        action.position = PeopleParent::ReadPosition(element->first_node("Position"));
        action.arrow = Core::GetIntAttr(element, "arrow");
    } else if (kind == "PlayAnim") {
        action.kind = ActiveTalkAction::kPlayAnim;
        action.name = Core::GetStringAttr(element, "animName");
        action.animCount = Core::GetIntAttr(element, "animCount");
        action.animTimeScale = Core::GetFloatAttr(element, "animTimeScale");
        action.animReverse = Core::StringToBool(Core::GetStringAttr(element, "animReverse"));
    } else if (kind == "LuaParam") {
        action.kind = ActiveTalkAction::kLuaParam;
        action.name = Core::GetStringAttr(element, "name");
    } else {
        action.kind = ActiveTalkAction::kTextOnly;
    }
    // The start time is read only together with a text, otherwise both keep their defaults.
    if (Core::HasAttr(element, "text")) {
        action.text = Core::GetStringAttr(element, "text");
        action.textStartTime = Core::GetFloatAttr(element, "textStartTime");
    }
    action.runHearts = Core::StringToBool(Core::GetStringAttr(element, "runHearts"));
    action.destWalkTimeScale = Core::GetFloatAttrOr(element, "destWalkTimeScale", 1.0f);
    return action;
}

} // namespace

// Without a sound element the previous settings stay in force.
void PeopleParent::ReadClickSound(const Core::XmlNode* settings)
{
    const Core::XmlNode* sound = settings ? settings->first_node("sound") : nullptr;
    if (!sound)
        return;
    _clickSoundPrefix = Core::GetStringAttr(sound, "prefix");
    _clickSoundCount = Core::StrToInt(Core::GetStringAttr(sound, "count"));
    _clickSoundDelay = Core::StrToFloat(Core::GetStringAttr(sound, "delay"));
    // OnMouseDown wants a timer below zero, so the very first click can sound without waiting out
    // the delay.
    _clickSoundTimer = -1.0f;
}

// The lists are emptied even when there are no settings, so nothing of an earlier reading is left.
// Within each list the order of the file is kept, and elements of other names are skipped.
void PeopleParent::ReadAnimNameLists(const Core::XmlNode* settings)
{
    _continueAnims.clear();
    _idleAnims.clear();
    _tutorialAnims.clear();
    if (!settings)
        return;
    for (const Core::XmlNode* child = settings->first_node(); child; child = child->next_sibling()) {
        if (!IsElement(child))
            continue;
        const std::string kind = NameOf(child);
        if (kind == "ContinueAnim")
            _continueAnims.push_back(Core::GetStringAttr(child, "name"));
        else if (kind == "IdleAnim")
            _idleAnims.push_back(Core::GetStringAttr(child, "name"));
        else if (kind == "TutorialAnim")
            _tutorialAnims.push_back(Core::GetStringAttr(child, "name"));
    }
}

// Phrases are gathered from all groups into one table, whatever the groups are called, so a name
// must be unique across them. The first phrase of a name is kept, and the names of later ones are
// returned for the caller to deal with.
std::vector<std::string> PeopleParent::ReadActiveTalking(const Core::XmlNode* element)
{
    _activeTalks.clear();
    std::vector<std::string> notTaken;
    for (const Core::XmlNode* group = element ? element->first_node() : nullptr; group;
         group = group->next_sibling()) {
        if (!IsElement(group))
            continue;
        for (const Core::XmlNode* phrase = group->first_node("Phrase"); phrase;
             phrase = phrase->next_sibling("Phrase")) {
            const std::string name = Core::GetStringAttr(phrase, "namePhrase");
            if (_activeTalks.count(name)) {
                notTaken.push_back(name);
                continue;
            }
            _activeTalks[name] = ReadTalkActions(phrase->first_node("Actions"));
        }
    }
    return notTaken;
}

void PeopleParent::ReadPackTalking(const Core::XmlNode* element)
{
    _talkPacks.clear();
    for (const Core::XmlNode* phrase = element ? element->first_node("Phrase") : nullptr; phrase;
         phrase = phrase->next_sibling("Phrase")) {
        std::vector<std::string> ids;
        for (const Core::XmlNode* text = phrase->first_node("Text"); text; text = text->next_sibling("Text"))
            ids.push_back(Core::GetStringAttr(text, "id"));
        // A repeated idPhrase keeps the first list, since emplace does not replace an entry.
        _talkPacks.emplace(Core::GetStringAttr(phrase, "idPhrase"), std::move(ids));
    }
}

void PeopleParent::ReadTalking(const Core::XmlNode* element)
{
    _purchaseTalks.clear();
    for (const Core::XmlNode* phrase = element ? element->first_node("Phrase") : nullptr; phrase;
         phrase = phrase->next_sibling("Phrase")) {
        PurchaseTalk talk;
        talk.actions = ReadTalkActions(phrase->first_node("Actions"));
        talk.aboutPurchase = HallPurchaseIndex(Core::GetStringAttr(phrase, "aboutPurchase"), true);
        // Both weights start from the same number, so that the file's value is still at hand in
        // baseWeight if weight changes.
        talk.weight = talk.baseWeight = Core::GetFloatAttr(phrase, "weight");
        talk.type = ParseTalkType(Core::GetStringAttr(phrase, "type"));
        talk.conditions = PurchaseCondition::ReadAll(phrase);
        _purchaseTalks.push_back(std::move(talk));
    }
}

void PeopleParent::ReadOutPurchasePoints(const Core::XmlNode* element)
{
    _outPurchasePoints = ReadOutPurchasePointMap(element);
}

// A purchase without points still gets an entry, with an empty list, and a repeated name keeps the
// points read first. Users of the map must therefore expect empty lists.
std::map<std::string, std::vector<DropPoint>> PeopleParent::ReadOutPurchasePointMap(const Core::XmlNode* element)
{
    std::map<std::string, std::vector<DropPoint>> map;
    for (const Core::XmlNode* purchase = element ? element->first_node("Purchase") : nullptr; purchase;
         purchase = purchase->next_sibling("Purchase")) {
        std::vector<DropPoint> points;
        for (const Core::XmlNode* point = purchase->first_node("IPoint"); point;
             point = point->next_sibling("IPoint"))
            points.push_back(ReadDropPoint(point, false));
        // The name is read from the element while the list is moved into the map, so points is not
        // to be used after this.
        map.emplace(Core::GetStringAttr(purchase, "name"), std::move(points));
    }
    return map;
}

// Builds the table of objects that can be carried, each with its start position and one picture
// per direction. The scene object is not set here, and LinkedHandObject refuses an object until it
// has one.
std::map<std::string, PeopleObject> PeopleParent::ReadProjectObjects(const Core::XmlNode* parent,
                                                                     const std::string& file, const char* logTitle)
{
    std::map<std::string, PeopleObject> objects;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    for (const Core::XmlNode* node = parent ? parent->first_node("Object") : nullptr; node;
         node = node->next_sibling("Object")) {
        const std::string objectName = Core::GetStringAttr(node, "name");
        PeopleObject object;
        object.position = ReadPosition(node->first_node("StartPos"));
        object.placement = PeopleObject::kAtPlace;
        // Reading stops once the list is full, so further pictures in the file are ignored.
        for (const Core::XmlNode* texture = node->first_node("ProjectTexture");
             texture && object.projectTextures.size() < kProjectTextures;
             texture = texture->next_sibling("ProjectTexture"))
            object.projectTextures.push_back(resources.GetTexture("#" + Core::GetStringAttr(texture, "id")));
        // Fewer than eight leaves the missing directions without a picture
        // rather than reading past the list.
        if (object.projectTextures.size() < kProjectTextures) {
            Core::LogError(logTitle, file + ": object \"" + objectName + "\" has " +
                                         Core::IntToString(static_cast<int>(object.projectTextures.size())) +
                                         " of its 8 pictures");
            // Filled up with null so that every direction has an entry: with five pictures, 5, 6
            // and 7 are null, and whoever draws them must test for that.
            object.projectTextures.resize(kProjectTextures, nullptr);
        }
        // Of two objects with the same name the first is kept.
        objects.emplace(objectName, std::move(object));
    }
    return objects;
}

void PeopleParent::LoadCloudBubbles()
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // The order sets the index in _cloudBubbles: 0 small, 1 middle, 2 big.
    const char* const ids[3] = {"#CloudSmall", "#CloudMiddle", "#CloudBig"};
    for (int i = 0; i < 3; ++i)
        _cloudBubbles[i] = resources.GetTexture(ids[i]);
}

// A state with probability 0.5 and no onSelectMul gets weight 0.5, maximum 0.5 and factor 0.1. A
// repeated name keeps the first entry, and a null element gives an empty table.
std::map<std::string, RandomActionWeight> PeopleParent::ReadStateProbability(const Core::XmlNode* element)
{
    std::map<std::string, RandomActionWeight> table;
    for (const Core::XmlNode* state = element ? element->first_node("State") : nullptr; state;
         state = state->next_sibling("State")) {
        RandomActionWeight weight;
        weight.weight = weight.maxWeight = Core::GetFloatAttr(state, "probability");
        weight.factor = Core::GetFloatAttrOr(state, "onSelectMul", 0.1f);
        table.emplace(Core::GetStringAttr(state, "name"), weight);
    }
    return table;
}

// The actions keep the order of the file. A phrase without an Actions element passes null and gets
// an empty list.
std::vector<ActiveTalkAction> PeopleParent::ReadTalkActions(const Core::XmlNode* actions)
{
    std::vector<ActiveTalkAction> list;
    for (const Core::XmlNode* action = actions ? actions->first_node() : nullptr; action;
         action = action->next_sibling())
        if (IsElement(action))
            list.push_back(ReadTalkAction(action));
    return list;
}

std::vector<float> PeopleParent::ReadRates(const Core::XmlNode* element, const char* child)
{
    std::vector<float> rates;
    for (const Core::XmlNode* rate = element ? element->first_node(child) : nullptr; rate;
         rate = rate->next_sibling(child))
        rates.push_back(Core::GetFloatAttr(rate, "v"));
    return rates;
}

// The map is emptied first, also when there are no settings. The streaming animation is fetched by
// its name only when that name is new, so a repeated entry costs no second request.
void PeopleParent::ReadAnimations(const Core::XmlNode* settings, const char* kind, AnimationMap& into)
{
    into.clear();
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    for (const Core::XmlNode* entry = settings ? settings->first_node(kind) : nullptr; entry;
         entry = entry->next_sibling(kind)) {
        const std::string name = Core::GetStringAttr(entry, "name");
        if (!into.count(name))
            into[name] = resources.GetStreamingAnimation(name);
    }
}

DropPoint PeopleParent::ReadDropPoint(const Core::XmlNode* element, bool withYBound)
{
    DropPoint point;
    point.position = ReadPosition(element);
    point.arrow = Core::GetIntAttr(element, "arrow");
    // Without the attribute, or when the caller does not ask for it, yBound keeps the default of
    // DropPoint.
    if (withYBound && Core::HasAttr(element, "yBound"))
        point.yBound = Core::GetIntAttr(element, "yBound");
    return point;
}

// A missing element counts as the point (0, 0), so a talk walk without a Position leads there.
IPoint PeopleParent::ReadPosition(const Core::XmlNode* element)
{
    if (!element)
        return IPoint(0, 0);
    return IPoint(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y"));
}

// The tables are moved, not copied, so the settings are used up by this call and cannot dress a
// second animal.
void PeopleParent::TakeAnimalLooks(AnimalSettings& settings)
{
    _walkAnimRates = std::move(settings.walkRates);
    _runAnimRates = std::move(settings.runRates);
    _walkAnims = std::move(settings.walkAnims);
    _animations = std::move(settings.stayAnims);
    // Read from _animations, because stayAnims has already been moved away. The pose is the first
    // name in the map's order, or empty when there are no animations, the case in which
    // AddTestAnim does nothing.
    _posedAnim = _animations.empty() ? std::string() : _animations.begin()->first;
    _animOffsets = std::move(settings.animOffsets);
}
