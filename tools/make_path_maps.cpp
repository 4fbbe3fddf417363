// Writes the demo's path maps into the data folder given on the command
// line, from the scenes as they are drawn: each scene's web of 90 x 90 nodes
// laid diagonally over its ground, blocked under every thing that stands on
// the ground (the footprints its picture's outline gives, tools/SceneFloor.h),
// in the narrow gaps between things where no walker fits, and wherever the
// main floor cannot be reached; the hall's purchase walk and step-sound maps
// for the things that stand only in some looks of a purchase, those of the
// collector's edition's barn under Premium; and the hall's depth zones.
//
// The hall's web lies on the barn's floor below the foot of its back wall,
// with the hens' corner (rows 48 to 67, columns 3 to 20, person number 3,
// straw under foot) on the floor in front of the cowhouse. The garden's lies
// on the near meadow, below the foot of the farmhouse: the sandy path has a
// step sound of its own, and the nodes of the garden where the hens of the
// hall's corner would stand, and the way from there to the coop's door, are
// open to the hens and the people but not the dog, since the garden's hens
// pick their places from the hall's corner and visit the coop.
//
// A step from row i to i + 1 goes up and right on screen, from column j to
// j + 1 up and left, as the route search's direction table has it. The webs
// are written by the game's own path map writer, afresh at every run, and
// every file through a temporary of its own and a rename, so that builds in
// two folders of one checkout never leave half a file.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>

#include "People/Chicken.h"
#include "People/PathMapText.h"
#include "People/PersParent.h"
#include "PictureFiles.h"
#include "Platform/AtomicFile.h"
#include "SceneFloor.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 90;

using Grid = std::vector<std::vector<char>>;

Grid EmptyGrid()
{
    return Grid(kSide, std::vector<char>(kSide, 0));
}

struct Layout
{
    IPoint (*point)(int i, int j);
    SceneFloor::Ground ground;
    // A point on the main floor, from which every walkable node is reached.
    IPoint middle;
};

IPoint HallPoint(int i, int j)
{
    return IPoint(477 + (i - j) * 35 / 6, 30 + (i + j) * 12 / 5);
}

IPoint GardenPoint(int i, int j)
{
    return IPoint(512 + (i - j) * 8, -60 + (i + j) * 16 / 5);
}

// The barn's floor from the foot of its back wall to the front of the
// screen; the garden's near meadow up to the foot of the farmhouse.
const Layout kHall{HallPoint, {10, 1014, 5, 294}, IPoint(500, 170)};
const Layout kGarden{GardenPoint, {10, 1014, 4, 325}, IPoint(512, 200)};

// The hens' corner of the hall's web.
constexpr int kHenFirstRow = 48, kHenEndRow = 68, kHenFirstColumn = 3, kHenEndColumn = 21;

// Gaps narrower than these between two things, front to back and side to
// side, in pixels, are closed: a walker there would stand in both.
constexpr int kDeepestGap = 30;
constexpr int kWidestGap = 36;

bool Inside(int i, int j)
{
    return i >= 0 && j >= 0 && i < kSide && j < kSide;
}

void Cover(const Layout& layout, const Footprint& footprint, Grid& cells)
{
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const IPoint p = layout.point(i, j);
            if (footprint.Contains(p.x, p.y))
                cells[i][j] = 1;
        }
}

Grid Union(const Grid& a, const Grid& b)
{
    Grid cells = a;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            cells[i][j] = a[i][j] || b[i][j];
    return cells;
}

// Solid cells: under things or behind the back of the ground. A walkable
// cell between solid cells along the step (di, dj), the two together at
// most steps away, is shut.
void CloseGaps(Grid& blocked, const Grid& solid, int di, int dj, int steps)
{
    const Grid before = blocked;
    const auto distance = [&](int i, int j, int sign) {
        for (int k = 1; k < steps; ++k) {
            const int a = i + sign * k * di, b = j + sign * k * dj;
            if (Inside(a, b) && solid[a][b])
                return k;
        }
        return steps;
    };
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            if (!before[i][j] && distance(i, j, 1) + distance(i, j, -1) <= steps)
                blocked[i][j] = 1;
}

