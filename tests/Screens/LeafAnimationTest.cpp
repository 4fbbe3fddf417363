// The swaying foliage: the grid laid over its picture, the breathing waves
// that move (and shade) its vertices, grids too small to draw, and the
// "Leave" records that place a picture on a screen.
#include <cmath>
#include <memory>
#include <string>

#include "Core/GlobalLogCapture.h"
#include "Render/Texture.h"
#include "Screens/LeafLayer.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "WidgetKinds/KindsTestSupport.h"
#include "math/Random.h"

namespace {

constexpr Rgb kLeafGreen{40, 160, 60};

class LeafTest : public DeviceTest
{
protected:
    // The macro returns from this function if the base set-up fails fatally, so the picture is
    // made only on a device that came up.
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        picture = FileDevicePicture(*dev, "Leaf", 40, 30, [](int, int) { return OpaqueArgb(kLeafGreen); });
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Each leaf draws its starting phase at random. The same seed before each test makes the
        // phases repeat from run to run, so a test cannot fail by chance.
        math::SeedRandom(3);
    }

    // Where vertex (c, r) stands now against where the grid put it.
    static float dx(const LeafAnimation& leaf, int c, int r) { return vertex(leaf, c, r).x - rest(leaf, c, r).x; }
    static float dy(const LeafAnimation& leaf, int c, int r) { return vertex(leaf, c, r).y - rest(leaf, c, r).y; }
    // Vertices are stored row after row, so in a grid of 3 columns vertex (2, 1) has index 1 x 3 +
    // 2 = 5. The indices are not checked: the caller keeps c and r inside the grid, and the leaf
    // must have a mesh.
    static const Render::Vertex& vertex(const LeafAnimation& leaf, int c, int r)
    {
        return leaf.mesh->GetVertices()[std::size_t(r * leaf.mesh->cols + c)];
    }
    // Computes the rest place afresh from the picture's size of 40 x 30 instead of remembering it
    // from before an update. With 3 columns and 4 rows, vertex (1, 1) rests at (20, 10). A grid
    // needs two columns and two rows here, or the division is by zero. Only x and y are filled in
    // for the caller.
    static Render::Vertex rest(const LeafAnimation& leaf, int c, int r)
    {
        Render::Vertex v;
        v.x = float(c) * 40.0f / float(leaf.mesh->cols - 1);
        v.y = float(r) * 30.0f / float(leaf.mesh->rows - 1);
        return v;
    }
    // Checks that the colour is opaque and its three channels agree, then returns the lowest one
    // as the grey level. The checks do not stop the test, so a value comes back even when they
    // fail.
    static int grey(const LeafAnimation& leaf, int c, int r)
    {
        const std::uint32_t argb = vertex(leaf, c, r).color;
        EXPECT_EQ(argb >> 24, 0xFFu);
        EXPECT_EQ(argb & 0xFF, (argb >> 8) & 0xFF);
        EXPECT_EQ(argb & 0xFF, (argb >> 16) & 0xFF);
        return int(argb & 0xFF);
    }

    static Render::Texture* picture;
};

Render::Texture* LeafTest::picture = nullptr;

TEST_F(LeafTest, TheGridLiesEvenlyOverThePictureWithItsTextureEdgesAndARandomPhase)
{
    LeafAnimation leaf;
    // The arguments are columns, rows, least and greatest shift, least and greatest speed,
    // picture, and whether to shade. With both shifts at 0 the vertices have nowhere to move from
    // the grid.
    leaf.Init(3, 4, 0, 0, 1, 1, picture, false);
    ASSERT_TRUE(leaf.mesh && leaf.mesh->isValid());
    FRect position(picture->GetBitmapRect()), uv(0.0f, 1.0f, 0.0f, 1.0f);
    // The picture itself says which part of its texture it covers, so the expected edges hold even
    // where that part is not the whole range from 0 to 1.
    picture->ScaleUvRect(position, uv);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r) {
            const Render::Vertex& v = vertex(leaf, c, r);
            EXPECT_FLOAT_EQ(v.x, 20.0f * float(c));
            EXPECT_FLOAT_EQ(v.y, 10.0f * float(r));
            EXPECT_FLOAT_EQ(v.u, uv.xStart + float(c) * (uv.xEnd - uv.xStart) / 2.0f);
            EXPECT_FLOAT_EQ(v.v, uv.yStart + float(r) * (uv.yEnd - uv.yStart) / 3.0f);
        }
    }
    EXPECT_GE(leaf.phase, 0.0f);
    EXPECT_LT(leaf.phase, 1.0f);
    LeafAnimation other;
    // The second leaf takes the next number of the same seeded sequence, which is why the two
    // phases differ.
    other.Init(3, 4, 0, 0, 1, 1, picture, false);
    EXPECT_NE(other.phase, leaf.phase) << "each leaf starts at a phase of its own";
}

