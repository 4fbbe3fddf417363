// The multi-texture quad on the real device: the quad it writes, the texture
// coordinates it takes from its first layer, and its stages combined on the
// screen, read back.
#include "StretchTestSupport.h"

#include "SceneGraph/MultiTextureQuad.h"

#include <cmath>

using SceneGraph::MultiTextureQuad;

namespace {

// One expected vertex: its place on the screen and its texture point. The colour is left out
// because all six vertices share it.
struct Corner {
    float x, y, u, v;
};

// The quad's six vertices: lower-left, lower-right, upper-left twice as two
// triangles; each checked for place, texture point and opaque white.
void expectQuad(const MultiTextureQuad& quad, const FRect& r, const FRect& uv)
{
    const std::vector<Render::Vertex>& v = quad.vertexBuffer().GetVertices();
    // A fatal check, since the loop below indexes six vertices; it leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(v.size(), 6u);
    const Corner bl{r.xStart, r.yStart, uv.xStart, uv.yStart}, br{r.xEnd, r.yStart, uv.xEnd, uv.yStart},
        tl{r.xStart, r.yEnd, uv.xStart, uv.yEnd}, tr{r.xEnd, r.yEnd, uv.xEnd, uv.yEnd};
    // The two triangles share the diagonal from lower-right to upper-left: bl, br, tl, then tl,
    // br, tr. The order matters, because each vertex is compared by its index.
    const Corner want[6] = {bl, br, tl, tl, br, tr};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("vertex " + std::to_string(k));
        EXPECT_FLOAT_EQ(v[k].x, want[k].x);
        EXPECT_FLOAT_EQ(v[k].y, want[k].y);
        EXPECT_FLOAT_EQ(v[k].u, want[k].u);
        EXPECT_FLOAT_EQ(v[k].v, want[k].v);
        EXPECT_EQ(v[k].color, 0xFFFFFFFFu);
    }
}

// Left half red, right half green.
uint32_t halves(int x, int) { return x < 2 ? Opaque(255, 0, 0) : Opaque(0, 255, 0); }

} // namespace

// The empty class gives these tests a suite of their own, so the picture folder is made before
// them and removed after them.
class MultiTextureQuadTest : public DrawingTest {};

TEST_F(MultiTextureQuadTest, RectangleBeforeAnyLayerTakesTheWholePicture)
{
    MultiTextureQuad quad;
    // FRect takes x start, x end, y start, y end: this one is 100 wide and 30 high.
    const FRect r(100, 200, 50, 80);
    quad.setRect(r);
    expectQuad(quad, r, FRect(0, 1, 0, 1));

    auto picture = makeTexture("layer.png", 4, 4, halves);
    // The rectangle is not set again, so adding the first layer must itself rewrite the texture
    // points and leave the corners where setRect put them.
    quad.addLayer(picture.get(), FRect(0.25f, 0.75f, 0.1f, 0.9f));
    expectQuad(quad, r, FRect(0.25f, 0.75f, 0.1f, 0.9f));
    // A second layer's coordinates are kept but the quad stays on the first.
    quad.addLayer(picture.get(), FRect(0, 0.5f, 0, 0.5f));
    ASSERT_EQ(quad.uvRects().size(), 2u);
    EXPECT_EQ(quad.uvRects()[1], FRect(0, 0.5f, 0, 0.5f));
    expectQuad(quad, r, FRect(0.25f, 0.75f, 0.1f, 0.9f));
}

TEST_F(MultiTextureQuadTest, PaddedPictureTakesItsWholePictureScaledToTheTexture)
{
    // The running frame is closed, 2D part first, before the device restarts. The picture is made
    // after the restart because the power-of-two mode is what pads it.
    dev->End2D();
    dev->EndFrame();
    restart(true);
    auto padded = makeTexture("padded.png", 100, 60, halves);
    ASSERT_TRUE(padded->IsUvScaled());
    MultiTextureQuad quad;
    quad.addLayer(padded.get(), FRect(0.2f, 0.4f, 0.2f, 0.4f));
    ASSERT_EQ(quad.uvRects().size(), 1u);
    // The 100 x 60 picture sits in a 128 x 64 texture, so its far edges are at 0.78125 and 0.9375.
    // The 0.2 to 0.4 passed in is dropped.
    EXPECT_EQ(quad.uvRects()[0], FRect(0, 100.0f / 128, 0, 60.0f / 64));
}