// The cells of the ground not reached from the main floor are shut, so no
// walk ever starts or ends in a pocket between things.
void ShutPockets(const Layout& layout, Grid& blocked)
{
    int si = -1, sj = -1;
    long best = -1;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            if (blocked[i][j])
                continue;
            const IPoint p = layout.point(i, j);
            const long d = long(p.x - layout.middle.x) * (p.x - layout.middle.x) +
                           long(p.y - layout.middle.y) * (p.y - layout.middle.y);
            if (best < 0 || d < best) {
                best = d;
                si = i;
                sj = j;
            }
        }
    if (si < 0)
        return;
    Grid reached = EmptyGrid();
    std::deque<IPoint> queue{IPoint(si, sj)};
    reached[si][sj] = 1;
    while (!queue.empty()) {
        const IPoint c = queue.front();
        queue.pop_front();
        for (const IPoint& step : PersParent::kDirections) {
            const int a = c.x + step.x, b = c.y + step.y;
            if (Inside(a, b) && !blocked[a][b] && !reached[a][b]) {
                reached[a][b] = 1;
                queue.emplace_back(a, b);
            }
        }
    }
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            if (!reached[i][j])
                blocked[i][j] = 1;
}

// The blocked cells of a scene's web: off the ground, under the things
// given, in the gaps between them and in the pockets they leave.
Grid BlockedCells(const Layout& layout, const Grid& underThings)
{
    Grid solid = underThings;
    Grid blocked = underThings;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const IPoint p = layout.point(i, j);
            if (!layout.ground.Contains(p.x, p.y))
                blocked[i][j] = 1;
            if (p.y > layout.ground.back)
                solid[i][j] = 1;
        }
    // A step of (1, 1) goes straight up the screen, one of (1, -1) right.
    const int up = layout.point(1, 1).y - layout.point(0, 0).y;
    const int right = layout.point(1, -1).x - layout.point(0, 0).x;
    CloseGaps(blocked, solid, 1, 1, kDeepestGap / up);
    CloseGaps(blocked, solid, 1, -1, kWidestGap / right);
    ShutPockets(layout, blocked);
    return blocked;
}

void FillWeb(PersParent::SceneWeb& web, const Layout& layout, const Grid& blocked)
{
    web.nodes.assign(kSide, std::vector<PathNode>(kSide));
    web.fileFlags.assign(kSide, std::vector<bool>(kSide));
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            PathNode& node = web.nodes[i][j];
            const IPoint p = layout.point(i, j);
            node.x = p.x;
            node.y = p.y;
            node.walkable = !blocked[i][j];
            web.fileFlags[i][j] = node.walkable;
        }
    web.loaded = true;
}

bool InHenCorner(int i, int j)
{
    return i >= kHenFirstRow && i < kHenEndRow && j >= kHenFirstColumn && j < kHenEndColumn;
}

// Whether a screen point is where a node of the hall's hens' corner
// stands, or within a cell of one: the garden's nodes lie apart from the
// hall's, and the hens walk to the garden node nearest to each.
bool OnHallHenCorner(const IPoint& p)
{
    // The hall's layout turned round: u = i - j, v = i + j.
    const double u = (p.x - 477) * 6.0 / 35.0;
    const double v = (p.y - 30) * 5.0 / 12.0;
    const double i = (u + v) / 2.0, j = (v - u) / 2.0;
    return i >= kHenFirstRow - 1 && i <= kHenEndRow && j >= kHenFirstColumn - 1 && j <= kHenEndColumn;
}

// ---- the hall's purchase maps

