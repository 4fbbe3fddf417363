/*
 * Loads a scene's path web, lays the hall's purchase maps over it and answers questions about its
 * cells. The first walker of a scene kind fills the shared maps, and every walker then reads its
 * own step-sound maps. The apply methods compare each map entry's variant with the purchase's
 * present state and write into the shared nodes through ForEachCell, so a change reaches all
 * walkers of the hall. The queries look cells up through NodeAt, which answers null outside the
 * web, and turn that null into a harmless default.
 */
#include "People/PersParent.h"

#include <string>

#include "App/ReportAssertion.h"
#include "People/HallObjectState.h"
#include "People/HallPurchaseIndex.h"

namespace {

const char* const kSource = ".\\src\\PersParent";

// Every cell of the rectangle that lies on the web: rows x .. x + width - 1,
// columns y .. y + height - 1. A rectangle reaching past the web, or over a
// shorter row, is cut to what is there.
template <class Visit>
void ForEachCell(PathWeb& web, PathFlagGrid& flags, const IRect& cells, Visit visit)
{
    const int lastRow = static_cast<int>(web.size());
    // Only the start is raised to 0; the end still counts from the given x. With x = -2 and width
    // = 5 the rows visited are 0, 1 and 2, not 0 to 4.
    for (int i = cells.x < 0 ? 0 : cells.x; i < cells.x + cells.width && i < lastRow; ++i) {
        std::vector<PathNode>& row = web[i];
        std::vector<bool>* rowFlags = i < static_cast<int>(flags.size()) ? &flags[i] : nullptr;
        const int lastColumn = static_cast<int>(row.size());
        for (int j = cells.y < 0 ? 0 : cells.y; j < cells.y + cells.height && j < lastColumn; ++j) {
            bool fileFlag = false;
            const bool hasFlag = rowFlags && j < static_cast<int>(rowFlags->size());
            // The flag is handed on as a copy, so a visitor can change the node but not the stored
            // file flag.
            if (hasFlag)
                fileFlag = (*rowFlags)[j];
            visit(row[j], hasFlag, fileFlag);
        }
    }
}

const PathNode* NodeAt(const PathWeb& web, const IPoint& cell)
{
    // The row is tested first because the column limit is that row's own length. The pointer
    // returned leads into the web's vectors and lasts only until they are resized or read again.
    if (cell.x < 0 || cell.x >= static_cast<int>(web.size()))
        return nullptr;
    const std::vector<PathNode>& row = web[cell.x];
    if (cell.y < 0 || cell.y >= static_cast<int>(row.size()))
        return nullptr;
    return &row[cell.y];
}

} // namespace

// The steps go round the cell, so the opposite of direction d is (d + 4) % 8: 1 is (-1, 0) and 5
// is (1, 0).
const IPoint PersParent::kDirections[8] = {IPoint(-1, -1), IPoint(-1, 0), IPoint(-1, 1), IPoint(0, 1),
                                           IPoint(1, 1),   IPoint(1, 0),  IPoint(1, -1), IPoint(0, -1)};

PersParent::SharedMaps& PersParent::Shared()
{
    static SharedMaps maps;
    return maps;
}

PersParent::PersParent(int personClass, bool inGarden) : _personClass(personClass), _inGarden(inGarden)
{
    SceneWeb& web = Web();
    if (!web.loaded) {
        ReadPathMap();
        ReadYBoundMaps();
        ReadPurchaseWalkMaps();
        // Set even if a file could not be read, so later walkers do not try again.
        web.loaded = true;
    }
    ReadPurchaseSoundMaps();
}

PersParent::~PersParent() = default;

void PersParent::SetDirectWalk(bool direct)
{
    _directWalk = direct;
}

bool PersParent::IsWalking() const
{
    return _walking;
}

PersParent::SceneWeb& PersParent::Web() const
{
    return _inGarden ? Shared().garden : Shared().hall;
}

