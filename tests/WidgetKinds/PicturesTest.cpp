// Cross-fading pictures and grid meshes.
#include <gtest/gtest.h>

#include "GUI/CrossFadePicture.h"
#include "GUI/GridMesh.h"
#include "KindsTestSupport.h"

namespace {

using GUI::CrossFadePicture;

// Lists the textures still waiting behind the one on show, front of the queue first. It copies
// pointers only, so the result compares with == by identity and owns nothing.
std::vector<Render::Texture*> Queued(const CrossFadePicture& p)
{
    std::vector<Render::Texture*> out;
    for (const auto& e : p.queue)
        out.push_back(e.texture);
    return out;
}

TEST(CrossFadePicture, QueueRules)
{
    ShapeTexture x(4, 4), a(4, 4), b(4, 4);
    using List = std::vector<Render::Texture*>;
    struct Case
    {
        const char* what;
        List asked;
        List queued;
    };
    // The picture shows x in each case. Asking for a texture that already waits drops what was
    // queued behind it: with a, b waiting, a again leaves just a. The current texture is ignored
    // while the queue is empty, but queued as the way back once a waits.
    const Case cases[] = {
        {"current texture with nothing queued", {&x}, {}},
        {"current texture while another is queued queues a change back", {&a, &x}, {&a, &x}},
        {"A, B, A again keeps one A", {&a, &b, &a}, {&a}},
        {"B again drops only what follows it", {&a, &b, &b}, {&a, &b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrossFadePicture p(&x);
        for (Render::Texture* t : c.asked)
            p.SetTexture(t);
        EXPECT_EQ(Queued(p), c.queued);
    }
}

TEST(CrossFadePicture, LabelledChangeWithoutTextureAlwaysQueues)
{
    TText label;
    CrossFadePicture p(nullptr);
    p.SetAnimation(nullptr, &label, IPoint(3, 4));
    // The same call twice: the texture asked for equals the current null one, yet both label
    // changes must be kept.
    p.SetAnimation(nullptr, &label, IPoint(3, 4));
    ASSERT_EQ(p.queue.size(), 2u);
    EXPECT_TRUE(p.queue.front().hasLabel);
    EXPECT_EQ(p.queue.front().labelOffset, IPoint(3, 4));
}

TEST(CrossFadePicture, EachChangeTakesItsOwnBlend)
{
    ShapeTexture x(4, 4), a(4, 4), b(4, 4);
    CrossFadePicture p(&x);
    EXPECT_FLOAT_EQ(p.speed, 7.0f);
    p.SetTexture(&a);
    p.SetTexture(&b);
    p.Update(0.05f);
    // Each update takes 7 x 0.05 = 0.35 off the blend, so two of them leave 0.30 and x is still
    // current.
    p.Update(0.05f);
    EXPECT_EQ(p.currentEntry.texture, &x);
    p.Update(0.05f); // 1 - 3 x 0.35 < 0
    EXPECT_EQ(p.currentEntry.texture, &a);
    // The blend restarts at a full 1.0 for the next change; the overshoot of -0.05 is not carried
    // into the fade to b.
    EXPECT_FLOAT_EQ(p.blend, 1.0f);
    EXPECT_EQ(Queued(p), (std::vector<Render::Texture*>{&b}));
}

TEST(GridMesh, CellsIndicesAndVertexPlaces)
{
    GUI::GridMesh one(2, 2, false);
    // Vertices are numbered row by row, 0 1 above 2 3, and the cell's two triangles share the
    // diagonal 1-2.
    EXPECT_EQ(one.GetIndices(), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));

    GUI::GridMesh grid(3, 2, true);
    ASSERT_EQ(grid.GetVertexCount(), 6);
    // 3 x 2 vertices enclose 2 x 1 cells, at 6 indices a cell.
    EXPECT_EQ(grid.GetIndexCount(), 12);
    EXPECT_EQ(grid.GetVertices()[4].color, 0xFFFFFFFFu);
    grid.SetRect(IRect(10, 20, 100, 50), 0.0f, 1.0f, 0.25f, 0.75f);
    const Render::Vertex& v5 = grid.GetVertices()[5]; // col 2, row 1
    EXPECT_FLOAT_EQ(v5.x, 110.0f);
    EXPECT_FLOAT_EQ(v5.y, 70.0f);
    EXPECT_FLOAT_EQ(v5.u, 1.0f);
    EXPECT_FLOAT_EQ(v5.v, 0.75f);
    EXPECT_FLOAT_EQ(grid.GetVertices()[1].u, 0.5f);

    struct Case
    {
        int mode;
        float x, y;
    };
    // The mode picks the point the offset (1, 2) is added to: 0 the vertex's own grid place (60,
    // 20), 1 the middle of the rectangle (60, 45), 5 its corner (10, 20). Offsets do not add up
    // from call to call.
    for (const Case& c : {Case{0, 10 + 50 + 1, 20 + 0 + 2}, Case{1, 10 + 50 + 1, 20 + 25 + 2}, Case{5, 11, 22}}) {
        SCOPED_TRACE(c.mode);
        grid.SetVertexOffset(1, 0, 1.0f, 2.0f, c.mode);
        EXPECT_FLOAT_EQ(grid.GetVertices()[1].x, c.x);
        EXPECT_FLOAT_EQ(grid.GetVertices()[1].y, c.y);
    }
    const auto before = grid.GetVertices();
    grid.SetVertexOffset(3, 0, 1.0f, 1.0f, 0);
    // Row 2 would be index 2 x 3 + 0 = 6, one past the last vertex, so the call must change
    // nothing.
    grid.SetVertexColor(0, 2, 0x12345678u);
    EXPECT_EQ(grid.GetVertices().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(grid.GetVertices()[i].color, before[i].color);
    grid.SetVertexColor(2, 1, 0x12345678u);
    EXPECT_EQ(grid.GetVertices()[5].color, 0x12345678u);
}

TEST(GridMesh, OneLineOfVerticesHasNoCellsAndCoversNoRectangle)
{
    for (auto size : {std::pair<int, int>{1, 4}, {4, 1}}) {
        // Four vertices either way, but (1 - 1) x (4 - 1) = 0 cells.
        GUI::GridMesh grid(size.first, size.second, false);
        EXPECT_TRUE(grid.isValid());
        EXPECT_EQ(grid.GetVertexCount(), 4);
        EXPECT_EQ(grid.GetIndexCount(), 0);
        EXPECT_TRUE(grid.GetIndices().empty());
        grid.SetRect(IRect(5, 5, 10, 10), 0, 1, 0, 1); // must not divide by zero
        // The rectangle is refused as a whole, so the vertices stay at the origin too.
        EXPECT_EQ(grid.rect, IRect());
        EXPECT_FLOAT_EQ(grid.GetVertices()[3].x, 0.0f);
        grid.SetVertexOffset(0, 0, 1, 2, 2); // from the (unset) corner
        EXPECT_FLOAT_EQ(grid.GetVertices()[0].x, 1.0f);
        EXPECT_FLOAT_EQ(grid.GetVertices()[0].y, 2.0f);
        grid.Draw();
    }
}

} // namespace