TEST_F(MultiTextureQuadTest, WithoutLayersOrTextureNothingIsDrawn)
{
    MultiTextureQuad quad;
    quad.setRect(FRect(100, 200, 100, 200));
    // A null texture adds no layer, so the blue background must survive the draw even though a
    // rectangle is set.
    quad.addLayer(nullptr, FRect(0, 1, 0, 1));
    EXPECT_TRUE(quad.layers().empty());
    fillScreen(0xFF0000FF);
    quad.draw();
    EXPECT_TRUE(ColorNear(pixel(150, 150), 0, 0, 255, 0));

    auto picture = makeTexture("cleared.png", 4, 4, halves);
    quad.addLayer(picture.get(), FRect(0, 1, 0, 1));
    quad.clear();
    EXPECT_TRUE(quad.layers().empty());
    EXPECT_TRUE(quad.uvRects().empty());
    quad.draw();
    EXPECT_TRUE(ColorNear(pixel(150, 150), 0, 0, 255, 0));
}

// Stages multiply: grey 128 times green 255 gives 128, and times 0 stays 0. Both stages read the
// quad's single set of coordinates, the first layer's.
TEST_F(MultiTextureQuadTest, StagesModulateAndAllSampleTheFirstCoordinates)
{
    auto grey = makeTexture("grey.png", 4, 4, [](int, int) { return Opaque(128, 128, 128); });
    auto twoColours = makeTexture("halves.png", 4, 4, halves);
    struct Case {
        const char* name;
        Render::Texture *first, *second;
        FRect firstUv, secondUv;
        int r, g, b;
    } cases[] = {
        // The second picture's own coordinates would show its red half.
        {"grey over the green half", grey.get(), twoColours.get(), FRect(0.5f, 1, 0, 1), FRect(0, 0.5f, 0, 1), 0,
         128, 0},
        {"green half over grey", twoColours.get(), grey.get(), FRect(0.5f, 1, 0, 1), FRect(0, 0.5f, 0, 1), 0, 128,
         0},
        {"red half over grey", twoColours.get(), grey.get(), FRect(0, 0.5f, 0, 1), FRect(0.5f, 1, 0, 1), 128, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiTextureQuad quad;
        quad.addLayer(c.first, c.firstUv);
        quad.addLayer(c.second, c.secondUv);
        quad.setRect(FRect(100, 200, 100, 180));
        fillScreen(0xFF0000FF);
        quad.draw();
        // Samples near both edges and in the middle show that the whole width stays in one half of
        // the picture. At x 102 a first range of 0.5 to 1 gives about 0.51, just inside the green.
        for (int x : {102, 150, 197})
            EXPECT_TRUE(ColorNear(pixel(x, 140), c.r, c.g, c.b)) << "at x " << x;
        // The end edges are exclusive: 100 to 200 covers pixels 100 to 199, and row 180 is already
        // background.
        EXPECT_TRUE(ColorNear(pixel(200, 140), 0, 0, 255, 0));
        EXPECT_TRUE(ColorNear(pixel(150, 180), 0, 0, 255, 0));
    }
}

TEST_F(MultiTextureQuadTest, OneLayerDrawsItsCoordinates)
{
    auto picture = makeTexture("single.png", 4, 4, halves);
    MultiTextureQuad quad;
    quad.addLayer(picture.get(), FRect(0, 1, 0, 1));
    quad.setRect(FRect(100, 200, 100, 180));
    fillScreen(0xFF0000FF);
    quad.draw();
    EXPECT_TRUE(ColorNear(pixel(110, 140), 255, 0, 0, 0));
    EXPECT_TRUE(ColorNear(pixel(190, 140), 0, 255, 0, 0));
    EXPECT_TRUE(ColorNear(pixel(99, 140), 0, 0, 255, 0));
}
