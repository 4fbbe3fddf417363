// The demo's path maps, as persons of the garden and the hall load them
// from the data folder: complete, without a log line, and as the demo's
// scenes need them: every place the demo's settings and scripts send a
// person to stands on ground that person may walk and clear of every thing
// of the scene, in every look of every purchase of both editions, away from
// the places of the others, and is reached from each of that person's other
// places; and the ground under everything standing in a scene is blocked,
// in every look of the hall's purchases.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "Core/LuaHost.h"
#include "Hall/Hall.h"
#include "People/Chicken.h"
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

// ---- the things of the scenes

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
    return (place.who.empty() ? std::string("anybody") : place.who) + " at (" + std::to_string(place.at.x) + ", " +
           std::to_string(place.at.y) + ") in the " + (place.garden ? "garden" : "hall") + ", from " + place.from;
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
// order (every element of each name), whose "x" and "y" are a place; with
// whileShopping, only the out-points of the purchase named "", where the
// person waits while the player shops in either scene (the barn names no
// purchase when it tells its people that the shopping begins).
struct SettingsPlaces
{
    const char* file;
    std::vector<const char*> path;
    bool garden;
    int personClass;
    const char* who;
    bool whileShopping = false;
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
    // Where each waits in the barn while the player shops.
    {"Radur_Settings.xml", {"Behaviour", "OutPurchasePoints", "Purchase", "IPoint"}, false, PersParent::kPeople,
     "Radur", true},
    {"Tom_Settings.xml", {"Behaviour", "OutPurchasePoints", "Purchase", "IPoint"}, false, PersParent::kPeople, "Tom",
     true},
    {"Animal_Settings.xml", {"Dog", "OutPurchasePoints", "Purchase", "IPoint"}, false, PersParent::kDog, "Dog", true},
    // His talk with the dog on the porch, and where each watches a garden
    // purchase being chosen; Tom's falls and his chase round the coop, with
    // the hen he sneaks up on; the dog's ball game.
    {"Radur_Settings.xml", {"Behaviour", "TalkWithDog", "Point", "PosPeople"}, true, PersParent::kPeople, "Radur"},
    {"Radur_Settings.xml", {"Behaviour", "TalkWithDog", "Point", "PosDog"}, true, PersParent::kDog, "Dog"},
    {"Radur_Settings.xml", {"Behaviour", "OutPurchasePoints", "Purchase", "IPoint"}, true, PersParent::kPeople, "Radur"},
    {"Tom_Settings.xml", {"Behaviour", "OutPurchasePoints", "Purchase", "IPoint"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "FallPoints", "Point", "Pos1"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "FallPoints", "Point", "Pos2"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "FallPoints", "Point", "Pos3"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "CatchChickenPoints", "Point", "PosWalk"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "CatchChickenPoints", "Point", "PosSlink"}, true, PersParent::kPeople, "Tom"},
    {"Tom_Settings.xml", {"Behaviour", "CatchChickenPoints", "Point", "PosChicken"}, true, PersParent::kHens,
     "Chicken"},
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

// The hens' corner of the hall's web, where the hens of both scenes pick
// the places they wander to.
constexpr int kHenFirstRow = 48, kHenEndRow = 68, kHenFirstColumn = 3, kHenEndColumn = 21;

// Where the garden's hens go: the door of the coop, and the shown points of
// the cells of the hall's corner open to them, which they walk to in the
// garden as they find them in the hall.
void AddGardenHenPlaces(std::vector<Place>& places)
{
    AddPlace(places, {true, PersParent::kHens, "Chicken", "the door of the garden's coop", Chicken::kGardenCoopDoor});
    const Probe hen(false, PersParent::kHens);
    const PersParent::SceneWeb& hall = hen.Web();
    for (int i = kHenFirstRow; i < kHenEndRow && i < int(hall.nodes.size()); ++i)
        for (int j = kHenFirstColumn; j < kHenEndColumn && j < int(hall.nodes[std::size_t(i)].size()); ++j) {
            const PathNode& node = hall.nodes[std::size_t(i)][std::size_t(j)];
            if (hall.fileFlags[std::size_t(i)][std::size_t(j)] && hen.IsAllowedForPerson(node.personNumber))
                AddPlace(places, {true, PersParent::kHens, "Chicken",
                                  "cell " + std::to_string(i) + ", " + std::to_string(j) + " of the hall's hens' corner",
                                  hen.NodeScreenPoint(IPoint(i, j))});
        }
}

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
        if (source.whileShopping)
            found.erase(std::remove_if(found.begin(), found.end(),
                                       [](const Core::XmlNode* point) {
                                           return !Core::GetStringAttr(point->parent(), "name").empty();
                                       }),
                        found.end());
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
    AddGardenHenPlaces(places);
    return places;
}

