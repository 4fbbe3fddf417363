// Writes the demo's path maps into the data folder given on the command
// line: the garden's web, 90 x 90 nodes laid diagonally over the 1024 x 768
// garden with a pond nobody walks into and a sandy path of its own step
// sound; the hall's web, 72 x 40 nodes over the barn's floor with the hens'
// corner (rows 48 to 67, columns 3 to 20, person number 3), a raised loft
// and the fireplace's corner, blocked in the file and opened by the
// purchase maps until the fireplace is bought; the hall's depth zones; and
// the hall purchases' walk and step-sound maps, with the collector's
// edition's copy under Premium.
//
// A step from row i to i + 1 goes up and right on screen, from column j to
// j + 1 up and left, as the route search's direction table has it. The webs
// are written by the game's own path map writer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "People/PersParent.h"
#include "Platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

struct Cells
{
    int firstRow, rows, firstColumn, columns;
    bool contain(int i, int j) const
    {
        return i >= firstRow && i < firstRow + rows && j >= firstColumn && j < firstColumn + columns;
    }
    std::string xml(const std::string& extra) const
    {
        return "<IRect x=\"" + std::to_string(firstRow) + "\" y=\"" + std::to_string(firstColumn) + "\" width=\"" +
               std::to_string(rows) + "\" height=\"" + std::to_string(columns) + "\"" + extra + "/>";
    }
};

const Cells kHens{48, 20, 3, 18};
const Cells kLoft{0, 12, 30, 10};
const Cells kFireplace{20, 6, 30, 6};
const Cells kSecondTable{30, 4, 10, 4};
const Cells kLibrary{2, 4, 2, 6};
const Cells kGround{0, 72, 0, 30};

// Fills the web through the callback, the file flags from the walkable flags.
template <class MakeNode>
void FillWeb(PersParent::SceneWeb& web, int rows, int columns, MakeNode make)
{
    web.nodes.assign(rows, std::vector<PathNode>(columns));
    web.fileFlags.assign(rows, std::vector<bool>(columns));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            make(i, j, web.nodes[i][j]);
            web.fileFlags[i][j] = web.nodes[i][j].walkable;
        }
    web.loaded = true;
}

void GardenNode(int i, int j, PathNode& node)
{
    node.x = 512 + (i - j) * 6;
    node.y = 24 + (i + j) * 4;
    const double px = (node.x - 770) / 95.0;
    const double py = (node.y - 300) / 48.0;
    const bool pond = px * px + py * py <= 1.0;
    node.walkable = node.x >= 16 && node.x <= 1008 && node.y >= 60 && node.y <= 700 && !pond;
    // The sandy path from the gate to the house.
    if (j >= 40 && j <= 43)
        node.stepSound = 1;
}

void HallNode(int i, int j, PathNode& node)
{
    // The web lies on the barn's floor, below the foot of its back wall and
    // left of the stairs, so that the hens' corner is the floor in front of
    // the cowhouse's right half.
    node.x = 477 + (i - j) * 35 / 6;
    node.y = 30 + (i + j) * 12 / 5;
    if (kLoft.contain(i, j))
        node.h = -30;
    node.walkable = !kFireplace.contain(i, j);
    if (kHens.contain(i, j)) {
        node.personNumber = 3;
        node.stepSound = 2;
    }
}

std::string PurchaseMaps()
{
    return "<PurchasesMaps>\n"
           // Open floor where the fireplace will stand, until it is bought.
           "<Purchase name=\"Kamin\">" +
           kFireplace.xml(" transparent=\"true\" h=\"-1\"") +
           "</Purchase>\n"
           // The second table blocks the middle of the hall.
           "<Purchase name=\"Table2\">" +
           kSecondTable.xml(" transparent=\"false\" h=\"-1\"") +
           "</Purchase>\n"
           // The library's corner: its shelves stand there for good.
           "<Purchase name=\"Library\">" +
           kLibrary.xml(" transparent=\"false\" numPerson=\"0\" h=\"-1\"") +
           "</Purchase>\n"
           "<Sound name=\"Ground1\">" +
           kGround.xml(" numSound=\"4\"") +
           "</Sound>\n"
           "<Sound name=\"Ground2\">" +
           kGround.xml(" numSound=\"5\"") +
           "</Sound>\n"
           "<Sound name=\"Stairs1\">" +
           kLoft.xml(" numSound=\"6\"") + "</Sound>\n</PurchasesMaps>\n";
}

std::string DepthZones()
{
    // Hens in their corner are drawn behind the coop's front; walkers on the
    // loft in front of the hall below it.
    const Cells henZone{47, 22, 2, 20};
    const Cells loftZone{-1, 14, 29, 12};
    return "<YBoundMaps>\n" + henZone.xml(" yBound=\"1200\"") + "\n" + loftZone.xml(" yBound=\"-200\"") +
           "\n</YBoundMaps>\n";
}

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
    Core::globalLog.WriteHeader(fs::absolute("make_path_maps_log.htm").string(), true);
    std::error_code error;
    fs::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "make_path_maps: no data folder %s\n", argv[1]);
        return 1;
    }
    GameInfo info;
    gameInfo = &info;
    fs::create_directories("Premium", error);
    if (!Write(PersParent::kPurchaseMapsFile, PurchaseMaps()) ||
        !Write(std::string("Premium/") + PersParent::kPurchaseMapsFile, PurchaseMaps()) ||
        !Write(PersParent::kDepthZonesFile, DepthZones()))
        return 1;

    // Filled webs count as loaded: the walkers below only write them.
    FillWeb(PersParent::Shared().garden, 90, 90, GardenNode);
    FillWeb(PersParent::Shared().hall, 72, 40, HallNode);
    const PersParent gardenWalker(PersParent::kPeople, true);
    const PersParent hallWalker(PersParent::kPeople, false);
    if (!gardenWalker.SavePathMap() || !hallWalker.SavePathMap()) {
        std::fprintf(stderr, "make_path_maps: cannot write the webs (see make_path_maps_log.htm)\n");
        return 1;
    }
    return 0;
}