TEST_F(LeafTest, ThePhaseRunsAtTheBreathingSpeedAndAStillFrameKeepsIt)
{
    // At phase 1 the speed's factor sin(4.5) sin(2.4) is negative: the
    // lower bound holds exactly; at 5.5 the amplitude's is.
    struct Case
    {
        const char* what;
        float phase, dt, minSpeed, maxSpeed, after;
    };
    // The phase grows by speed times dt. With equal bounds the speed is 3 whatever its factor: 0.4
    // + 3 x 0.5 = 1.9. With a negative factor it stays at the lower bound: 1.0 + 2 x 0.25 = 1.5.
    const Case cases[] = {
        {"a still frame", 0.4f, 0.0f, 2.0f, 9.0f, 0.4f},
        {"equal bounds", 0.4f, 0.5f, 3.0f, 3.0f, 1.9f},
        {"a negative factor", 1.0f, 0.25f, 2.0f, 10.0f, 1.5f},
    };
    for (const Case& c : cases) {
        LeafAnimation leaf;
        leaf.Init(4, 4, 1, 1, c.minSpeed, c.maxSpeed, picture, false);
        // Set after Init, which would otherwise replace it with a random phase.
        leaf.phase = c.phase;
        leaf.Update(c.dt);
        EXPECT_FLOAT_EQ(leaf.phase, c.after) << c.what;
    }

    // The amplitude's lower bound at phase 5.5: no vertex leaves it, some reach it.
    LeafAnimation leaf;
    // The bounds lie far apart, 3 and 50, so an amplitude even slightly above the lower one would
    // push some vertex past the limit checked below.
    leaf.Init(9, 9, 3, 50, 1, 1, picture, false);
    leaf.phase = 5.5f;
    // A step of 0 keeps the phase at 5.5 but still works out the vertices' places anew.
    leaf.Update(0.0f);
    float widest = 0.0f;
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r)
            widest = std::max({widest, std::fabs(dx(leaf, c, r)), std::fabs(dy(leaf, c, r))});
    EXPECT_LE(widest, 3.0f + 1e-4f);
    EXPECT_GT(widest, 2.5f);
}

TEST_F(LeafTest, VerticesMoveFromTheirRestPlacesAndDarkenWithTheirDisplacement)
{
    // A 2 x 2 grid at phase 1/4 with amplitude 4: the diagonal corners move
    // by sin(pi / 2) = 1 amplitude both ways, the others by sin(pi / 4).
    LeafAnimation leaf;
    leaf.Init(2, 2, 4, 4, 1, 1, picture, true);
    leaf.phase = 0.25f;
    for (int frame = 0; frame < 2; ++frame) { // offsets are absolute, never added up
        leaf.Update(0.0f);
        EXPECT_NEAR(dx(leaf, 0, 0), 4.0f, 1e-4f);
        EXPECT_NEAR(dy(leaf, 0, 0), 4.0f, 1e-4f);
        EXPECT_NEAR(dx(leaf, 1, 1), 4.0f, 1e-4f);
        EXPECT_NEAR(dx(leaf, 1, 0), 4.0f * std::sqrt(0.5f), 1e-4f);
        EXPECT_NEAR(dy(leaf, 0, 1), 4.0f * std::sqrt(0.5f), 1e-4f);
    }
    // The shade falls by up to 30 steps in proportion to the shift in x and y together, measured
    // against twice the amplitude: 255 - (4 + 4) x 30 / 8 = 225.
    EXPECT_EQ(grey(leaf, 0, 0), 225);
    EXPECT_EQ(grey(leaf, 1, 1), 225);
    EXPECT_EQ(grey(leaf, 1, 0), 233); // 255 - 2 x 2.83 x 30 / 8, truncated

    leaf.phase = 0.0f; // nothing moves at phase 0
    leaf.Update(0.0f);
    EXPECT_EQ(grey(leaf, 0, 0), 255);
    EXPECT_FLOAT_EQ(dx(leaf, 1, 0), 0.0f);
}