// The node a place stands on: the one nearest to it.
const PathNode& NodeUnder(const PersParent& walker, const IPoint& at)
{
    const IPoint cell = walker.NearestNodeToPointAny(at);
    return walker.Web().nodes[std::size_t(cell.x)][std::size_t(cell.y)];
}

// Why the walker may not stand at the place on the web as it is now; empty
// when it may: the node under it is open to it and the developer's check
// of a walk target (the node a walk there starts from) passes.
std::string WhyNotStanding(const PersParent& walker, const IPoint& at)
{
    const PathNode& node = NodeUnder(walker, at);
    if (std::hypot(node.x - at.x, node.y + node.h - at.y) > 8.0)
        return "off the web";
    if (!node.walkable)
        return "on a blocked node";
    if (!walker.IsAllowedForPerson(node.personNumber))
        return "on a node of person number " + std::to_string(node.personNumber);
    if (!walker.IsNodeWalkable(walker.NearestNodeToPoint(at)))
        return "beside a blocked node that a walk there starts from (\" ne transparent point\")";
    return std::string();
}

// ---- the looks of the barn

// One look of the barn: the progress that shows it, and what it is.
struct Look
{
    std::string progress;
    std::string name;
};

// Every look of every purchase with nothing else bought, and with every
// other purchase in its first bought look; and everything in its k-th
// bought look (or its last).
std::vector<Look> BarnLooks(const std::vector<HallPurchase>& purchases)
{
    const auto digit = [](const HallPurchase& purchase, std::size_t look) {
        return char('0' + std::min(look, std::max<std::size_t>(purchase.variants.size(), 1) - 1));
    };
    std::vector<Look> looks;
    std::size_t most = 0;
    for (std::size_t p = 0; p < purchases.size(); ++p) {
        most = std::max(most, purchases[p].variants.size());
        for (std::size_t v = 0; v < purchases[p].variants.size(); ++v) {
            std::string alone(purchases.size(), '0'), amongAll;
            for (const HallPurchase& other : purchases)
                amongAll += digit(other, 1);
            alone[p] = amongAll[p] = char('0' + v);
            const std::string name = purchases[p].name + " in look " + std::to_string(v);
            looks.push_back({alone, name + ", nothing else bought"});
            looks.push_back({amongAll, name + ", all else bought"});
        }
    }
    for (std::size_t k = 1; k < most; ++k) {
        std::string all;
        for (const HallPurchase& purchase : purchases)
            all += digit(purchase, k);
        looks.push_back({all, "everything in its look " + std::to_string(k)});
    }
    return looks;
}

// The barn of each edition in each of its looks, with its maps on the web:
// fn(look, walkers), the walkers of the barn by their class.
template <class Fn>
void EveryBarnLook(GameInfo& info, Fn fn)
{
    for (bool collectors : {false, true}) {
        info.SetPremium(collectors);
        PersParent::Shared() = PersParent::SharedMaps();
        Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
        Probe people(false, PersParent::kPeople), dog(false, PersParent::kDog), hens(false, PersParent::kHens);
        const std::map<int, Probe*> walkers = {
            {PersParent::kPeople, &people}, {PersParent::kDog, &dog}, {PersParent::kHens, &hens}};
        for (const Look& look : BarnLooks(hall.GetPurchases())) {
            info.SetGardenProgress(look.progress);
            hall.ApplyProgress();
            people.RefreshPurchaseMaps();
            fn((collectors ? "the collector's edition, " : "") + look.name, walkers);
        }
    }
    info.SetPremium(false);
}

