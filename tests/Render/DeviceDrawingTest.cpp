#include "RenderTestSupport.h"

#include <cstdlib>

using Render::DrawRectF;

namespace {

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 2)
{
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << ") want (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
}

} // namespace

TEST_F(DeviceTest, UnitQuadAtOriginFillsOnlyTheBottomLeftPixel)
{
    dev->SetColorArgb(0xFFFF0000);
    DrawRectF(0, 0, 1, 1);
    EXPECT_TRUE(near(pixel(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(1, 0), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(0, 1), {0, 0, 0, 255}));
    // the top-right corner of the virtual screen is the last pixel
    DrawRectF(1023, 767, 1, 1);
    EXPECT_TRUE(near(pixel(1023, 767), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(1022, 767), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, OnePixelLineLandsOnItsRow)
{
    dev->SetColorArgb(0xFF00FF00);
    Render::DrawLine(FPoint(10, 20), FPoint(20, 20));
    for (int x = 11; x < 20; ++x)
        EXPECT_TRUE(near(pixel(x, 20), {0, 255, 0, 255})) << "x " << x;
    EXPECT_TRUE(near(pixel(15, 19), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(15, 21), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, FrameOutlinesTheRectangleInside)
{
    dev->SetColorArgb(0xFFFFFFFF);
    Render::DrawFrame(IRect(100, 100, 10, 6));
    EXPECT_TRUE(near(pixel(104, 100), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(104, 105), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(109, 103), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(100, 103), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(104, 103), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(110, 103), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(104, 106), {0, 0, 0, 255}));
}

TEST_F(DeviceTest, BlendModesCombineSourceAndScreen)
{
    // screen (200, 100, 50), source (100, 200, 40) at alpha 128
    const Rgba dst{200, 100, 50, 255};
    const int sr = 100, sg = 200, sb = 40, sa = 128;
    auto ch = [](double v) { return int(v + 0.5); };
    const double a = sa / 255.0;
    struct Case {
        int mode;
        Rgba want;
    } cases[] = {
        {0, {ch(sr * a + dst.r * (1 - a)), ch(sg * a + dst.g * (1 - a)), ch(sb * a + dst.b * (1 - a)), -1}},
        {1, {ch(sr * dst.r / 255.0), ch(sg * dst.g / 255.0), ch(sb * dst.b / 255.0), -1}},
        {2, {std::min(255, ch(sr * a + dst.r)), std::min(255, ch(sg * a + dst.g)), std::min(255, ch(sb * a + dst.b)), -1}},
        {3, {sr, sg, sb, -1}},
        {4, {ch(dst.r * (1 - sr / 255.0)), ch(dst.g * (1 - sg / 255.0)), ch(dst.b * (1 - sb / 255.0)), -1}},
    };
    for (const Case& c : cases) {
        fillScreen(0xFF000000u | (uint32_t(dst.r) << 16) | (uint32_t(dst.g) << 8) | uint32_t(dst.b));
        dev->SetBlendMode(c.mode);
        EXPECT_EQ(dev->GetBlendMode(), c.mode);
        dev->SetColor(Color(sr, sg, sb, sa));
        DrawRectF(10, 10, 4, 4);
        Rgba got = pixel(11, 11);
        got.a = -1;
        EXPECT_TRUE(near(got, c.want)) << "blend mode " << c.mode;
    }
    // an unknown mode is only stored: the factors of mode 4 stay
    dev->SetBlendMode(7);
    EXPECT_EQ(dev->GetBlendMode(), 7);
    EXPECT_EQ(dev->drawState().srcBlend, Platform::GLBlend::Zero);
}

TEST_F(DeviceTest, CombineModesOfTheFirstStage)
{
    // texture (60, 120, 240, 160), current colour (200, 100, 50, 200)
    const int t[4] = {60, 120, 240, 160}, c[4] = {200, 100, 50, 200};
    PixelTexture tex(2, 2, (uint32_t(t[3]) << 24) | (uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | uint32_t(t[2]));
    dev->Upload(tex);
    ASSERT_NE(tex.handle, 0u);
    auto clampByte = [](double v) { return std::max(0, std::min(255, int(v + 0.5))); };
    auto op = [&](int code, int i) -> int {
        double cu = c[i] / 255.0, te = t[i] / 255.0;
        switch (code) {
        case 0: return c[i];
        case 1: return t[i];
        case 2: return clampByte(cu * te * 255);
        case 3: return clampByte(cu * (1 - te) * 255);
        case 4: return clampByte((cu + te) * 255);
        case 5: return clampByte((cu - te) * 255);
        case 6: return clampByte((te * c[3] / 255.0 + cu * (1 - c[3] / 255.0)) * 255);
        }
        return -1;
    };
    const int modes[] = {0x0000, 0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0302, 0x0201};
    dev->SetBlendMode(3);
    dev->SetAlphaTest(0);
    for (int mode : modes) {
        int colorCode = (mode >> 8) & 0xFF, alphaCode = mode & 0xFF;
        dev->Bind(&tex, 0, mode == 0 ? 0x0202 : mode);
        dev->SetColor(Color(c[0], c[1], c[2], c[3]));
        DrawRectF(20, 20, 4, 4);
        Rgba want{op(colorCode, 0), op(colorCode, 1), op(colorCode, 2), op(alphaCode, 3)};
        if (mode == 0) // the default combination modulates both
            want = {op(2, 0), op(2, 1), op(2, 2), op(2, 3)};
        EXPECT_TRUE(near(pixel(21, 21), want, 3)) << std::hex << "mode 0x" << mode;
    }
    // colour mode 7 blends by the texture's alpha, alpha 7 keeps the alpha
    // operation of the bind before (0x0201: the texture's alpha)
    dev->Bind(&tex, 0, 0x0707);
    DrawRectF(20, 20, 4, 4);
    double ta = t[3] / 255.0;
    Rgba want{clampByte(t[0] * ta + c[0] * (1 - ta)), clampByte(t[1] * ta + c[1] * (1 - ta)),
              clampByte(t[2] * ta + c[2] * (1 - ta)), t[3]};
    EXPECT_TRUE(near(pixel(21, 21), want, 3));
    dev->ClearBinding();
    dev->ReleaseTexture(tex);
}

// Opaque white vertices leave the colour out of the program; every stage
// operation must show the pixels it shows with the colour in, whether the
// quad comes from memory or from a buffer, and a buffer uploaded again with
// a colour must show that colour.
TEST_F(DeviceTest, WhiteVerticesCombineAsWhiteInEveryPath)
{
    const int t[4] = {60, 120, 240, 160};
    PixelTexture tex(2, 2, (uint32_t(t[3]) << 24) | (uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | uint32_t(t[2]));
    dev->Upload(tex);
    ASSERT_NE(tex.handle, 0u);
    auto clampByte = [](double v) { return std::max(0, std::min(255, int(v + 0.5))); };
    // The stage operations over a white current colour.
    auto op = [&](int code, int i) -> int {
        const double te = t[i] / 255.0;
        switch (code) {
        case 0: return 255;
        case 1: return t[i];
        case 2: return t[i];
        case 3: return clampByte((1 - te) * 255);
        case 4: return 255;
        case 5: return clampByte((1 - te) * 255);
        case 6: return t[i];
        }
        return -1;
    };
    dev->SetBlendMode(3);
    dev->SetAlphaTest(0);
    Render::VertexBufferIndexed& batch = Render::sharedIndexedBuffer;
    for (int mode : {0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0302}) {
        const int colorCode = (mode >> 8) & 0xFF, alphaCode = mode & 0xFF;
        const Rgba want{op(colorCode, 0), op(colorCode, 1), op(colorCode, 2), op(alphaCode, 3)};
        dev->Bind(&tex, 0, mode);
        dev->SetColorArgb(0xFFFFFFFF);
        fillScreen(0xFF000000);
        DrawRectF(20, 20, 4, 4);
        EXPECT_TRUE(near(pixel(21, 21), want, 3)) << std::hex << "from memory, mode 0x" << mode;
        fillScreen(0xFF000000);
        batch.SetRect(0, 40, 20, 4, 4, Color(255, 255, 255, 255));
        batch.SetDrawCounts(4, 6);
        batch.Upload(0);
        batch.DrawVertices(0);
        EXPECT_TRUE(near(pixel(41, 21), want, 3)) << std::hex << "from a buffer, mode 0x" << mode;
    }
    // The same buffer again with a colour: modulated by it.
    dev->Bind(&tex, 0, 0x0202);
    fillScreen(0xFF000000);
    batch.SetRect(0, 40, 20, 4, 4, Color(128, 255, 0, 255));
    batch.SetDrawCounts(4, 6);
    batch.Upload(0);
    batch.DrawVertices(0);
    EXPECT_TRUE(near(pixel(41, 21), {clampByte(t[0] * 128 / 255.0), t[1], 0, t[3]}, 3));
    dev->ClearBinding();
    dev->ReleaseTexture(tex);
}

TEST_F(DeviceTest, SecondStageCombinesWithTheFirst)
{
    PixelTexture white(1, 1, 0xFFFFFFFF);
    PixelTexture tex(1, 1, 0x80400000 | 0xC0); // alpha 128, red 64, green 0, blue 192
    dev->Upload(white);
    dev->Upload(tex);
    dev->Bind(&white, 0, 0);
    dev->Bind(&tex, 1, 0x0302); // colour current x (1 - texture), alpha current x texture
    dev->SetBlendMode(3);
    dev->SetAlphaTest(0);
    dev->SetColorArgb(0xFFFFFFFF);
    DrawRectF(30, 30, 2, 2);
    EXPECT_TRUE(near(pixel(30, 30), {191, 255, 63, 128}, 3));
    dev->ClearBinding();
    dev->ReleaseTexture(white);
    dev->ReleaseTexture(tex);
}

TEST_F(DeviceTest, AlphaTestPassesFromItsReference)
{
    dev->SetAlphaTest(128);
    dev->SetBlendMode(3);
    dev->SetColor(Color(255, 255, 255, 127));
    DrawRectF(0, 0, 2, 2);
    EXPECT_TRUE(near(pixel(0, 0), {0, 0, 0, 255}));
    dev->SetColor(Color(255, 255, 255, 128));
    DrawRectF(0, 0, 2, 2);
    EXPECT_TRUE(near(pixel(0, 0), {255, 255, 255, 128}));
    dev->SetAlphaTest(0);
    EXPECT_EQ(dev->drawState().alphaRef, 0);
}

TEST_F(DeviceTest, TransparentCurrentColourSkipsTexturedQuadsButNotGradients)
{
    dev->SetColorArgb(0x00FFFFFF);
    DrawRectF(0, 0, 4, 4);
    dev->DrawTriangle(FPoint(0, 0), FPoint(4, 0), FPoint(0, 4), FPoint(), FPoint(), FPoint());
    EXPECT_TRUE(near(pixel(1, 1), {0, 0, 0, 255}));
    Render::DrawRectGradient(math::Vector3(0, 0, 0), math::Vector3(4, 0, 0), math::Vector3(0, 4, 0),
                             math::Vector3(4, 4, 0), Color(255, 0, 0), Color(255, 0, 0), Color(255, 0, 0),
                             Color(255, 0, 0), 0, 1, 0, 1);
    EXPECT_TRUE(near(pixel(1, 1), {255, 0, 0, 255}));
    dev->SetColorArgb(0x01FFFFFF);
    dev->SetBlendMode(3);
    dev->SetAlphaTest(0);
    dev->DrawTriangle(FPoint(10, 0), FPoint(14, 0), FPoint(10, 4), FPoint(), FPoint(), FPoint());
    EXPECT_TRUE(near(pixel(10, 0), {255, 255, 255, 1}));
}

TEST_F(DeviceTest, ClipRectKeepsOnlyTheSidesSwitchedOn)
{
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetMatrixMode(1);
    dev->Translate(math::Vector3(100, 0, 0));
    dev->PushClipRect(IRect(0, 0, 50, 50), false, false, true, false);
    dev->LoadIdentity(); // the clip stays where it was pushed
    DrawRectF(0, 0, 300, 10);
    EXPECT_TRUE(near(pixel(5, 5), {255, 255, 255, 255}));   // left of the rectangle: no left plane
    EXPECT_TRUE(near(pixel(149, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(151, 5), {0, 0, 0, 255}));
    dev->PopClipRect();
    EXPECT_EQ(dev->drawState().clipPlaneCount, 0);
    dev->PopClipRect(); // nothing pushed: no change
    DrawRectF(0, 0, 300, 10);
    EXPECT_TRUE(near(pixel(200, 5), {255, 255, 255, 255}));
}

TEST_F(DeviceTest, RenderTargetKeepsTheTopRowFirst)
{
    Render::Target* target = dev->CreateTarget(8, 4, true, false, true);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->valid);
    dev->BeginTarget(target, Color(0, 0, 255, 255));
    EXPECT_EQ(dev->GetWidth(), 8);
    dev->Begin2D();
    dev->SetBlendMode(3);
    dev->SetColorArgb(0xFFFF0000);
    DrawRectF(0, 3, 8, 1); // the top row in virtual units
    dev->End2D();
    std::vector<uint8_t> p;
    ASSERT_TRUE(dev->ReadPixels(0, 0, 8, 4, p));
    EXPECT_EQ(p[2], 255); // row 0 read back is the top row: red
    EXPECT_EQ(p[8 * 4 * 3 + 0], 255); // the bottom row stays the clear colour, blue
    dev->EndTarget();
    EXPECT_EQ(dev->GetWidth(), 1024);
    dev->DeleteTarget(target);
    EXPECT_EQ(target, nullptr);
}

TEST_F(DeviceTest, QuadsEachPlacedByItsOwnMatrixLandWhereTheirMatrixPutsThem)
{
    auto rgbAt = [](int x, int y) {
        Rgba got = pixel(x, y); // blending leaves the alpha below 255
        got.a = -1;
        return got;
    };
    // 10 x 10 quads at the origin, each moved by a matrix of its own, drawn
    // one after another with nothing else between them: the device may draw
    // them in one call, and the picture must be the one of one call each.
    struct Case {
        float x, y, degrees, scale;
        uint32_t argb;
        int insideX, insideY;   // a pixel the quad covers
        int outsideX, outsideY; // one just beyond it
        Rgba want;
    } cases[] = {
        {100, 100, 0, 1, 0xFFFF0000, 101, 101, 110, 101, {255, 0, 0, -1}},
        {200, 100, 180, 1, 0xFF00FF00, 195, 95, 195, 101, {0, 255, 0, -1}},
        {300, 100, 0, 2, 0xFF0000FF, 318, 118, 321, 110, {0, 0, 255, -1}},
        // half of blue over the first quad's red: drawn after it, as given
        {105, 105, 0, 1, 0x800000FF, 107, 107, 112, 101, {127, 0, 128, -1}},
    };
    for (const Case& c : cases) {
        dev->SetColorArgb(c.argb);
        drawPlaced(c.x, c.y, c.degrees, c.scale, [] { DrawRectF(0, 0, 10, 10); });
    }
    for (const Case& c : cases) {
        EXPECT_TRUE(near(rgbAt(c.insideX, c.insideY), c.want)) << "quad at " << c.x << ", " << c.y;
        EXPECT_TRUE(near(rgbAt(c.outsideX, c.outsideY), {0, 0, 0, -1})) << "beside the quad at " << c.x;
    }
    EXPECT_TRUE(near(rgbAt(112, 112), {0, 0, 128, -1})); // the blue quad's corner beyond the red one
}

TEST_F(DeviceTest, QuadsDrawnBeforeAChangeShowWhatWasThereWhenTheyWereDrawn)
{
    auto rgbAt = [](int x, int y) {
        Rgba got = pixel(x, y);
        got.a = -1;
        return got;
    };
    PixelTexture tex(2, 2, 0xFFFF0000);
    dev->Upload(tex);
    ASSERT_NE(tex.handle, 0u);
    auto quadAt = [&](float x) {
        dev->PushMatrix();
        dev->Translate(math::Vector3(x, 20, 0));
        DrawRectF(0, 0, 4, 4);
        dev->PopMatrix();
    };
    // The picture changes between two quads of the same state.
    dev->EnableTexturing(true);
    dev->Bind(&tex, 0, 0);
    dev->SetColorArgb(0xFFFFFFFF);
    quadAt(20);
    tex.pixels.assign(tex.pixels.size(), 0xFF00FF00);
    dev->RefreshTexture(tex);
    quadAt(40);
    EXPECT_TRUE(near(rgbAt(21, 21), {255, 0, 0, -1})) << "drawn before the change";
    EXPECT_TRUE(near(rgbAt(41, 21), {0, 255, 0, -1})) << "drawn after it";
    dev->ClearBinding();
    dev->ReleaseTexture(tex);
    dev->EnableTexturing(false);

    // A clear wipes the quads drawn before it, not the ones after it.
    dev->SetColorArgb(0xFFFFFFFF);
    quadAt(60);
    dev->gl().clear(true, 0xFF000000, false, 1.0f);
    quadAt(80);
    EXPECT_TRUE(near(rgbAt(61, 21), {0, 0, 0, -1}));
    EXPECT_TRUE(near(rgbAt(81, 21), {255, 255, 255, -1}));

    // A quad in another blend mode between two of the same state keeps its
    // place in the order: the last quad covers it.
    dev->SetBlendMode(3);
    dev->SetColorArgb(0xFF0000FF);
    quadAt(100);
    dev->SetBlendMode(2); // adds to the screen
    dev->SetColorArgb(0xFFFF0000);
    quadAt(100);
    dev->SetBlendMode(3);
    dev->SetColorArgb(0xFF00FF00);
    quadAt(100);
    EXPECT_TRUE(near(rgbAt(101, 21), {0, 255, 0, -1}));
    dev->SetBlendMode(0);
}

TEST_F(DeviceTest, OpaqueWhiteAndColouredQuadsDrawnInTurnKeepTheirOwnColours)
{
    // Quads of one state, some of opaque white (whose program leaves the
    // vertex colour out) and some coloured, each at a matrix of its own: the
    // device may draw them in one call, and each must keep its colour.
    auto rgbAt = [](int x, int y) {
        Rgba got = pixel(x, y);
        got.a = -1;
        return got;
    };
    PixelTexture tex(2, 2, 0xFF808080);
    dev->Upload(tex);
    ASSERT_NE(tex.handle, 0u);
    dev->EnableTexturing(true);
    dev->Bind(&tex, 0, 0);
    struct Case {
        float x;
        uint32_t argb;
        Rgba want;
    } cases[] = {
        {10, 0xFFFFFFFF, {128, 128, 128, -1}}, {30, 0xFFFF0000, {128, 0, 0, -1}},
        {50, 0xFFFFFFFF, {128, 128, 128, -1}}, {70, 0x80FFFFFF, {64, 64, 64, -1}},
        {90, 0xFFFFFFFF, {128, 128, 128, -1}}, {110, 0xFF00FF00, {0, 128, 0, -1}},
    };
    for (bool colouredFirst : {false, true}) {
        clear();
        dev->Bind(&tex, 0, 0);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[colouredFirst ? std::size(cases) - 1 - i : i];
            dev->SetColorArgb(c.argb);
            dev->PushMatrix();
            dev->Translate(math::Vector3(c.x, 20, 0));
            DrawRectF(0, 0, 4, 4);
            dev->PopMatrix();
        }
        for (const Case& c : cases)
            EXPECT_TRUE(near(rgbAt(int(c.x) + 1, 21), c.want, 3)) << "quad at " << c.x << (colouredFirst ? ", coloured first" : "");
    }
    dev->SetColorArgb(0xFFFFFFFF);
    dev->ClearBinding();
    dev->ReleaseTexture(tex);
    dev->EnableTexturing(false);
}
