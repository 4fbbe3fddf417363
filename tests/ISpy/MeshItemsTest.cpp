// The kinds drawn through a mesh: the tree's swaying rows, the deformation's
// springy squash within its limits, the globe's sphere and spin, and the
// wind's ripple and hit rectangle; and that each draws its picture.
#include <algorithm>
#include <cmath>

#include "ISpy/ISpyDef.h"
#include "ISpy/ISpyGlobus.h"
#include "ISpy/ISpyTree.h"
#include "ISpy/ISpyWind.h"
#include "ItemTestSupport.h"

namespace {

// Each test writes its pictures, makes an item from XML, advances it with fixed time steps and
// compares the result with values worked out here. Shape is checked on the grid's or sphere's
// vertices, motion on the item's own speed and angle fields, and drawing on pixels read back from
// the device. A picture has to be written before the item that uses it, since grid sizes, hit
// rectangles and the globe's radius follow from its size. Items stand at (100, 100), which the
// mouse points and pixels below count from.
class MeshItems : public ItemTest
{
protected:
    // The object id "item" is the name the log checks look for. Some tests drop the returned item
    // at once, because they only want what its construction logs.
    template <class Item>
    std::unique_ptr<Item> item(const std::string& type, const std::string& attributes,
                               const std::string& textureId = "p")
    {
        return make<Item>("<picture textureId='" + textureId +
                          "' x='100' y='100' objectId='item' name='Thing'><attributes type='" + type + "' " +
                          attributes + "/></picture>");
    }
    // How far a grid vertex stands from its rest place.
    static FPoint Moved(const GUI::GridMesh& grid, int column, int row)
    {
        // Vertices are stored row by row: in the tree's grid of 2 columns, column 1 of row 3 is
        // vertex 3 * 2 + 1 = 7.
        const Render::Vertex& v = grid.GetVertices()[std::size_t(row * grid.cols + column)];
        return FPoint(v.x - float(column) * grid.cellWidth, v.y - float(row) * grid.cellHeight);
    }
};

TEST_F(MeshItems, TheTreeSwaysItsUpperRowsByTheirWeightsAsTheTopCornersTurn)
{
    // Rows 0 and 1 stand still and row 4 takes the whole move. From row 1 up the weights fit 1 -
    // cos of 0, 30, 60 and 90 degrees, for example 1 - 0.866 = 0.134 for row 2.
    const float weights[] = {0.0f, 0.0f, 0.134f, 0.5f, 1.0f};
    for (int row = 0; row < 5; ++row)
        EXPECT_NEAR(ISpyTree::RowWeight(row), weights[row], 1e-3f) << row;

    // Half of 40 by 100 gives the corners (-20, 50) and (20, 50) used below.
    picture("p", 40, 100);
    auto tree = item<ISpyTree>("Tree", "");
    ASSERT_EQ(tree->grid.cols, 2);
    ASSERT_EQ(tree->grid.rows, 5);
    float largest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        tree->Update(0.1f);
        // The angle is worked out again from the tree's own phase after the update. Both sines
        // stay within 1, so it never passes 3 degrees either way.
        const float degrees = std::sin(0.8f * tree->sway + 0.3234f) * 3.0f * std::sin(0.272f * tree->sway);
        const float a = degrees * 3.1415927f / 180.0f;
        // The top corners turned by a about the centre.
        const FPoint left = FPoint(-20.0f, 50.0f), right = FPoint(20.0f, 50.0f);
        const FPoint leftMove = left.Rotated(a) - left, rightMove = right.Rotated(a) - right;
        for (int row = 0; row < 5; ++row) {
            // Each row takes its share of its own side's corner move, so row 3 goes half as far as
            // the corner above it.
            EXPECT_NEAR(Moved(tree->grid, 0, row).x, leftMove.x * weights[row], 2e-3f) << frame << " " << row;
            EXPECT_NEAR(Moved(tree->grid, 0, row).y, leftMove.y * weights[row], 2e-3f) << frame << " " << row;
            EXPECT_NEAR(Moved(tree->grid, 1, row).x, rightMove.x * weights[row], 2e-3f) << frame << " " << row;
        }
        largest = std::max(largest, std::fabs(Moved(tree->grid, 0, 4).x));
    }
    EXPECT_GT(largest, 1.0f) << "the top sways by up to 3 degrees";
    // At 3 degrees the corner moves about 50 * sin 3 = 2.62 sideways, plus 20 * (1 - cos 3) = 0.03
    // from its own offset. The bound taken at 3.1 degrees, about 2.70, leaves room for both.
    EXPECT_LT(largest, 50.0f * std::sin(3.1f * 3.1415927f / 180.0f));
}

