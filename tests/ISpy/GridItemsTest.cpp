// The grid items that bend under the mouse: the grid laid over the picture,
// its room of 100 cells each way, a mouse that must move sideways to push,
// the rows that never move, settling back, drawing cell by cell while bent,
// a child's offset at the grid's edge, and the ribbon's hit rectangle.
#include <algorithm>
#include <cmath>

#include "ISpy/ISpyLenta.h"
#include "ItemTestSupport.h"

namespace {

class GridItems : public ItemTest
{
protected:
    template <class Item = ISpyPurchaseSetkaWithMoving>
    std::unique_ptr<Item> item(const std::string& attributes = "", const std::string& textureId = "p")
    {
        return make<Item>("<picture textureId='" + textureId +
                          "' x='100' y='100' objectId='cloth' name='Cloth'><attributes type='DeformationSetka' " +
                          attributes + "/></picture>");
    }
    // Runs updates of 1/50 s with the mouse at the point given for each.
    template <class Path>
    static void run(ISpyPurchaseSetkaWithMoving& grid, int frames, Path mouseAt)
    {
        for (int frame = 0; frame < frames; ++frame) {
            grid.MouseMove(mouseAt(frame));
            grid.Update(0.02f);
        }
    }
    // The largest distance of a grid point from where it was laid.
    static float LargestBend(ISpyPurchaseSetkaWithMoving& grid)
    {
        float largest = 0.0f;
        for (int i = 0; i <= int(grid.rows); ++i)
            for (int j = 0; j <= int(grid.columns); ++j)
                largest = std::max(largest, grid.Point(i, j).Distance(FPoint(120.0f / grid.columns * float(j),
                                                                             90.0f / grid.rows * float(i))));
        return largest;
    }
};

TEST_F(GridItems, APictureIsCutIntoCellsOfTheQuadSizesWithinTheGridsRoom)
{
    picture("p", 120, 90);
    const auto grid = item();
    EXPECT_FLOAT_EQ(grid->columns, 10.0f);
    EXPECT_FLOAT_EQ(grid->rows, 10.0f);
    EXPECT_EQ(grid->Point(0, 0), FPoint(0.0f, 0.0f));
    EXPECT_EQ(grid->Point(10, 10), FPoint(120.0f, 90.0f)) << "11 x 11 points";
    EXPECT_EQ(grid->Point(3, 4), FPoint(48.0f, 27.0f));
    EXPECT_TRUE(grid->settled);

    const struct
    {
        const char* attributes;
        float columns, rows;
        bool logged;
    } cases[] = {
        {"WidthQuad='1' HeightQuad='0.5'", 100.0f, 100.0f, true},
        {"WidthQuad='0' HeightQuad='0'", 100.0f, 100.0f, true},
        {"WidthQuad='200' HeightQuad='100'", 1.0f, 1.0f, true},
        {"WidthQuad='1.195' HeightQuad='0.895'", 100.0f, 100.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::size_t before = GlobalLogCapture::count(logged(), "the grid picture \"cloth\" would have");
        auto clamped = item(c.attributes);
        EXPECT_FLOAT_EQ(clamped->columns, c.columns);
        EXPECT_FLOAT_EQ(clamped->rows, c.rows);
        EXPECT_EQ(GlobalLogCapture::count(logged(), "the grid picture \"cloth\" would have") > before, c.logged);
        // A bent grid of the clamped size updates and draws inside its room.
        run(*clamped, 20, [](int frame) { return IPoint(100 + 6 * frame, 140); });
        clamped->Draw();
        // The far corner takes the last point of the grid, which never moves.
        EXPECT_EQ(clamped->GetChildTransform(FPoint(220.0f, 190.0f), true), math::Vector3(0.0f, 0.0f, 0.0f));
    }
}

TEST_F(GridItems, AStillMousePushesNothingAndAMovingOneBendsTheCellsItCrossesThenTheySettle)
{
    picture("p", 120, 90);
    auto grid = item();
    run(*grid, 50, [](int) { return IPoint(160, 130); });
    EXPECT_TRUE(grid->settled) << "a mouse standing still on the picture";
    EXPECT_FLOAT_EQ(LargestBend(*grid), 0.0f);

    // A sweep to the right across the lower rows.
    run(*grid, 20, [](int frame) { return IPoint(95 + 7 * frame, 130); });
    EXPECT_FALSE(grid->settled);
    EXPECT_GT(LargestBend(*grid), 1.0f);
    float rightward = 0.0f;
    for (int j = 0; j <= 10; ++j)
        rightward += grid->LinkAt(3, j).angle;
    EXPECT_GT(rightward, 0.0f) << "the links tilt the way the mouse went";
    // The two last rows of points stay where they were laid.
    for (int j = 0; j <= 10; ++j) {
        EXPECT_EQ(grid->Point(9, j), FPoint(12.0f * float(j), 81.0f));
        EXPECT_EQ(grid->Point(10, j), FPoint(12.0f * float(j), 90.0f));
    }

    run(*grid, 2000, [](int) { return IPoint(400, 400); });
    EXPECT_TRUE(grid->settled);
    EXPECT_LT(LargestBend(*grid), 1.0f);
}

TEST_F(GridItems, BlockedRowsAndTheStopRowKeepTheirPlaces)
{
    picture("p", 120, 90);
    auto grid = item("blockUpper='6' blockLower='1' stopPoint='4'");
    run(*grid, 20, [](int frame) { return IPoint(95 + 7 * frame, 100 + 4 * frame); });
    ASSERT_FALSE(grid->settled);
    for (int row : {0, 1, 4, 6, 7, 8}) {
        for (int j = 0; j <= 10; ++j)
            ASSERT_EQ(grid->Point(row, j), FPoint(12.0f * float(j), 9.0f * float(row))) << row << ", " << j;
    }
    float moved = 0.0f;
    for (int j = 0; j <= 10; ++j)
        moved += std::fabs(grid->Point(5, j).x - 12.0f * float(j));
    EXPECT_GT(moved, 0.0f) << "row 5 is free";
}

TEST_F(GridItems, ABentGridIsDrawnCellByCellAndAChildFollowsItsNearestPoint)
{
    picture("p", 120, 90, [](int, int) { return 0xFF40C040u; });
    auto grid = item("showSetka='true'");
    clear();
    grid->Draw();
    EXPECT_TRUE(near(pixel(150, 140), Rgb{64, 192, 64}, 4)) << "settled: drawn whole";

    run(*grid, 20, [](int frame) { return IPoint(95 + 7 * frame, 130); });
    ASSERT_FALSE(grid->settled);
    clear();
    grid->Draw();
    EXPECT_TRUE(near(pixel(160, 185), Rgb{64, 192, 64}, 4)) << "the still top rows";
    EXPECT_TRUE(near(pixel(100, 190), Rgb{255, 255, 255}, 4)) << "a grid point";

    // The offset is that of the grid point under the child; the far edge
    // takes the last point, and outside the picture there is none.
    const math::Vector3 corner = grid->GetChildTransform(FPoint(220.0f, 190.0f), true);
    EXPECT_EQ(corner, math::Vector3(0.0f, 0.0f, 0.0f)) << "the top right point never moves";
    const math::Vector3 low = grid->GetChildTransform(FPoint(124.0f, 100.0f), true);
    EXPECT_EQ(low, math::Vector3(grid->Point(0, 2).x - 24.0f, grid->Point(0, 2).y, 0.0f));
    EXPECT_EQ(grid->GetChildTransform(FPoint(221.0f, 150.0f), true), math::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(GridItems, TheRibbonIsHitAnywhereInsideItsRectangleTheGridOnItsPicture)
{
    picture("p", 120, 90, [](int x, int) { return x < 60 ? 0xFFFFFFFFu : 0u; });
    auto ribbon = item<ISpyLenta>();
    auto grid = item();
    const struct
    {
        IPoint point;
        bool ribbon, grid;
    } cases[] = {
        {{130, 150}, true, true},    // opaque
        {{200, 150}, true, false},   // clear, inside
        {{220, 150}, false, false},  // the right edge
        {{200, 100}, false, false},  // the bottom edge
        {{300, 150}, false, false},  // outside
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ribbon->IsPointInside(c.point), c.ribbon) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(grid->IsPointInside(c.point), c.grid) << c.point.x << ", " << c.point.y;
    }
}

} // namespace