// One "IRect" per run of cells of a row with the same person number.
std::string Rects(const Grid& cells, const PathWeb& web, const std::string& flags)
{
    std::string text;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide;) {
            if (!cells[i][j]) {
                ++j;
                continue;
            }
            const int person = web[i][j].personNumber;
            int end = j;
            while (end < kSide && cells[i][end] && web[i][end].personNumber == person)
                ++end;
            text += "<IRect x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(j) + "\" width=\"1\" height=\"" +
                    std::to_string(end - j) + "\"" + flags + " numPerson=\"" + std::to_string(person) +
                    "\" h=\"-1\"/>";
            j = end;
        }
    return text;
}

bool Any(const Grid& cells)
{
    for (const auto& row : cells)
        for (char c : row)
            if (c)
                return true;
    return false;
}

// Cells of a but not of b.
Grid Minus(const Grid& a, const Grid& b)
{
    Grid cells = a;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            cells[i][j] = a[i][j] && !b[i][j];
    return cells;
}

// For a purchase whose looks stand on different cells: an entry for the
// unbought look (undone when it is bought) and one per bought look, each
// first opening what the other looks cover, then covering its own.
std::string PurchaseWalkMaps(const std::string& name, const std::vector<Grid>& ownCells, const PathWeb& web)
{
    std::string text;
    for (std::size_t v = 0; v < ownCells.size() && v < 10; ++v) {
        Grid others = EmptyGrid();
        for (std::size_t w = 0; w < ownCells.size(); ++w)
            if (w != v)
                others = Union(others, ownCells[w]);
        const Grid open = Minus(others, ownCells[v]);
        if (!Any(open) && !Any(ownCells[v]))
            continue;
        text += "<Purchase name=\"" + name + (v == 0 ? "" : std::to_string(v)) + "\">" +
                Rects(open, web, " transparent=\"true\"") + Rects(ownCells[v], web, " transparent=\"false\"") +
                "</Purchase>\n";
    }
    return text;
}

// The floor's step sound in one of its looks: the whole web but the hens'
// corner, where the straw sounds whatever the look.
std::string FloorSound(int sound)
{
    const auto rect = [sound](int row, int rows, int column, int columns) {
        return "<IRect x=\"" + std::to_string(row) + "\" y=\"" + std::to_string(column) + "\" width=\"" +
               std::to_string(rows) + "\" height=\"" + std::to_string(columns) + "\" numSound=\"" +
               std::to_string(sound) + "\"/>";
    };
    const int henRows = kHenEndRow - kHenFirstRow;
    return rect(0, kHenFirstRow, 0, kSide) + rect(kHenEndRow, kSide - kHenEndRow, 0, kSide) +
           rect(kHenFirstRow, henRows, 0, kHenFirstColumn) +
           rect(kHenFirstRow, henRows, kHenEndColumn, kSide - kHenEndColumn);
}

// The scene file read with its pictures; false, with every reason told, when
// it cannot be read or a thing of it has no picture to measure: a thing
// left out would leave the ground under it open to the walkers.
bool ReadFloor(SceneFloor& floor, const std::string& sceneFile)
{
    std::string error;
    if (!floor.Read(sceneFile, error)) {
        std::fprintf(stderr, "make_path_maps: %s\n", error.c_str());
        return false;
    }
    for (const std::string& problem : floor.Problems())
        std::fprintf(stderr, "make_path_maps: %s: %s\n", sceneFile.c_str(), problem.c_str());
    return floor.Problems().empty();
}

// One edition's barn: the cells of its web blocked whatever is bought, and
// the cells each look of each purchase covers.
struct Barn
{
    Grid blocked;
    std::vector<std::string> purchases;
    std::vector<std::vector<Grid>> looks;
};