TEST_F(MeshItems, ADeformationSquashesUnderAnUpwardSweepSpringsBackAndClampsAtItsLimits)
{
    picture("p", 40, 60);
    auto def = item<ISpyDef>("Deformation", "maxScale='1.5' minScale='0.5'");
    EXPECT_EQ(def->pushRect, IRect(100, 100, 40, 60));
    EXPECT_FALSE(logHas("needs a \"maxScale\"")) << logged();

    // A fast sweep upward over the picture lowers the squash.
    def->MouseMove(IPoint(120, 105));
    // A sweep needs two positions: the first move sets the start, the second makes it 45 upward,
    // and the update turns it into speed.
    def->MouseMove(IPoint(120, 150));
    def->Update(0.01f);
    EXPECT_LT(def->squash, 1.0f);
    EXPECT_LT(def->squashSpeed, 0.0f);
    // The grid's rows move by the squash: row 2 most, row 0 not at all.
    EXPECT_FLOAT_EQ(Moved(def->grid, 1, 0).y, 0.0f);
    // The picture's 60 is divided by 3 to give a step of 20 for each row, so a squash of 0.9 would
    // move row 2 by 0.1 * 20 * 2 = 4.
    EXPECT_NEAR(Moved(def->grid, 1, 2).y, (1.0f - def->squash) * 60.0f / 3.0f * 2.0f, 1e-3f);

    // The mouse leaves the picture first, so nothing pushes during the 30 seconds the spring is
    // given to settle.
    def->MouseMove(IPoint(300, 300));
    for (int frame = 0; frame < 3000; ++frame)
        def->Update(0.01f);
    EXPECT_NEAR(def->squash, 1.0f, 0.01f) << "the spring and the friction bring it back";

    const struct
    {
        // Each case would run past its limit in one step: 1.49 + 50 * 0.01 is 1.99, above 1.5. The
        // squash is then put one percent inside the limit, 1.5 * 0.99 = 1.485 or 0.5 * 1.01 =
        // 0.505, and the speed is dropped.
        float squash, speed, after;
    } limits[] = {{1.49f, 50.0f, 1.485f}, {0.51f, -50.0f, 0.505f}};
    for (const auto& l : limits) {
        def->squash = l.squash;
        def->squashSpeed = l.speed;
        def->Update(0.01f);
        EXPECT_FLOAT_EQ(def->squash, l.after);
        EXPECT_FLOAT_EQ(def->squashSpeed, 0.0f);
    }

    // The push rectangle takes the mouse, edges included, whatever the picture.
    EXPECT_TRUE(def->IsPointInside(IPoint(100, 100)));
    EXPECT_TRUE(def->IsPointInside(IPoint(140, 160)));
    EXPECT_FALSE(def->IsPointInside(IPoint(141, 160)));
    // "rect_h" is left out, so the three values given are ignored and the picture's own rectangle
    // is used.
    auto boxed = item<ISpyDef>("Deformation", "maxScale='2' minScale='0.5' rect_x='0' rect_y='0' rect_w='10'");
    EXPECT_EQ(boxed->pushRect, IRect(100, 100, 40, 60)) << "the rectangle needs all four";

    item<ISpyDef>("Deformation", "");
    EXPECT_TRUE(logHas("the deformation \"item\" needs a \"maxScale\" above 1 and a \"minScale\" below 1"))
        << logged();
}