TEST_F(LeafTest, WithoutShadingNoColourIsWrittenAndWithoutAnyAmplitudeTheShadeStaysFull)
{
    LeafAnimation plain;
    plain.Init(3, 3, 4, 4, 1, 1, picture, false);
    const std::uint32_t before = vertex(plain, 1, 1).color;
    // A phase other than 0, where nothing moves, so that an unchanged colour comes from the
    // shading being off and not from vertices at rest.
    plain.phase = 0.25f;
    plain.Update(0.1f);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(vertex(plain, c, r).color, before);

    // Zero over zero would be no grey at all; nothing moved, so it is full.
    LeafAnimation still;
    still.Init(3, 3, 0, 0, 1, 1, picture, true);
    still.phase = 0.25f;
    still.Update(0.1f);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(grey(still, c, r), 255);
}

TEST_F(LeafTest, AGridTooSmallOrWithoutAPictureIsLoggedAndDrawsNothing)
{
    struct Case
    {
        int cols, rows;
        Render::Texture* texture;
        const char* logged;
    };
    const Case cases[] = {
        {1, 4, picture, "1 x 4 vertices is too small"},
        {3, 0, picture, "3 x 0 vertices is too small"},
        {3, 3, nullptr, "without a picture"},
    };
    for (const Case& c : cases) {
        // A capture for each case, so a line found in it was logged by that case.
        GlobalLogCapture log;
        LeafAnimation leaf;
        leaf.Init(c.cols, c.rows, 2, 2, 1, 1, c.texture, true);
        EXPECT_EQ(leaf.mesh, nullptr);
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << c.logged;
        clear();
        // Both calls must cope with a leaf that has no mesh, since a bad record still leaves a
        // leaf that its owner updates and draws.
        leaf.Update(0.1f);
        leaf.Draw();
        EXPECT_TRUE(near(pixel(2, 2), {0, 0, 0})) << c.logged;
    }
}

TEST_F(LeafTest, ALeaveElementPlacesItsPictureAndSaysWhichPassItBelongsTo)
{
    const std::string attributes = " textureId='Leaf' minShift='0' maxShift='0' minSpeed='1' maxSpeed='1'"
                                   " useColor='false' countCols='3' countRows='3' x='300' y='200'";
    struct Case
    {
        std::string up;
        bool isUp;
    };
    // Only the exact text "true" puts the picture in the upper pass; "True" counts as false.
    for (const Case& c : {Case{" up='true'", true}, Case{" up='True'", false}, Case{" up='false'", false}}) {
        XmlText xml("<Leave" + c.up + attributes + "/>");
        LeafLayer layer(xml.root());
        EXPECT_EQ(layer.up, c.isUp) << c.up;
        EXPECT_EQ(layer.position, IPoint(300, 200));
        // Stops the test here, because the next check reaches through the leaf.
        ASSERT_TRUE(layer.leaf && layer.leaf->mesh) << c.up;
        EXPECT_EQ(layer.leaf->texture, picture);
    }

    XmlText xml("<Leave up='false'" + attributes + "/>");
    LeafLayer layer(xml.root());
    layer.Update(0.1f);
    clear();
    layer.Draw();
    // The shifts are 0, so the picture stays still through the update and covers x 300 to 339 and
    // y 200 to 229. The probes lie just inside and just outside those edges.
    EXPECT_TRUE(near(pixel(301, 201), kLeafGreen));
    EXPECT_TRUE(near(pixel(338, 228), kLeafGreen));
    EXPECT_TRUE(near(pixel(298, 201), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(342, 201), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(301, 232), {0, 0, 0}));
}

TEST_F(LeafTest, MissingAttributesAreNamedInTheLogAndReadAsZero)
{
    GlobalLogCapture log;
    XmlText xml("<Leave x='10' y='20' textureId='Leaf' countCols='3' countRows='3' minShift='1'/>");
    LeafLayer layer(xml.root());
    const std::string logged = log.logged();
    EXPECT_NE(logged.find("lacks \"up\""), std::string::npos);
    // The absent names are logged in one list in this order, and minShift, which is given, is not
    // among them.
    EXPECT_NE(logged.find("\"maxShift\", \"minSpeed\", \"maxSpeed\", \"useColor\""), std::string::npos);
    EXPECT_FALSE(layer.up);
    ASSERT_TRUE(layer.leaf->mesh);
    EXPECT_FLOAT_EQ(layer.leaf->minShift, 1.0f);
    EXPECT_FLOAT_EQ(layer.leaf->maxSpeed, 0.0f);
    EXPECT_FALSE(layer.leaf->useColor);
}

} // namespace