void PersParent::ApplyPurchaseWalkMaps()
{
    if (_inGarden)
        return;
    SceneWeb& web = Shared().hall;
    for (const WalkMap& map : Shared().hallWalkMaps) {
        std::string name = map.key;
        int index = HallPurchaseIndex(name, false);
        int variant = 0;
        // The whole key is tried first and means variant 0. Only an unknown key gives up its last
        // character as the variant: "Lamp2" becomes "Lamp" with variant 2.
        if (index == kNoHallPurchase && !name.empty()) {
            variant = name.back() - '0';
            name.pop_back();
            index = HallPurchaseIndex(name, false);
        }
        if (index == kNoHallPurchase) {
            // The hall has no such purchase to ask about: the entry is left
            // out rather than read against a state that is not there.
            ReportAssertion("In PurchasesMaps.xml : No such purchase as: " + name, kAssertionFailed, kSource,
                            __LINE__);
            continue;
        }
        // A matching entry writes its areas, and a later entry wins where areas overlap. An entry
        // of variant 2 does nothing while the state is 1; only variant 0 entries have something to
        // undo.
        if (GetHallObjectState(index) == variant) {
            for (const WalkArea& area : map.areas)
                ForEachCell(web.nodes, web.fileFlags, area.cells, [&](PathNode& node, bool, bool) {
                    node.walkable = area.walkable;
                    node.personNumber = area.personNumber;
                    if (area.h != -1)
                        node.h = area.h;
                });
        } else if (variant == 0 && name != "Library") {
            // The floor under a purchase that is now bought comes back as
            // the map file has it; the library's floor stays as it was put.
            for (const WalkArea& area : map.areas)
                ForEachCell(web.nodes, web.fileFlags, area.cells, [](PathNode& node, bool hasFlag, bool fileFlag) {
                    if (hasFlag)
                        node.walkable = fileFlag;
                });
        }
    }
}

void PersParent::ApplyPurchaseSoundMaps()
{
    if (_inGarden)
        return;
    SceneWeb& web = Shared().hall;
    for (const auto& entry : _soundMaps) {
        const std::string& key = entry.first;
        if (key.empty())
            continue;
        // Unlike the walk maps, the last character is always taken as the variant here. The
        // empty-key test above keeps size() - 1 and back() valid.
        const int index = HallPurchaseIndex(key.substr(0, key.size() - 1), false);
        if (index == kNoHallPurchase)
            continue;
        const int variant = key.back() - '0';
        if (GetHallObjectState(index) != variant)
            continue;
        for (const SoundArea& area : entry.second)
            ForEachCell(web.nodes, web.fileFlags, area.cells,
                        [&](PathNode& node, bool, bool) { node.stepSound = area.stepSound; });
    }
}

void PersParent::RefreshPurchaseMaps()
{
    ApplyPurchaseWalkMaps();
    ApplyPurchaseSoundMaps();
}

bool PersParent::IsNodeWalkable(const IPoint& cell) const
{
    const PathNode* node = NodeAt(Web().nodes, cell);
    return node && node->walkable;
}

IPoint PersParent::NodeScreenPoint(const IPoint& cell) const
{
    const PathNode* node = NodeAt(Web().nodes, cell);
    return node ? IPoint(node->x, node->y + node->h) : IPoint(0, 0);
}

bool PersParent::IsAtHeightEdge(const IPoint& cell) const
{
    if (_inGarden)
        return false;
    const PathWeb& web = Web().nodes;
    const PathNode* node = NodeAt(web, cell);
    if (!node)
        return false;
    // Any difference counts, up or down, so the cells on both sides of a height step are edges.
    for (const IPoint& step : kDirections) {
        const PathNode* neighbour = NodeAt(web, cell + step);
        if (neighbour && neighbour->h != node->h)
            return true;
    }
    return false;
}

bool PersParent::IsAllowedForPerson(int personNumber) const
{
    // Values 0 and 4 are shared, the others belong to one class. People may use 0, 1 and 4, the
    // dog 0 and 2, the hens 3 and 4.
    if (personNumber == 0)
        return _personClass != kHens;
    if (personNumber == 4)
        return _personClass != kDog;
    return _personClass == personNumber;
}

IPoint PersParent::NearestNodeToPointAny(const IPoint& point) const
{
    const PathWeb& web = Web().nodes;
    // A squared distance, so a node 1000 pixels away or more is not found and the answer stays
    // (-1, -1). On a tie the first node in row order is kept.
    long long best = 1000000;
    IPoint found(-1, -1);
    for (int i = 0; i < static_cast<int>(web.size()); ++i)
        for (int j = 0; j < static_cast<int>(web[i].size()); ++j) {
            const long long dx = static_cast<long long>(web[i][j].x) - point.x;
            const long long dy = static_cast<long long>(web[i][j].y) - point.y;
            const long long d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                found = IPoint(i, j);
            }
        }
    return found;
}
