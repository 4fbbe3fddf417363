// The map editor's overlays on the headless device: the web's lines in the
// colours of their nodes' numbers, none to a blocked node, the blocked
// marker on the shown points in the garden and on the feet in the hall, the
// panel, the stop at a run of unused cells to the web's edge, the route in
// red, and the farmer drawing them only in developer mode with his editor on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "FarmerDeviceSupport.h"

namespace {

class PathMapEditorDrawing : public FarmerOnDevice
{
protected:
    void SetUp() override
    {
        FarmerOnDevice::SetUp();
        Grid({"....", "....", "....", "...."}, true);
        Grid({"....", "....", "....", "...."}, false);
        clear();
    }

    // A web of the scene, one character a node: '.' walkable, '#' blocked,
    // 'o' blocked and not used; node (i, j) at (300 + 100 j, 200 + 100 i)
    // raised by h.
    static PersParent::SceneWeb& Grid(const std::vector<std::string>& rows, bool inGarden, int h = 0)
    {
        PersParent::SceneWeb& web = SetWeb(rows, inGarden);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = 0; j < rows[i].size(); ++j) {
                PathNode& node = web.nodes[i][j];
                node.x = 300 + 100 * int(j);
                node.y = 200 + 100 * int(i);
                node.h = h;
                node.walkable = rows[i][j] == '.';
                node.notUsed = rows[i][j] == 'o';
                web.fileFlags[i][j] = node.walkable;
            }
        return web;
    }

    // The pixels of the box around (x, y), reach pixels each way, that come
    // near the colour.
    static int CountNear(int x, int y, Rgb colour, int reach = 3)
    {
        int count = 0;
        for (int px = x - reach; px <= x + reach; ++px)
            for (int py = y - reach; py <= y + reach; ++py)
                if (near(pixel(px, py), colour, 20))
                    ++count;
        return count;
    }
};

const Rgb kWhite{255, 255, 255};

TEST_F(PathMapEditorDrawing, AnodesLinesTakeTheColourOfItsPersonOrStepSoundNumber)
{
    const struct
    {
        bool sound;
        int value;
        Rgb colour;
    } cases[] = {
        {false, 0, kWhite},          {false, 1, Rgb{0, 0, 255}},   {false, 2, Rgb{0, 255, 0}},
        {false, 3, Rgb{0, 255, 255}}, {false, 4, Rgb{255, 255, 0}}, {false, 7, kWhite},
        {true, 0, kWhite},           {true, 1, Rgb{255, 0, 0}},    {true, 2, Rgb{0, 255, 0}},
        {true, 3, Rgb{0, 255, 255}},  {true, 4, Rgb{255, 255, 0}},  {true, -1, kWhite},
    };
    Farmer farmer;
    for (const auto& c : cases) {
        clear();
        farmer._editorMode = c.sound ? 1 : 0;
        PathNode& node = PersParent::Shared().garden.nodes[0][0];
        (c.sound ? node.stepSound : node.personNumber) = c.value;
        farmer.DrawEditor();
        // Node (0, 0) joins (1, 0) straight up and (0, 1) to the right.
        EXPECT_GT(CountNear(300, 250, c.colour), 0) << c.sound << " " << c.value;
        EXPECT_GT(CountNear(350, 200, c.colour), 0) << c.sound << " " << c.value;
        node.stepSound = 3;
        node.personNumber = 0;
    }
}

TEST_F(PathMapEditorDrawing, NoLineGoesToABlockedNodeAndTheLinesStandOnTheShownPoints)
{
    Grid({"....", "..#.", "....", "...."}, true, 30);
    Farmer farmer;
    farmer.DrawEditor();
    EXPECT_EQ(CountNear(500, 255, kWhite), 0) << "(0, 2) up to the blocked (1, 2)";
    EXPECT_EQ(CountNear(580, 330, kWhite), 0) << "the blocked (1, 2) to (1, 3)";
    EXPECT_GT(CountNear(400, 255, kWhite), 0) << "(0, 1) up to (1, 1)";
    EXPECT_GT(CountNear(580, 430, kWhite), 0) << "(2, 2) to (2, 3), 30 up";
    EXPECT_EQ(CountNear(580, 400, kWhite), 0) << "not at the foot points";
}