TEST_F(MeshItems, TheGlobeWrapsItsMapAroundASphereAndSweepsSpinItEitherWay)
{
    picture("stand", 100, 100);
    picture("map", 512, 256);
    auto globe = item<ISpyGlobus>("Globus",
                                  "mapTexture='map' angleX='10' angleY='0' angleZ='20' shift_x='50' shift_y='50' "
                                  "scale='2'",
                                  "stand");
    // The radius fits half the map's height divided by the scale: 128 / 2 = 64 here, and 16 / 0.5
    // = 32 in the drawing test.
    EXPECT_FLOAT_EQ(globe->radius, 64.0f);
    ASSERT_EQ(globe->sphere.size(), std::size_t(33 * 65));
    for (const math::Vector3& v : globe->sphere)
        ASSERT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 64.0f, 1e-3f);
    // The first index runs from the top pole at 0 to the bottom one at 32, with the equator at 16.
    // The second goes round in 64 steps, so 16 is a quarter turn and lies on the x axis.
    EXPECT_NEAR(globe->Vertex(0, 0).y, 64.0f, 1e-4f);
    EXPECT_NEAR(globe->Vertex(32, 0).y, -64.0f, 1e-4f);
    EXPECT_NEAR(globe->Vertex(16, 16).x, 64.0f, 1e-4f);
    EXPECT_FALSE(logHas("the globe")) << logged();

    // A sweep to the right over the globe spins it one way, to the left the other.
    const struct
    {
        int step;
        float sign;
    } sweeps[] = {{5, 1.0f}, {-5, -1.0f}};
    for (const auto& s : sweeps) {
        // The speed left by the first sweep would work against the second. The angle is kept,
        // which is why the turn is measured from "before".
        globe->spinSpeed = 0.0f;
        const float before = globe->spinAngle;
        for (int i = 0; i < 10; ++i) {
            // The shift of 50 puts the globe's centre at 150. Ten positions 5 apart end 45 from
            // it, inside the radius of 64.
            globe->MouseMove(IPoint(150 + s.step * i, 150));
            globe->Update(0.05f);
        }
        EXPECT_GT(globe->spinSpeed * s.sign, 0.0f) << s.step;
        EXPECT_GT((globe->spinAngle - before) * s.sign, 0.0f) << s.step;
    }
    // Away from it the spin fades by 0.3 a second.
    globe->MouseMove(IPoint(400, 400));
    globe->spinSpeed = -0.6f;
    globe->Update(0.05f);
    globe->Update(1.0f);
    // The fade works towards zero, so a negative speed rises: 1.05 seconds at 0.3 bring -0.6 to
    // -0.285.
    EXPECT_NEAR(globe->spinSpeed, -0.6f + 0.3f * 1.05f, 1e-4f);

    item<ISpyGlobus>("Globus", "mapTexture='map'", "stand");
    EXPECT_TRUE(logHas("the globe \"item\" has no \"angleX\", \"angleY\", \"angleZ\", \"shift_x\", \"shift_y\", "
                       "\"scale\""))
        << logged();
}

TEST_F(MeshItems, TheGlobeDrawsTheMapOverItsStandAndLeavesTheDepthTestAsItFoundIt)
{
    picture("stand", 100, 100, [](int, int) { return 0xFF202020u; });
    picture("map", 64, 32, [](int, int) { return 0xFF2060FFu; });
    auto globe = item<ISpyGlobus>("Globus",
                                  "mapTexture='map' angleX='0' angleY='0' angleZ='0' shift_x='50' shift_y='50' "
                                  "scale='0.5'",
                                  "stand");
    ASSERT_FLOAT_EQ(globe->radius, 32.0f);
    // Both starting states are tried, because a draw that simply left the test off, or on, would
    // pass one of them.
    for (bool depth : {false, true}) {
        clear();
        dev->EnableDepth(depth);
        globe->Draw();
        EXPECT_EQ(dev->IsDepthEnabled(), depth);
        dev->EnableDepth(false);
        const Rgba middle = pixel(150, 150);
        EXPECT_GT(middle.b, 200) << "the map on the sphere";
        EXPECT_LT(middle.r, 60);
        // This point is about 64 from the centre at (150, 150), well outside the radius of 32, so
        // only the stand can show there.
        EXPECT_TRUE(near(pixel(105, 105), Rgb{32, 32, 32}, 4)) << "the stand beside it";
    }
}