bool ReadBarn(const std::string& sceneFile, Barn& barn)
{
    SceneFloor floor(kHall.ground);
    if (!ReadFloor(floor, sceneFile))
        return false;

    // What stands whatever is bought: things of no purchase, and the cells
    // every look of a purchase covers.
    Grid always = EmptyGrid();
    for (const auto& [name, footprint] : floor.Standing())
        if (!floor.InSomePurchase(name))
            Cover(kHall, footprint, always);
    for (const SceneFloor::Purchase& purchase : floor.Purchases()) {
        barn.purchases.push_back(purchase.name);
        barn.looks.emplace_back();
        Grid every;
        for (const std::vector<std::string>& variant : purchase.variants) {
            Grid cells = EmptyGrid();
            for (const std::string& object : variant) {
                const auto found = floor.Standing().find(object);
                if (found != floor.Standing().end())
                    Cover(kHall, found->second, cells);
            }
            if (every.empty()) {
                every = cells;
            } else {
                for (int i = 0; i < kSide; ++i)
                    for (int j = 0; j < kSide; ++j)
                        every[i][j] = every[i][j] && cells[i][j];
            }
            barn.looks.back().push_back(cells);
        }
        if (!every.empty())
            always = Union(always, every);
    }
    barn.blocked = BlockedCells(kHall, always);
    return true;
}

// The walk maps of the barn's purchases on the web, with the floor's step
// sounds.
std::string PurchaseMaps(const Barn& barn, const PathWeb& web)
{
    std::string text = "<PurchasesMaps>\n";
    for (std::size_t p = 0; p < barn.looks.size(); ++p) {
        std::vector<Grid> own;
        for (const Grid& cells : barn.looks[p])
            own.push_back(Minus(cells, barn.blocked));
        text += PurchaseWalkMaps(barn.purchases[p], own, web);
    }
    return text + "<Sound name=\"Ground1\">" + FloorSound(4) + "</Sound>\n<Sound name=\"Ground2\">" + FloorSound(5) +
           "</Sound>\n</PurchasesMaps>\n";
}

// The hall's web and the walk maps of its purchases in both editions. The
// collector's edition's barn adds purchases, but the web is one: what
// stands on its floor whatever is bought must be the standard barn's.
bool MakeHall(std::string& purchaseMaps, std::string& premiumPurchaseMaps)
{
    Barn barn, premium;
    if (!ReadBarn("Hall_Purchases.xml", barn) || !ReadBarn("Premium/Hall_Purchases.xml", premium))
        return false;
    if (premium.blocked != barn.blocked) {
        std::fprintf(stderr, "make_path_maps: Premium/Hall_Purchases.xml: the things that stand whatever is bought "
                             "differ from those of Hall_Purchases.xml, whose web both editions walk\n");
        return false;
    }

    PersParent::SceneWeb& web = PersParent::Shared().hall;
    FillWeb(web, kHall, barn.blocked);
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            if (InHenCorner(i, j)) {
                web.nodes[i][j].personNumber = 3;
                web.nodes[i][j].stepSound = 2;
            }
    purchaseMaps = PurchaseMaps(barn, web.nodes);
    premiumPurchaseMaps = PurchaseMaps(premium, web.nodes);
    return true;
}

// The garden's hens walk from their corner to the door of the coop and
// back: the nodes of the shortest way over open ground from the door to the
// corner, and those beside them, are open to the hens as the corner is.
bool OpenTheWayToTheCoop(PathWeb& web)
{
    IPoint door(0, 0);
    long nearest = -1;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const PathNode& node = web[i][j];
            const long dx = node.x - Chicken::kGardenCoopDoor.x, dy = node.y - Chicken::kGardenCoopDoor.y;
            if (node.walkable && (nearest < 0 || dx * dx + dy * dy < nearest)) {
                nearest = dx * dx + dy * dy;
                door = IPoint(i, j);
            }
        }
    std::vector<std::vector<IPoint>> from(kSide, std::vector<IPoint>(kSide, IPoint(-1, -1)));
    std::deque<IPoint> queue{door};
    from[door.x][door.y] = door;
    IPoint corner(-1, -1);
    while (!queue.empty() && corner.x < 0) {
        const IPoint c = queue.front();
        queue.pop_front();
        if (web[c.x][c.y].personNumber == 4) {
            corner = c;
            break;
        }
        for (const IPoint& step : PersParent::kDirections) {
            const int a = c.x + step.x, b = c.y + step.y;
            if (Inside(a, b) && web[a][b].walkable && from[a][b].x < 0) {
                from[a][b] = c;
                queue.emplace_back(a, b);
            }
        }
    }
    if (nearest < 0 || corner.x < 0) {
        std::fprintf(stderr, "make_path_maps: no way over the garden from the hens' corner to the coop's door\n");
        return false;
    }
    for (IPoint c = corner;; c = from[c.x][c.y]) {
        for (const IPoint& step : PersParent::kDirections) {
            const int a = c.x + step.x, b = c.y + step.y;
            if (Inside(a, b) && web[a][b].walkable)
                web[a][b].personNumber = 4;
        }
        web[c.x][c.y].personNumber = 4;
        if (c == door)
            break;
    }
    return true;
}