TEST_F(DemoMaps, EveryPlaceOfTheDemosPeopleIsOnGroundTheyMayWalkInEveryLook)
{
    GlobalLogCapture log;
    const std::vector<Place> places = DemoPlaces();
    // The garden's web is one for every look: whatever any look shows is in
    // its way.
    for (const Place& place : places)
        if (place.garden) {
            const Probe walker(true, place.personClass);
            const std::string why = WhyNotStanding(walker, place.at);
            EXPECT_TRUE(why.empty()) << Describe(place) << ": " << why;
        }
    // The barn's changes with the looks of its purchases; each place is told
    // once, in the first look that shuts it.
    std::map<std::size_t, std::string> shut;
    EveryBarnLook(info, [&](const std::string& look, const std::map<int, Probe*>& walkers) {
        for (std::size_t k = 0; k < places.size(); ++k) {
            if (places[k].garden || shut.count(k))
                continue;
            const std::string why = WhyNotStanding(*walkers.at(places[k].personClass), places[k].at);
            if (!why.empty())
                shut[k] = why + " with " + look;
        }
    });
    for (const auto& [k, why] : shut)
        ADD_FAILURE() << Describe(places[k]) << ": " << why;
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

// The places of one walker, each known reached or not from the first: a web
// that lets a person walk from one place to the first and back lets it walk
// between any two.
std::vector<std::string> UnreachedPlaces(Probe& walker, const std::vector<Place>& places)
{
    std::vector<std::string> unreached;
    if (places.empty())
        return unreached;
    walker.FindPath(places.front().at, places.front().at);
    for (const Place& to : places) {
        const IPoint target = walker.NearestFreeNode(walker.NearestNodeToPoint(to.at), false);
        if (!PersParent::SearchWeb()[std::size_t(target.x)][std::size_t(target.y)].reached)
            unreached.push_back(Describe(to) + " from " + Describe(places.front()));
    }
    return unreached;
}

TEST_F(DemoMaps, EveryPersonWalksBetweenAnyTwoOfItsPlacesInEveryLook)
{
    std::map<std::pair<bool, int>, std::vector<Place>> byWalker;
    for (const Place& place : DemoPlaces())
        byWalker[{place.garden, place.personClass}].push_back(place);
    for (const auto& [walkerKind, places] : byWalker)
        if (walkerKind.first) {
            Probe walker(true, walkerKind.second);
            for (const std::string& unreached : UnreachedPlaces(walker, places))
                ADD_FAILURE() << unreached;
        }
    std::map<std::string, std::string> unreachedIn;
    EveryBarnLook(info, [&](const std::string& look, const std::map<int, Probe*>& walkers) {
        for (const auto& [walkerKind, places] : byWalker)
            if (!walkerKind.first)
                for (const std::string& unreached : UnreachedPlaces(*walkers.at(walkerKind.second), places))
                    unreachedIn.emplace(unreached, look);
    });
    for (const auto& [unreached, look] : unreachedIn)
        ADD_FAILURE() << unreached << " with " << look;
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

// How far the feet of a person standing still keep from the picture of a
// thing: beside it, in front of it, or behind its top. Feet inside the
// picture stand between its legs or behind it with their legs hidden; just
// in front of it they stand in its foot; just behind its top they stand on
// it. The dog, smaller than the people, may sit closer in front; the hens'
// places are the web's business alone.
struct Clearance
{
    int side, front, top;
};

const std::map<int, Clearance> kClearance = {{PersParent::kPeople, {20, 20, 20}}, {PersParent::kDog, {30, 8, 20}}};

bool StandsIn(const IPoint& feet, const IRect& box, const Clearance& keep)
{
    return feet.x >= box.x - keep.side && feet.x < box.x + box.width + keep.side && feet.y >= box.y - keep.front &&
           feet.y < box.y + box.height + keep.top;
}

// The scene files of both editions that the scenes stand their things from,
// with the back of their ground.
struct SceneFile
{
    const char* file;
    bool garden;
    int groundBack;
};

const SceneFile kSceneFiles[] = {
    {"Hall_Purchases.xml", false, 294}, {"Premium/Hall_Purchases.xml", false, 294}, {"Purchases.xml", true, 325}};

TEST_F(DemoMaps, EveryPlaceOfTheDemosPeopleStandsClearOfTheThingsOfEveryLook)
{
    // Every thing of each scene, of no purchase or of any look of one, in
    // either edition, also those whose foot is just behind the ground, such
    // as the well; each once.
    std::map<bool, std::map<std::string, IRect>> things;
    for (const SceneFile& scene : kSceneFiles)
        for (const Thing& thing : StandingThings(scene.file, std::numeric_limits<int>::max()))
            things[scene.garden].emplace(thing.name, thing.box);
    EXPECT_GE(things[false].size(), 30u);
    EXPECT_GE(things[true].size(), 30u);
    for (const Place& place : DemoPlaces()) {
        const auto keep = kClearance.find(place.personClass);
        if (keep == kClearance.end())
            continue;
        for (const auto& [name, box] : things[place.garden])
            EXPECT_FALSE(StandsIn(place.at, box, keep->second))
                << Describe(place) << " stands in " << name << " (" << box.x << ", " << box.y << ", " << box.width
                << " x " << box.height << ")";
    }
}

// ---- the ground under the things of the scenes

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
