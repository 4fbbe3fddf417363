// The farmer's settings file: the elements every person shares, his hand
// objects, the places where he puts things down, stands, greets, feeds the
// hens and talks with the dog, the grain's flight paths, the weights of his
// random actions by garden stage, his phrase packs and the tutorial places.
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "People/LittlePeople.h"
#include "People/SettingsNodes.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "Radur";
const char* const kSource = ".\\src\\LittlePeople";

// The containers his file is expected to hold, with the element they sit
// in ("" for the root); a missing one leaves its setting empty.
const std::pair<const char*, const char*> kExpected[] = {
    {"", "WalkAnimV"},           {"", "TalkWindowOffset"},          {"", "DropPoints"},
    {"", "Behaviour"},           {"", "Train"},                     {"DropPoints", "Vedro"},
    {"DropPoints", "Box"},       {"DropPoints", "Basket"},          {"DropPoints", "Hay"},
    {"DropPoints", "Other"},     {"Behaviour", "StayPoint"},        {"Behaviour", "FeedHen"},
    {"Behaviour", "ActiveTalking"}, {"Behaviour", "PackTalking"},   {"Behaviour", "Talking"},
    {"Behaviour", "TalkWithDog"}, {"Behaviour", "PlayButterfly"},   {"Behaviour", "PhrasePacks"},
    {"Behaviour", "OutPurchasePoints"},
};

using SettingsNodes::Child;
using SettingsNodes::ForEach;

// The settings file gives ids without the leading mark, so an id of Broom is looked up as #Broom.
// The texture stays the property of the resource manager.
Render::Texture* HashTexture(const std::string& id)
{
    return Core::ResourceManagerImpl::Instance().GetTexture("#" + id);
}

// Only reports; reading goes on whatever is missing. If Behaviour is absent, its own row logs one
// line and the rows for the elements inside it are passed over.
void LogMissingContainers(const Core::XmlNode* root)
{
    for (const auto& expected : kExpected) {
        // The test looks at the first character of the parent's name, which is zero for an empty
        // string, so such a row is searched for directly under the root.
        const Core::XmlNode* parent = *expected.first ? Child(root, expected.first) : root;
        // A missing parent is logged once, for itself.
        if (parent && !Child(parent, expected.second))
            Core::LogError(kLogTitle, std::string(LittlePeople::kSettingsFile) + ": no <" + expected.second +
                                          ">, its settings stay empty");
    }
}

} // namespace

// Reads the whole file in one pass, handing each reader its own element. The readers shown here
// clear their containers before filling them, so loading again replaces the old values instead of
// adding to them.
void LittlePeople::LoadSettings()
{
    const DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    // Without a root nothing has been cleared yet, so the settings keep what they held before the
    // call.
    if (!root)
        return;
    LogMissingContainers(root);
    ReadClickSound(root);
    ReadAnimNameLists(Child(root, "ContinueAnimForText"));
    ReadPeopleObjects(Child(root, "PeopleObjects"));
    _walkAnimRates = ReadRates(Child(root, "WalkAnimV"), "WalkAnimVOne");
    ReadAnimations(root, "WalkAnim", _walkAnims);
    ReadAnimations(root, "StayAnim", _animations);
    // Taken from the stay animations just read, so it must follow that line. It is the first entry
    // in the container's own order, and the test for empty is needed because begin() of an empty
    // container must not be dereferenced.
    _posedAnim = _animations.empty() ? std::string() : _animations.begin()->first;
    ReadAnimations(root, "EditorAnim", _editorAnims);
    // "TalkWindowOffset" holds offsets that nothing uses.
    ReadDropPoints(Child(root, "DropPoints"));
    ReadBehaviour(Child(root, "Behaviour"));
    _trainPoints.clear();
    ForEach(Child(root, "Train"), "Point", [this](const Core::XmlNode* point) {
        // Assigning through the index means that a repeated name overwrites the earlier point, so
        // the last one in the file counts.
        _trainPoints[Core::GetStringAttr(point, "name")] = ReadDropPoint(point, false);
    });
}