TEST_F(PathMapEditorDrawing, TheBlockedMarkerStandsOnTheShownPointsInTheGardenAndOnTheFeetInTheHall)
{
    // Node (1, 1) at (400, 300), 60 up in the garden: the marker's corners
    // lie halfway to its diagonal neighbours, 50 each way.
    const struct
    {
        const char* what;
        bool inGarden;
        std::vector<std::string> rows;
        IPoint dark;
        IPoint light;
    } cases[] = {
        {"garden", true, {"....", ".#..", "....", "...."}, IPoint(400, 390), IPoint(400, 270)},
        {"hall", false, {"....", ".#..", "....", "...."}, IPoint(400, 270), IPoint(400, 390)},
        {"unused, in the hall", false, {"....", ".o..", "....", "...."}, IPoint(400, 270), IPoint(400, 390)},
        {"in row 0: no marker", false, {".#..", "....", "....", "...."}, IPoint(-1, -1), IPoint(400, 220)},
    };
    for (const auto& c : cases) {
        Grid(c.rows, c.inGarden, 60);
        Farmer farmer(c.inGarden);
        clear();
        fillScreen(0xFFFFFFFF);
        farmer.DrawEditor();
        if (c.dark.x >= 0) {
            EXPECT_TRUE(near(pixel(c.dark.x, c.dark.y), Rgb{115, 115, 115}, 6))
                << c.what << " " << pixel(c.dark.x, c.dark.y);
        }
        EXPECT_TRUE(near(pixel(c.light.x, c.light.y), kWhite)) << c.what << " " << pixel(c.light.x, c.light.y);
    }
}

TEST_F(PathMapEditorDrawing, ThePanelIsGreenAtTheBottomLeft)
{
    Farmer farmer;
    farmer.DrawEditor();
    EXPECT_TRUE(near(pixel(200, 35), Rgb{0, 100, 0})) << pixel(200, 35);
    EXPECT_TRUE(near(pixel(215, 35), Rgb{0, 0, 0})) << pixel(215, 35);
    EXPECT_TRUE(near(pixel(200, 85), Rgb{0, 0, 0})) << pixel(200, 85);
}

TEST_F(PathMapEditorDrawing, ARunOfUnusedCellsToTheWebsEdgeIsReportedAndStopsTheOverlay)
{
    Grid({"....", "o...", "o...", "o..."}, true);
    Farmer farmer;
    GlobalLogCapture log;
    farmer.DrawEditor();
    EXPECT_NE(log.logged().find("very match not use point"), std::string::npos) << log.logged();
    EXPECT_EQ(game->info.getLocalInt("NumOfAssert", 0), 1);
    EXPECT_TRUE(near(pixel(200, 35), Rgb{0, 0, 0})) << "no panel this frame";
    EXPECT_EQ(CountNear(350, 200, kWhite), 0) << "no lines";

    // Said once, not every frame, until the maps are read again.
    farmer.DrawEditor();
    EXPECT_EQ(game->info.getLocalInt("NumOfAssert", 0), 1);
    maps->write(PersParent::kGardenPathMapFile, PathMapXml({{"x='0' y='0' t='1'", "x='9' y='0'"},
                                                            {"x='0' y='9' notUse='1'", "x='9' y='9'"}}));
    game->info.setBool("DevMode", true);
    farmer.AcceptMessage(Message("KeyPress", "115"));
    farmer.AcceptMessage(Message("KeyPress", "108"));
    farmer.DrawEditor();
    EXPECT_EQ(game->info.getLocalInt("NumOfAssert", 0), 2);
}

TEST_F(PathMapEditorDrawing, TheRouteIsARedLineOverItsShownPoints)
{
    Farmer farmer;
    farmer._route = {RoutePoint{10, IPoint(300, 600)}, RoutePoint{10, IPoint(400, 600)},
                     RoutePoint{-20, IPoint(400, 700)}};
    farmer.DrawRouteDebug();
    EXPECT_GT(CountNear(350, 610, Rgb{255, 0, 0}), 0);
    EXPECT_EQ(CountNear(350, 600, Rgb{255, 0, 0}, 2), 0) << "not at the foot points";
    EXPECT_GT(CountNear(400, 645, Rgb{255, 0, 0}), 0) << "up to the next, 20 below its foot point";

    clear();
    farmer._route.resize(1);
    farmer.DrawRouteDebug();
    EXPECT_EQ(CountNear(350, 610, Rgb{255, 0, 0}), 0) << "one point draws nothing";
}

TEST_F(PathMapEditorDrawing, TheFarmerDrawsTheOverlaysOnlyInDeveloperModeWithHisEditorOn)
{
    const struct
    {
        bool devMode;
        bool editor;
        bool drawn;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        game->info.setBool("DevMode", c.devMode);
        Farmer farmer;
        farmer._editorActive = c.editor;
        farmer._route = {RoutePoint{0, IPoint(300, 600)}, RoutePoint{0, IPoint(400, 600)}};
        clear();
        farmer.DrawEffects();
        EXPECT_EQ(near(pixel(200, 35), Rgb{0, 100, 0}), c.drawn) << c.devMode << c.editor;
        EXPECT_EQ(CountNear(350, 600, Rgb{255, 0, 0}) > 0, c.drawn) << c.devMode << c.editor;
    }
}

} // namespace