bool MakeGarden()
{
    SceneFloor floor(kGarden.ground);
    if (!ReadFloor(floor, "Purchases.xml"))
        return false;
    // The garden has no purchase maps: whatever any look shows is in the way
    // in every look.
    Grid under = EmptyGrid();
    for (const auto& entry : floor.Standing())
        Cover(kGarden, entry.second, under);
    const Grid blocked = BlockedCells(kGarden, under);

    PersParent::SceneWeb& web = PersParent::Shared().garden;
    FillWeb(web, kGarden, blocked);

    int width = 0, height = 0;
    std::vector<unsigned char> back;
    std::string error;
    const std::string backFile = floor.PictureFile("GardenBack");
    if (!ReadJpeg(backFile, width, height, back, error)) {
        std::fprintf(stderr, "make_path_maps: %s: %s\n", backFile.c_str(), error.c_str());
        return false;
    }
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            PathNode& node = web.nodes[i][j];
            if (OnHallHenCorner(IPoint(node.x, node.y)))
                node.personNumber = 4;
            const int row = height - 1 - node.y;
            if (node.x < 0 || node.x >= width || row < 0 || row >= height)
                continue;
            const unsigned char* pixel = &back[(std::size_t(row) * std::size_t(width) + std::size_t(node.x)) * 4];
            // Sand: the path from the front of the meadow to the horizon.
            if (pixel[0] > 180 && pixel[1] > 150 && pixel[2] < 160 && pixel[0] > pixel[1])
                node.stepSound = 1;
        }
    return OpenTheWayToTheCoop(web.nodes);
}

// No depth zones: every thing of the hall is drawn by the foot of its
// picture, as the people are, so the webs' footprints keep the people at
// their right depth without them.
const char* const kDepthZones = "<YBoundMaps>\n</YBoundMaps>\n";

bool Write(const std::string& path, const std::string& text)
{
    if (Platform::WriteFileAtomically(path, text))
        return true;
    std::fprintf(stderr, "make_path_maps: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_path_maps DATA_FOLDER\n");
        return 2;
    }
    std::error_code error;
    fs::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "make_path_maps: no data folder %s\n", argv[1]);
        return 1;
    }
    std::string purchaseMaps, premiumPurchaseMaps;
    if (!MakeHall(purchaseMaps, premiumPurchaseMaps) || !MakeGarden())
        return 1;
    // Every file from nothing but the scenes and their pictures, whatever an
    // earlier run left in its place.
    const PersParent::SharedMaps& webs = PersParent::Shared();
    fs::create_directories("Premium", error);
    if (!Write(PersParent::kPurchaseMapsFile, purchaseMaps) ||
        !Write(std::string("Premium/") + PersParent::kPurchaseMapsFile, premiumPurchaseMaps) ||
        !Write(PersParent::kDepthZonesFile, kDepthZones) ||
        !Write(PersParent::kHallPathMapFile, PathMapText(webs.hall)) ||
        !Write(PersParent::kGardenPathMapFile, PathMapText(webs.garden)))
        return 1;
    return 0;
}
