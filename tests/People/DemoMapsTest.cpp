// The demo's path maps, as persons of the garden and the hall load them
// from the data folder: complete, without a log line, and as the demo's
// scenes need them: every place the demo's settings and scripts send a
// person to stands on ground that person may walk, away from the places of
// the others, and is reached from each of that person's other places; and
// the ground under everything standing in a scene is blocked, in every look
// of the hall's purchases.
#include <cmath>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "Core/LuaHost.h"
#include "Hall/Hall.h"
#include "PeopleTestSupport.h"
#include "Render/ImageLoader.h"

namespace {

using DemoMaps = DemoFolderTest;

TEST_F(DemoMaps, TheGardenAndTheHallLoadTheirMapsWithoutALogLine)
{
    GlobalLogCapture log;
    Probe gardener(true);
    Probe hen(false, PersParent::kHens);
    hen.RefreshPurchaseMaps();
    EXPECT_EQ(log.logged().find("PersParent"), std::string::npos) << log.logged();
    EXPECT_EQ(log.logged().find("Assertion failed"), std::string::npos) << log.logged();

    // The dog picks its places from rows and columns 10 to 89 of either
    // web, the hens from the hall's corner.
    for (const PathWeb* web : {&PersParent::Shared().garden.nodes, &PersParent::Shared().hall.nodes}) {
        ASSERT_GE(web->size(), 90u);
        for (const auto& row : *web)
            ASSERT_GE(row.size(), 90u);
    }
    const PathWeb& hall = PersParent::Shared().hall.nodes;
    int henCells = 0;
    for (int i = 48; i <= 67; ++i)
        for (int j = 3; j <= 20; ++j) {
            ASSERT_EQ(hall[i][j].personNumber, 3) << i << ", " << j;
            henCells += hall[i][j].walkable;
        }
    EXPECT_GT(henCells, 100) << "the hens' corner is mostly open floor";
    EXPECT_FALSE(PersParent::Shared().hallWalkMaps.empty());
    EXPECT_FALSE(hen.GetSoundMaps().empty());
    EXPECT_EQ(gardener.GetSoundMaps().size(), hen.GetSoundMaps().size()) << "both scenes read the hall's sounds";
}

TEST_F(DemoMaps, TheCollectorsEditionHasItsOwnPurchaseMaps)
{
    GlobalLogCapture log;
    info.SetPremium(true);
    Probe hall(false);
    info.SetPremium(false);
    EXPECT_FALSE(hall.GetSoundMaps().empty());
    EXPECT_EQ(log.logged().find("PersParent"), std::string::npos) << log.logged();
}

// ---- the places of the demo's people

// A place where a person of the demo stands: its scene, the walker's
// class, who stands there and the file that says so.
struct Place
{
    bool garden;
    int personClass;
    std::string who;
    std::string from;
    IPoint at;
};

std::string Describe(const Place& place)
{
    return (place.who.empty() ? std::string("anybody") : place.who) + " at (" + std::to_string(place.at.x) + ", " + std::to_string(place.at.y) + ") in the " +
           (place.garden ? "garden" : "hall") + ", from " + place.from;
}

// Each place once: many purchases share one out-point.
void AddPlace(std::vector<Place>& places, const Place& place)
{
    for (const Place& known : places)
        if (known.garden == place.garden && known.who == place.who && known.at == place.at)
            return;
    places.push_back(place);
}

// Where the settings files keep places: the elements under the root, in
// order (every element of each name), whose "x" and "y" are a place.
struct SettingsPlaces
{
    const char* file;
    std::vector<const char*> path;
    bool garden;
    int personClass;
    const char* who;
};

const SettingsPlaces kSettingsPlaces[] = {
    // The farmer's greeting place in the barn, with Tom's and the dog's
    // beside it; where he feeds the hens; the shop tutorial's places.
    {"Radur_Settings.xml", {"Behaviour", "StayPoint", "Point", "PosRadur"}, false, PersParent::kPeople, "Radur"},
    {"Radur_Settings.xml", {"Behaviour", "StayPoint", "Point", "PosTom"}, false, PersParent::kPeople, "Tom"},
    {"Radur_Settings.xml", {"Behaviour", "StayPoint", "Point", "PosDog"}, false, PersParent::kDog, "Dog"},
    {"Radur_Settings.xml", {"Behaviour", "FeedHen", "IPoint"}, false, PersParent::kPeople, "Radur"},
    {"Radur_Settings.xml", {"Train", "Point"}, false, PersParent::kPeople, "Radur"},
    // The hall's named places, where any of its people may be sent.
    {"Hall_Positions.xml", {"Position", "Variant", "Points", "Point"}, false, PersParent::kPeople, ""},
    {"Animal_Settings.xml", {"Chicken", "Land", "Point"}, false, PersParent::kHens, "Chicken"},
    // His talk with the dog on the porch, and where each watches a garden
    // purchase being chosen; Tom's falls and his chase round the coop; the
    // dog's ball game.
    {"Radur_Settings.xml", {"Behaviour", "TalkWithDog", "Point", "PosPeople"}, true, PersParent::kPeople, "Radur"},
    {"Radur_Settings.xml", {"Behaviour", "TalkWithDog", "Point", "PosDog"}, true, PersParent::kDog, "Dog"},
    {"Radur_Settings.xml", {"Behaviour", "OutPurchasePoints", "Purchase", "IPoint"}, true, PersParent::kPeople, "Radur"},
    {"Tom_Settings.xml", {"Behaviour", "OutPurchasePoints", "Purchase", "IPoint"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "FallPoints", "Point", "Pos1"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "FallPoints", "Point", "Pos2"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "FallPoints", "Point", "Pos3"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "CatchChickenPoints", "Point", "PosWalk"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "CatchChickenPoints", "Point", "PosSlink"}, true, PersParent::kPeople, "Tom"},
    {"Animal_Settings.xml", {"Dog", "OutPurchasePoints", "Purchase", "IPoint"}, true, PersParent::kDog, "Dog"},
    {"Animal_Settings.xml", {"Dog", "BallPoints", "Point"}, true, PersParent::kDog, "Dog"},
};

void CollectElements(const Core::XmlNode* node, const std::vector<const char*>& path, std::size_t depth,
                     std::vector<const Core::XmlNode*>& found)
{
    if (depth == path.size()) {
        found.push_back(node);
        return;
    }
    for (const Core::XmlNode* child = node->first_node(path[depth]); child; child = child->next_sibling(path[depth]))
        CollectElements(child, path, depth + 1, found);
}

// Where the scripts keep places: a global table, each of whose entries
// (at any depth) that begins with two numbers is a place.
struct ScriptPlaces
{
    const char* table;
    bool garden;
    int personClass;
    const char* who;
};

const ScriptPlaces kScriptPlaces[] = {
    {"Radur_Spots.hall", false, PersParent::kPeople, "Radur"},
    {"Radur_Spots.garden", true, PersParent::kPeople, "Radur"},
    {"Tom_Spots.hall", false, PersParent::kPeople, "Tom"},
    {"Tom_Spots.garden", true, PersParent::kPeople, "Tom"},
    {"Linda_Spots.hall", false, PersParent::kPeople, "Linda"},
    {"Linda_Spots.garden", true, PersParent::kPeople, "Linda"},
    {"Dog_Spots.hall", false, PersParent::kDog, "Dog"},
    {"Dog_Spots.garden", true, PersParent::kDog, "Dog"},
};

// The number of places found in the table.
int CollectTablePlaces(const luabind::object& table, const ScriptPlaces& source, std::vector<Place>& places)
{
    if (luabind::type(table) != LUA_TTABLE)
        return 0;
    const luabind::object x = table[1], y = table[2];
    if (luabind::type(x) == LUA_TNUMBER && luabind::type(y) == LUA_TNUMBER) {
        AddPlace(places, {source.garden, source.personClass, source.who, std::string("the script's ") + source.table,
                          IPoint(luabind::object_cast<int>(x), luabind::object_cast<int>(y))});
        return 1;
    }
    int found = 0;
    for (luabind::iterator entry(table), end; entry != end; ++entry)
        found += CollectTablePlaces(*entry, source, places);
    return found;
}

// Where the scene files put their persons first, by the object's type.
struct StartPlaces
{
    const char* file;
    bool garden;
};

const StartPlaces kStartPlaces[] = {{"Hall_Purchases.xml", false}, {"Purchases.xml", true}};

const std::map<std::string, std::pair<int, std::string>> kWalkerOfType = {
    {"littlePeople", {PersParent::kPeople, "Radur"}}, {"Tom", {PersParent::kPeople, "Tom"}},
    {"Linda", {PersParent::kPeople, "Linda"}},       {"Dog", {PersParent::kDog, "Dog"}},
    {"Chicken", {PersParent::kHens, "Chicken"}},
};

std::vector<Place> DemoPlaces()
{
    std::vector<Place> places;
    for (const StartPlaces& source : kStartPlaces) {
        const XmlText file(ReadAll(source.file));
        for (const Core::XmlNode* o = file.root()->first_node("Objects")->first_node("Object"); o;
             o = o->next_sibling("Object")) {
            const auto walker = kWalkerOfType.find(Core::GetStringAttr(o, "type"));
            if (walker != kWalkerOfType.end())
                AddPlace(places, {source.garden, walker->second.first, walker->second.second, source.file,
                                  IPoint(Core::GetIntAttr(o, "x"), Core::GetIntAttr(o, "y"))});
        }
    }
    for (const SettingsPlaces& source : kSettingsPlaces) {
        const XmlText file(ReadAll(source.file));
        EXPECT_NE(file.root(), nullptr) << source.file;
        if (!file.root())
            continue;
        std::vector<const Core::XmlNode*> found;
        CollectElements(file.root(), source.path, 0, found);
        EXPECT_FALSE(found.empty()) << source.file << " " << source.path.back();
        for (const Core::XmlNode* element : found)
            AddPlace(places, {source.garden, source.personClass, source.who, source.file,
                              IPoint(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y"))});
    }
    for (const char* script : {"Radur.lua", "Tom.lua", "Linda.lua", "Person_Logic.lua"})
        Core::Include(script);
    for (const ScriptPlaces& source : kScriptPlaces) {
        const std::string name = source.table;
        const std::string::size_type dot = name.find('.');
        const luabind::object table = luabind::globals(Core::MainLuaState)[name.substr(0, dot)][name.substr(dot + 1)];
        EXPECT_GT(CollectTablePlaces(table, source, places), 0) << "no places in " << source.table;
    }
    return places;
}

// The node a place stands on: the one nearest to it.
const PathNode& NodeUnder(const PersParent& walker, const IPoint& at)
{
    const IPoint cell = walker.NearestNodeToPointAny(at);
    return walker.Web().nodes[std::size_t(cell.x)][std::size_t(cell.y)];
}

TEST_F(DemoMaps, EveryPlaceOfTheDemosPeopleIsOnGroundTheyMayWalk)
{
    GlobalLogCapture log;
    for (const Place& place : DemoPlaces()) {
        const Probe walker(place.garden, place.personClass);
        const PathNode& node = NodeUnder(walker, place.at);
        EXPECT_TRUE(node.walkable && walker.IsAllowedForPerson(node.personNumber)) << Describe(place);
        EXPECT_LE(std::hypot(node.x - place.at.x, node.y + node.h - place.at.y), 8.0)
            << Describe(place) << ": off the web";
    }
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

TEST_F(DemoMaps, NoTwoPersonsOfAScenesShareAPlace)
{
    // Two persons this close would stand in each other.
    constexpr double kApart = 45.0;
    const std::vector<Place> places = DemoPlaces();
    for (std::size_t a = 0; a < places.size(); ++a)
        for (std::size_t b = a + 1; b < places.size(); ++b) {
            const Place& one = places[a];
            const Place& other = places[b];
            // The hens share their corner; the hall's named places are
            // everybody's.
            if (one.garden != other.garden || one.who == other.who || one.who.empty() || other.who.empty() ||
                one.personClass == PersParent::kHens || other.personClass == PersParent::kHens)
                continue;
            EXPECT_GE(std::hypot(one.at.x - other.at.x, one.at.y - other.at.y), kApart)
                << Describe(one) << " and " << Describe(other);
        }
}

TEST_F(DemoMaps, EveryPersonWalksBetweenAnyTwoOfItsPlaces)
{
    std::map<std::pair<bool, int>, std::vector<Place>> byWalker;
    for (const Place& place : DemoPlaces())
        byWalker[{place.garden, place.personClass}].push_back(place);
    for (const auto& [walkerKind, places] : byWalker) {
        Probe walker(walkerKind.first, walkerKind.second);
        for (const Place& from : places)
            for (const Place& to : places) {
                if (from.at == to.at)
                    continue;
                walker.FindPath(from.at, to.at);
                const IPoint target = walker.NearestFreeNode(walker.NearestNodeToPoint(to.at), false);
                EXPECT_TRUE(PersParent::SearchWeb()[std::size_t(target.x)][std::size_t(target.y)].reached)
                    << "from " << Describe(from) << " to " << Describe(to);
            }
    }
}

// ---- the ground under the things of the scenes

// The picture of a thing as the scene draws it: its size.
struct Pictures
{
    std::map<std::string, IPoint> sizes;

    Pictures()
    {
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            const std::string file = entry.path().filename().string();
            if (file.size() < 13 || file.compare(file.size() - 13, 13, "Resources.xml") != 0)
                continue;
            const XmlText description(ReadAll(file));
            for (const Core::XmlNode* group = description.root()->first_node(); group; group = group->next_sibling()) {
                const std::string base = Core::GetStringAttrOr(group, "basePath", "");
                for (const Core::XmlNode* t = group->first_node("texture"); t; t = t->next_sibling("texture")) {
                    int w = 0, h = 0;
                    bool alpha = false;
                    if (Render::GetPictureInfo(base + Core::GetStringAttr(t, "path"), w, h, alpha))
                        sizes[Core::GetStringAttr(t, "id")] = IPoint(w, h);
                }
                for (const Core::XmlNode* a = group->first_node("animation"); a; a = a->next_sibling("animation")) {
                    const std::string frames = ReadAll(base + Core::GetStringAttr(a, "path") + ".xml");
                    if (frames.empty())
                        continue;
                    const XmlText sheet(frames);
                    sizes[Core::GetStringAttr(a, "id")] = IPoint(Core::GetIntAttr(sheet.root(), "frameWidth"),
                                                                 Core::GetIntAttr(sheet.root(), "frameHeight"));
                }
            }
        }
    }
};

// A thing standing in a scene: the box of its picture, its feet at the
// bottom.
struct Thing
{
    std::string name;
    IRect box;
};

// The things of a scene file that stand on its ground (below the back of
// the ground): no persons or animals, nothing of the background.
std::vector<Thing> StandingThings(const std::string& sceneFile, int groundBack)
{
    static const Pictures pictures;
    const XmlText scene(ReadAll(sceneFile));
    std::vector<Thing> things;
    for (const Core::XmlNode* o = scene.root()->first_node("Objects")->first_node("Object"); o;
         o = o->next_sibling("Object")) {
        const std::string type = Core::GetStringAttr(o, "type");
        if (type == "Linda" || type == "littlePeople" || type == "Tom" || type == "Dog" || type == "Chicken" ||
            type == "Cow" || type == "Ball" || Core::GetFloatAttr(o, "yBound") > 999.0f)
            continue;
        const auto picture = pictures.sizes.find(Core::GetStringAttr(o, "texID"));
        if (picture == pictures.sizes.end())
            continue;
        const IRect box(Core::GetIntAttr(o, "x"), Core::GetIntAttr(o, "y"), picture->second.x, picture->second.y);
        if (box.y < groundBack)
            things.push_back({Core::GetStringAttr(o, "name"), box});
    }
    return things;
}

// Where a walker would stand in the thing: the middle half of its width,
// just behind its foot.
std::vector<IPoint> NodesUnder(const PathWeb& web, const IRect& box)
{
    std::vector<IPoint> cells;
    for (std::size_t i = 0; i < web.size(); ++i)
        for (std::size_t j = 0; j < web[i].size(); ++j) {
            const PathNode& node = web[i][j];
            if (node.x >= box.x + box.width / 4 && node.x <= box.x + box.width * 3 / 4 && node.y >= box.y + 2 &&
                node.y <= box.y + 8)
                cells.emplace_back(int(i), int(j));
        }
    return cells;
}

void ExpectBlockedUnder(const PathWeb& web, const Thing& thing, const std::string& look)
{
    for (const IPoint& cell : NodesUnder(web, thing.box))
        EXPECT_FALSE(web[std::size_t(cell.x)][std::size_t(cell.y)].walkable)
            << thing.name << look << ": cell " << cell.x << ", " << cell.y;
}

TEST_F(DemoMaps, TheGroundUnderEveryThingOfTheGardenIsBlocked)
{
    const Probe walker(true);
    const std::vector<Thing> things = StandingThings("Purchases.xml", 325);
    EXPECT_GE(things.size(), 20u);
    for (const Thing& thing : things)
        ExpectBlockedUnder(walker.Web().nodes, thing, "");
}

TEST_F(DemoMaps, TheGroundUnderEveryThingOfTheHallIsBlockedInEveryLook)
{
    const std::vector<Thing> things = StandingThings("Hall_Purchases.xml", 294);
    EXPECT_GE(things.size(), 15u);
    const std::map<std::string, Thing> byName = [&] {
        std::map<std::string, Thing> map;
        for (const Thing& thing : things)
            map.emplace(thing.name, thing);
        return map;
    }();
    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    Probe walker(false);
    const std::vector<HallPurchase>& purchases = hall.GetPurchases();
    ASSERT_EQ(purchases.size(), 25u);
    std::set<std::string> inPurchases;
    for (std::size_t p = 0; p < purchases.size(); ++p)
        for (std::size_t v = 0; v < purchases[p].variants.size(); ++v) {
            std::string progress(purchases.size(), '0');
            progress[p] = char('0' + v);
            info.SetGardenProgress(progress);
            hall.ApplyProgress();
            walker.RefreshPurchaseMaps();
            for (const std::string& name : purchases[p].variants[v]) {
                inPurchases.insert(name);
                const auto thing = byName.find(name);
                if (thing != byName.end())
                    ExpectBlockedUnder(walker.Web().nodes, thing->second,
                                       " (" + purchases[p].name + " in look " + std::to_string(v) + ")");
            }
        }
    for (const Thing& thing : things)
        if (!inPurchases.count(thing.name))
            ExpectBlockedUnder(walker.Web().nodes, thing, "");
}

} // namespace