TEST_F(MeshItems, TheWindRipplesInsideItsRowsAndIsHitAnywhereInsideItsRectangle)
{
    // Only the left half of the picture is opaque, which gives the hit test a clear pixel to try.
    picture("p", 40, 40, [](int x, int) { return x < 20 ? 0xFFFFFFFFu : 0u; });
    // Without the sway, any vertex that moves is moved by the ripple alone.
    auto wind = item<ISpyWind>("Wind", "amplitude_rotate='0'");
    for (int frame = 0; frame < 20; ++frame)
        wind->Update(0.05f);
    EXPECT_FLOAT_EQ(wind->windAngle, 0.0f) << "no sway without an amplitude";
    for (int j = 0; j < 20; ++j) {
        EXPECT_EQ(Moved(wind->grid, j, 0), FPoint(0.0f, 0.0f)) << j;
        EXPECT_EQ(Moved(wind->grid, j, 19), FPoint(0.0f, 0.0f)) << j;
    }
    // The last column is still as well, between the pinned first and last rows; column 5 in the
    // same row shows that the ripple is running.
    EXPECT_EQ(Moved(wind->grid, 19, 5), FPoint(0.0f, 0.0f));
    EXPECT_NE(Moved(wind->grid, 5, 5), FPoint(0.0f, 0.0f));

    EXPECT_TRUE(wind->IsPointInside(IPoint(130, 120))) << "a clear pixel inside";
    // The right edge, 100 + 40, is already outside, unlike the deformation's rectangle, which
    // includes its edges.
    EXPECT_FALSE(wind->IsPointInside(IPoint(140, 120))) << "the edge";
    EXPECT_FALSE(wind->IsPointInside(IPoint(150, 120)));

    auto swaying = item<ISpyWind>("Wind", "amplitude_rotate='2' offset_rotate_x='20' offset_rotate_y='0'");
    swaying->Update(0.5f);
    EXPECT_NE(swaying->windAngle, 0.0f);
    EXPECT_EQ(swaying->rotateCentre, math::Vector3(20.0f, 0.0f, 0.0f));
    // With one offset missing the rotation centre is incomplete, and this is logged.
    item<ISpyWind>("Wind", "offset_rotate_x='20'");
    EXPECT_TRUE(logHas("gives only one of \"offset_rotate_x\" and \"offset_rotate_y\"")) << logged();
}

TEST_F(MeshItems, EveryMeshKindDrawsItsPicture)
{
    // One solid colour keeps the middle pixel the same however the update has moved the vertices.
    picture("p", 40, 40, [](int, int) { return 0xFFFF8000u; });
    std::vector<std::unique_ptr<ISpyItem>> items;
    items.push_back(item<ISpyTree>("Tree", ""));
    items.push_back(item<ISpyWind>("Wind", ""));
    items.push_back(item<ISpyDef>("Deformation", "maxScale='1.5' minScale='0.5'"));
    for (const auto& mesh : items) {
        mesh->Update(0.1f);
        clear();
        mesh->Draw();
        EXPECT_TRUE(near(pixel(120, 120), Rgb{255, 128, 0}, 6)) << mesh->type;
        // A point 20 outside the corner stays black, so the mesh is drawn at the item's place and
        // does not spill over the screen.
        EXPECT_TRUE(near(pixel(80, 80), Rgb{0, 0, 0})) << mesh->type;
    }
}

} // namespace
