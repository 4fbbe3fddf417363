// Grid sizes a mesh can not be built with: nothing to lay out and no crash.
#include <gtest/gtest.h>

#include "GUI/GridMesh.h"

namespace {

TEST(GridMeshSizes, EmptyOrBeyondSixteenBitIndicesIsRefused)
{
    struct Case
    {
        int cols, rows;
    };
    // 257 x 256 vertices is one more row than 16-bit indices can reach;
    // 65536 x 65536 is a count that does not fit in an int.
    for (const Case& c : {Case{0, 3}, Case{3, 0}, Case{-2, 4}, Case{257, 256}, Case{65536, 65536}}) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        GUI::GridMesh grid(c.cols, c.rows, true);
        EXPECT_FALSE(grid.isValid());
        EXPECT_EQ(grid.GetVertexCount(), 0);
        EXPECT_EQ(grid.GetIndexCount(), 0);
        grid.SetRect(IRect(0, 0, 10, 10), 0, 1, 0, 1);
        grid.SetVertexOffset(0, 0, 1, 1, 1);
        grid.SetVertexColor(0, 0, 0xFF000000u);
        grid.Draw();
    }
}

TEST(GridMeshSizes, LargestGridKeepsItsLastIndex)
{
    GUI::GridMesh grid(256, 256, false);
    ASSERT_TRUE(grid.isValid());
    EXPECT_EQ(grid.GetIndexCount(), 6 * 255 * 255);
    // The last cell's second triangle is (k + 1, k + cols + 1, k + cols) with
    // k its top-left vertex: it reaches vertex 65535 without wrapping.
    const auto& indices = grid.GetIndices();
    ASSERT_EQ(indices.size(), size_t(6 * 255 * 255));
    EXPECT_EQ(indices[indices.size() - 3], 65279);
    EXPECT_EQ(indices[indices.size() - 2], 65535);
    EXPECT_EQ(indices.back(), 65534);
}

} // namespace
