// Where the cells of a picture of cells lie, and the pixels cut out of them.
#include <vector>

#include <gtest/gtest.h>

#include "SceneGraph/MoviePlayerTextureCutter.h"

namespace {

struct CellCase
{
    int n, pictureWidth, pictureHeight, width, height;
    bool found;
    IRect rect;
};

class Cells : public ::testing::TestWithParam<CellCase>
{};

} // namespace

TEST_P(Cells, LieFromTheTopLeftAlongTheRows)
{
    const CellCase& c = GetParam();
    IRect rect(-1, -1, -1, -1);
    EXPECT_EQ(MoviePlayerTextureCutter::cellRect(c.n, c.pictureWidth, c.pictureHeight, c.width, c.height, rect),
              c.found);
    if (c.found)
    {
        EXPECT_EQ(rect.x, c.rect.x);
        EXPECT_EQ(rect.y, c.rect.y);
        EXPECT_EQ(rect.width, c.rect.width);
        EXPECT_EQ(rect.height, c.rect.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, Cells,
    ::testing::Values(
        // 256 x 128 in 64 x 64 cells: four a row, the top row held last.
        CellCase{0, 256, 128, 64, 64, true, IRect(0, 64, 64, 64)},
        CellCase{3, 256, 128, 64, 64, true, IRect(192, 64, 64, 64)},
        CellCase{4, 256, 128, 64, 64, true, IRect(0, 0, 64, 64)},
        CellCase{5, 256, 128, 64, 64, true, IRect(64, 0, 64, 64)},
        CellCase{7, 256, 128, 64, 64, true, IRect(192, 0, 64, 64)},
        // A width that does not divide the picture leaves the rest unused.
        CellCase{2, 200, 64, 64, 64, true, IRect(128, 0, 64, 64)},
        CellCase{3, 200, 64, 64, 64, false, IRect()},
        // Beyond the picture, sizes of 0 or too large, negative numbers.
        CellCase{8, 256, 128, 64, 64, false, IRect()},
        CellCase{0, 256, 128, 0, 64, false, IRect()},
        CellCase{0, 256, 128, 64, 0, false, IRect()},
        CellCase{0, 256, 128, 300, 64, false, IRect()},
        CellCase{0, 256, 128, 64, 200, false, IRect()},
        CellCase{-1, 256, 128, 64, 64, false, IRect()}));

TEST(TextureCutter, CopiesTheCellsRowsInTheirOrder)
{
    // A 4 x 3 picture of two bytes a pixel; each byte pair names its pixel.
    const int w = 4, h = 3, bpp = 2;
    std::vector<unsigned char> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            pixels.push_back(static_cast<unsigned char>(x));
            pixels.push_back(static_cast<unsigned char>(y));
        }
    const MoviePlayerTextureCutter cell(pixels.data(), w, bpp, IRect(1, 1, 2, 2));
    EXPECT_EQ(cell.width(), 2);
    EXPECT_EQ(cell.height(), 2);
    EXPECT_EQ(cell.pixels(), (std::vector<unsigned char>{1, 1, 2, 1, 1, 2, 2, 2}));
}