// Builds each carried object completely in a local value and then moves it into the table under
// its name.
void LittlePeople::ReadPeopleObjects(const Core::XmlNode* element)
{
    // This also drops the links to the scene objects. The new entries start with a null
    // sceneObject until the person links them again.
    _handObjects.clear();
    ForEach(element, "Object", [this](const Core::XmlNode* node) {
        PeopleObject object;
        object.position = ReadPosition(Child(node, "StartPos"));
        object.depth = Core::GetIntAttr(node, "yBound");
        object.placement = PeopleObject::kAtPlace;
        ForEach(node, "ProjectTexture", [&object](const Core::XmlNode* texture) {
            object.projectTextures.push_back(HashTexture(Core::GetStringAttr(texture, "id")));
            // The in-hand picture is optional and nothing is stored in its place, so the two lists
            // need not match by index. With three pictures of which only the third has idInHand,
            // that one sits at index 0 of inHandTextures.
            if (Core::HasAttr(texture, "idInHand"))
                object.inHandTextures.push_back(HashTexture(Core::GetStringAttr(texture, "idInHand")));
        });
        ForEach(node, "WalkOffset", [&object](const Core::XmlNode* direction) {
            std::vector<FPoint> offsets;
            ForEach(direction, "Offset", [&offsets](const Core::XmlNode* offset) {
                offsets.emplace_back(Core::GetFloatAttr(offset, "x"), Core::GetFloatAttr(offset, "y"));
            });
            // A list is added for every WalkOffset, even an empty one. The position in the file is
            // the drawn arrow, so leaving out an empty list would shift the arrows after it.
            object.walkOffsets.push_back(std::move(offsets));
        });
        ForEach(node, "StayOffset", [&object](const Core::XmlNode* offset) {
            object.stayOffsets.emplace_back(Core::GetFloatAttr(offset, "x"), Core::GetFloatAttr(offset, "y"));
        });
        _handObjects.emplace(Core::GetStringAttr(node, "name"), std::move(object));
    });
}

// Vedro, Box, Basket and Hay have the same shape, a name leading to several points, so one loop
// fills all four. Other is a plain list without names, in the order of the file.
void LittlePeople::ReadDropPoints(const Core::XmlNode* dropPoints)
{
    // Pairs each element name with the member it fills; a further kind of the same shape needs
    // only a new row here, its member and a row in kExpected.
    const std::pair<const char*, std::map<std::string, std::vector<DropPoint>>*> named[] = {
        {"Vedro", &_dropPointsVedro}, {"Box", &_dropPointsBox}, {"Basket", &_dropPointsBasket},
        {"Hay", &_dropPointsHay}};
    for (const auto& kind : named) {
        kind.second->clear();
        ForEach(Child(dropPoints, kind.first), "Point", [&kind](const Core::XmlNode* point) {
            std::vector<DropPoint> points;
            ForEach(point, "IPoint", [&points](const Core::XmlNode* p) { points.push_back(ReadDropPoint(p, true)); });
            // Here emplace keeps the entry already present, so of two points with one name the
            // first counts, the opposite of the train points.
            kind.second->emplace(Core::GetStringAttr(point, "name"), std::move(points));
        });
    }
    _otherDropPoints.clear();
    ForEach(Child(dropPoints, "Other"), "Point",
            [this](const Core::XmlNode* point) { _otherDropPoints.push_back(ReadDropPoint(point, false)); });
}

// Fills everything that his behaviours choose from. Each list is cleared just before its element
// is read, so a missing element leaves it empty rather than stale.
void LittlePeople::ReadBehaviour(const Core::XmlNode* behaviour)
{
    _stayPoints.clear();
    ForEach(Child(behaviour, "StayPoint"), "Point", [this](const Core::XmlNode* node) {
        StayPoint point;
        point.name = Core::GetStringAttr(node, "namePoint");
        point.person = Core::GetStringAttr(node, "person");
        point.tree = Core::GetStringAttr(node, "tree");
        point.firstVertex = Core::GetIntAttr(node, "firstVertex");
        // Each of the three elements holds both a place and an arrow, which is why they are read
        // as drop points and then split into the fields of the stay point.
        const DropPoint radur = ReadDropPoint(Child(node, "PosRadur"), false);
        const DropPoint dog = ReadDropPoint(Child(node, "PosDog"), false);
        const DropPoint tom = ReadDropPoint(Child(node, "PosTom"), false);
        point.posRadur = radur.position;
        point.arrowRadur = radur.arrow;
        point.posDog = dog.position;
        point.arrowDog = dog.arrow;
        point.posTom = tom.position;
        point.arrowTom = tom.arrow;
        _stayPoints.push_back(point);
    });
    ReadFeedHen(Child(behaviour, "FeedHen"));
    // The reader returns the names it met more than once, and each gets its own report; the
    // loading itself continues.
    for (const std::string& name : ReadActiveTalking(Child(behaviour, "ActiveTalking")))
        ReportAssertion("Radur: such ActiveTalking phrase already exist: " + name, kAssertionFailed, kSource,
                        __LINE__);
    ReadPackTalking(Child(behaviour, "PackTalking"));
    ReadTalking(Child(behaviour, "Talking"));
    _talkWithDogPoints.clear();
    ForEach(Child(behaviour, "TalkWithDog"), "Point", [this](const Core::XmlNode* node) {
        TalkWithDogPoint point;
        point.name = Core::GetStringAttr(node, "namePoint");
        point.peopleSit = Core::StringToBool(Core::GetStringAttr(node, "peopleSit"));
        point.arrowPeople = Core::GetIntAttr(node, "arrowPeople");
        point.arrowDog = Core::GetIntAttr(node, "arrowDog");
        point.posPeople = ReadPosition(Child(node, "PosPeople"));
        point.posDog = ReadPosition(Child(node, "PosDog"));
        _talkWithDogPoints.push_back(point);
    });
    _butterflyPoints.clear();
    ForEach(Child(behaviour, "PlayButterfly"), "PointPlay", [this](const Core::XmlNode* node) {
        DropPoint point;
        point.position = ReadPosition(Child(node, "PosPeople"));
        point.arrow = Core::GetIntAttr(node, "arrowPeople");
        _butterflyPoints.push_back(point);
    });
    _stateProbabilities.clear();
    // Cleared as well because a file without any StateProbability would otherwise leave the old
    // weights. With an empty table RunRandomAction can choose nothing and reports it.
    _randomActions.clear();
    ForEach(behaviour, "StateProbability", [this](const Core::XmlNode* node) {
        _stateProbabilities.push_back(ReadStateProbability(node));
        // Every table overwrites the one before, so the last in the file is the one in force after
        // loading. It is a copy: the weights that RunRandomAction changes leave the stored stage
        // tables as they were read.
        _randomActions = _stateProbabilities.back();
    });
    _phrasePacks.clear();
    ForEach(Child(behaviour, "PhrasePacks"), "Pack", [this](const Core::XmlNode* node) {
        const std::string name = Core::GetStringAttr(node, "name");
        // The first pack of a name wins. The index creates an empty pack in the table and Load
        // then fills it in place.
        if (!_phrasePacks.count(name))
            _phrasePacks[name].Load(node, *this);
    });
    ReadOutPurchasePoints(Child(behaviour, "OutPurchasePoints"));
}

// Reads two separate things from one element: the points where he stands to feed the hens, and the
// named curves built from lists of points.
void LittlePeople::ReadFeedHen(const Core::XmlNode* feedHen)
{
    _feedHenPoints.clear();
    ForEach(feedHen, "IPoint", [this](const Core::XmlNode* node) {
        FeedHenPoint point;
        point.name = Core::GetStringAttr(node, "namePoint");
        point.position = ReadPosition(node);
        point.mirror = Core::StringToBool(Core::GetStringAttr(node, "mirror"));
        point.arrow = Core::GetIntAttr(node, "arrow");
        _feedHenPoints.push_back(point);
    });
    _feedHenPaths.clear();
    ForEach(feedHen, "FeedHenPath", [this](const Core::XmlNode* node) {
        const std::string name = Core::GetStringAttr(node, "name");
        // Without this test a second path of the same name would add its keys to the end of the
        // first one and make a single longer curve.
        if (_feedHenPaths.count(name))
            return;
        // A reference, so that the keys go into the stored path and not into a copy.
        SceneGraph::SplinePath<FPoint>& path = _feedHenPaths[name];
        ForEach(node, "IPoint", [&path](const Core::XmlNode* p) {
            const IPoint at = ReadPosition(p);
            path.addKey(FPoint(static_cast<float>(at.x), static_cast<float>(at.y)));
        });
        // Called once all keys are in, because the gradients depend on the neighbouring keys.
        path.CalculateGradient(false);
    });
}
