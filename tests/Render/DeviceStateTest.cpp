/*
 * Checks the state the render device keeps between calls and what reaches the draw from it: screen
 * placement, matrices, the colour stack, quad buffers, display modes, and recovery from a lost
 * device. Tests built on DeviceTest drive the shared pointer dev; the plain TEST cases build a
 * RenderDeviceImpl of their own and need no window. A typical test sets state through the device,
 * then reads it back from a getter, from drawState(), from pixels or from the log file. Since dev
 * keeps its state from call to call, several tests end by putting back the window size, matrix
 * mode or flag they changed.
 */
#include "RenderTestSupport.h"

#include "Core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

TEST_F(DeviceTest, VirtualScreenPlacementInTheBackBuffer)
{
    // The virtual screen is 1024 x 768 and keeps its 4:3 shape in full screen. At 1920 x 1080 it
    // is 1080 * 4 / 3 = 1440 pixels wide, leaving bars of 240, which are 240 * 1024 / 1440 =
    // 170.6667 units. At 1280 x 1024 it is 960 high, leaving bars of 32 pixels or 25.6 units. 1282
    // x 960 is near enough to 4:3 to get no bars, and a window is filled whole whatever its shape.
    struct Case {
        int windowed, width, height;
        bool wide, tall;
        FRect pixels, units;
    } cases[] = {
        {0, 1920, 1080, true, false, {240, 1680, 0, 1080}, {170.6667f, 1194.6667f, 0, 768}},
        {0, 1280, 1024, false, true, {0, 1280, 32, 992}, {0, 1024, 25.6f, 793.6f}},
        {0, 1282, 960, false, false, {0, 1282, 0, 960}, {0, 1024, 0, 768}},
        {1, 1920, 1080, false, false, {0, 1920, 0, 1080}, {0, 1024, 0, 768}},
    };
    for (const Case& c : cases) {
        dev->Reset(c.windowed, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(dev->IsWideScreen(), c.wide);
        EXPECT_EQ(dev->IsTallScreen(), c.tall);
        FRect p = dev->GetScreenPixelRect(), u = dev->GetScreenRect();
        EXPECT_NEAR(p.xStart, c.pixels.xStart, 0.01);
        EXPECT_NEAR(p.xEnd, c.pixels.xEnd, 0.01);
        EXPECT_NEAR(p.yStart, c.pixels.yStart, 0.01);
        EXPECT_NEAR(p.yEnd, c.pixels.yEnd, 0.01);
        EXPECT_NEAR(u.xStart, c.units.xStart, 0.01);
        EXPECT_NEAR(u.xEnd, c.units.xEnd, 0.01);
        EXPECT_NEAR(u.yStart, c.units.yStart, 0.01);
        EXPECT_NEAR(u.yEnd, c.units.yEnd, 0.01);
    }
    // the virtual screen maps into the bars' inside
    dev->Reset(0, 1920, 1080);
    // The viewport is given as a start and a size, not as two edges, so the width is 1680 - 240 =
    // 1440.
    dev->SetScreenViewport();
    EXPECT_EQ(dev->GetViewport().x, 240);
    EXPECT_EQ(dev->GetViewport().width, 1440);
    EXPECT_EQ(dev->GetViewport().height, 1080);
    // Ends in a 1024 x 768 window, where one virtual unit is one pixel.
    dev->Reset(1, 1024, 768);
}

TEST_F(DeviceTest, OrthoProjectionShiftsHalfAPixel)
{
    dev->SetOrtho(1024, 768, -1000, 1000);
    Matrix4 m = dev->GetProjectionMatrix();
    // Points are row vectors here, so the offset sits in row 3 of the matrix. The z term is left
    // out because the points lie at z = 0.
    auto clip = [&](float x, float y) {
        return FPoint(x * m(0, 0) + y * m(1, 0) + m(3, 0), x * m(0, 1) + y * m(1, 1) + m(3, 1));
    };
    // Clip space is 2 wide over 1024 pixels, so half a pixel is 1/1024 in x and 1/768 in y. Both
    // corners move by the same amount, which shows a pure shift without any change of scale.
    EXPECT_NEAR(clip(0, 0).x, -1 - 1 / 1024.0f, 1e-6);
    EXPECT_NEAR(clip(0, 0).y, -1 + 1 / 768.0f, 1e-6);
    EXPECT_NEAR(clip(1024, 768).x, 1 - 1 / 1024.0f, 1e-6);
    EXPECT_NEAR(clip(1024, 768).y, 1 + 1 / 768.0f, 1e-6);
    // Depth runs from 0 to 1: the scale is 1 / (far - near) = 1/2000 and the offset is 1000/2000 =
    // 0.5, so z = -1000 gives 0 and z = 1000 gives 1.
    EXPECT_FLOAT_EQ(m(2, 2), 1 / 2000.0f);
    EXPECT_FLOAT_EQ(m(3, 2), 0.5f);
    EXPECT_EQ(dev->GetNear(), -1000);
    EXPECT_EQ(dev->GetFar(), 1000);
}

TEST_F(DeviceTest, MatrixStacksAndTextureTransforms)
{
    dev->SetMatrixMode(1);
    Matrix4 before = dev->GetWorldMatrix();
    // The depth is compared with its value at the start, so the test does not depend on an empty
    // stack.
    int depth = dev->GetMatrixStackDepth(1);
    dev->PushMatrix();
    EXPECT_EQ(dev->GetMatrixStackDepth(1), depth + 1);
    dev->Scale(2, 2, 1);
    // This holds only if the world matrix had 1 in its first place when the test began.
    EXPECT_FLOAT_EQ(dev->GetWorldMatrix()(0, 0), 2.0f);
    dev->PopMatrix();
    EXPECT_EQ(dev->GetMatrixStackDepth(1), depth);
    EXPECT_TRUE(dev->GetWorldMatrix() == before);

    dev->LoadIdentity();
    dev->Rotate(math::Vector3(0, 0, 1), 90);
    Matrix4 r = dev->GetWorldMatrix(); // (1, 0) turns to (0, 1)
    EXPECT_NEAR(r(0, 0), 0, 1e-6);
    EXPECT_NEAR(r(0, 1), 1, 1e-6);
    dev->LoadIdentity();

    dev->SetMatrixMode(3);
    dev->Translate(math::Vector3(0.5f, 0, 0));
    dev->Translate(math::Vector3(0.25f, 0, 0));
    // In a texture mode a move replaces the offset instead of adding to it: 0.5 followed by 0.25
    // gives 0.25, not 0.75. The offset is kept in places 8 and 9.
    EXPECT_FLOAT_EQ(dev->drawState().stages[0].texMatrix[8], 0.25f);
    dev->Translate(math::Vector3(0.5f, 0.25f, 0));
    // The uniform scale reaches all four diagonal places, the last one included, and leaves the
    // offset at 0.5 and 0.25.
    dev->ScaleUniform(2);
    const float* t = dev->drawState().stages[0].texMatrix;
    EXPECT_FLOAT_EQ(t[0], 2);
    EXPECT_FLOAT_EQ(t[5], 2);
    EXPECT_FLOAT_EQ(t[10], 2);
    EXPECT_FLOAT_EQ(t[15], 2);
    EXPECT_FLOAT_EQ(t[8], 0.5f);
    EXPECT_FLOAT_EQ(t[9], 0.25f);
    // Clears the texture transform of stage 0, which would otherwise still shift and scale the
    // coordinates of later draws.
    dev->LoadIdentity();

    dev->SetMatrixMode(42); // stored, but the operations do nothing
    dev->PushMatrix();
    EXPECT_EQ(dev->GetMatrixStackDepth(42), 0);
    dev->SetMatrixMode(1);
    dev->PopMatrix(); // an empty pop changes nothing
}

// Every operation on the matrix of one mode reaches the draw state in that
// mode's place (world, projection, the texture transform of stages 0 to 2)
// and leaves the other places as they were.
TEST_F(DeviceTest, EachMatrixModeReachesItsOwnPlaceInTheDrawState)
{
    using Platform::DrawState;
    // Modes 3 and up are texture stages, so mode 3 reads stage 0 and mode 5 reads stage 2. A mode
    // below 1 would index before the array.
    auto place = [](const DrawState& s, int mode) -> const float* {
        return mode == 1 ? s.world : mode == 2 ? s.projection : s.stages[mode - 3].texMatrix;
    };
    auto same = [](const float* a, const float* b) { return std::equal(a, a + 16, b); };
    Matrix4 m;
    // Gives the matrix uneven values, for example 1 + 5 * 0.125 = 1.625 in place 5, so that the
    // operations other than the load visibly change it. The last column is then set to 0, 0, 0, 1,
    // as in a plain move, turn or scale.
    for (int i = 0; i < 16; ++i)
        m.m[i] = float(i % 5 == 0 ? 1 : 0) + 0.125f * float(i);
    m(0, 3) = m(1, 3) = m(2, 3) = 0;
    m(3, 3) = 1;
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"load", [&] { dev->LoadMatrix(m); }},
        {"multiply", [&] { dev->MultMatrix(m); }},
        {"translate", [] { dev->Translate(math::Vector3(3, 4, 0)); }},
        {"rotate", [] { dev->Rotate(math::Vector3(0, 0, 1), 30); }},
        {"scale", [] { dev->Scale(2, 3, 1); }},
        {"scale uniformly", [] { dev->ScaleUniform(2); }},
        {"identity", [] { dev->LoadIdentity(); }},
    };
    for (int mode = 1; mode <= 2 + DrawState::kStages; ++mode) {
        dev->SetMatrixMode(mode);
        dev->LoadMatrix(m);
        const Matrix4 given = m;
        for (const auto& [name, operation] : operations) {
            SCOPED_TRACE(std::string(name) + " in mode " + std::to_string(mode));
            // This must be a copy: the state is read again after the operation, and a reference
            // could show the new values on both sides.
            const DrawState before = dev->drawState();
            dev->PushMatrix();
            operation();
            const DrawState& after = dev->drawState();
            for (int other = 1; other <= 2 + DrawState::kStages; ++other) {
                if (other == mode)
                    continue;
                EXPECT_TRUE(same(place(after, other), place(before, other))) << "mode " << other << " moved";
            }
            // Loading m over m changes nothing, so the load is excused from the check when the
            // place already held m. Each other operation has to alter its place.
            const bool changes = std::string(name) != "load" || !same(place(before, mode), m.m);
            if (changes) {
                EXPECT_FALSE(same(place(after, mode), place(before, mode))) << "the change did not reach the draw";
            }
            // The pop also puts m back for the next operation, so the operations do not build on
            // each other.
            dev->PopMatrix();
            EXPECT_TRUE(same(place(dev->drawState(), mode), given.m)) << "the pop did not reach the draw";
        }
        dev->LoadIdentity();
    }
    dev->SetMatrixMode(1);
}

// A move, turn or scale of the world matrix is that transform's matrix times
// the matrix before, whatever the matrix held (every place of it set here).
TEST_F(DeviceTest, WorldTransformsMultiplyTheMatrixFromTheLeft)
{
    Matrix4 m;
    // As 7 and 16 share no factor, (i * 7) % 16 takes each value from 0 to 15 once. No place comes
    // out as zero and some are negative; place 0 is 0.5 - 2 = -1.5. The last column is not 0, 0,
    // 0, 1 either, so a shortcut that assumes it would fail.
    for (int i = 0; i < 16; ++i)
        m.m[i] = 0.5f + 0.25f * float((i * 7) % 16) - (i % 3 == 0 ? 2.0f : 0.0f);
    const float turn = 30.0f / 360.0f * 6.2831855f;
    // Rotate takes degrees while the expected matrices take radians, hence the conversion above.
    // The axis (2, 0, 0) has length 2 and must still give a plain turn about x.
    const std::vector<std::tuple<const char*, std::function<void()>, Matrix4>> cases = {
        {"translate", [] { dev->Translate(math::Vector3(3, -4, 5)); }, Matrix4::Translation(3, -4, 5)},
        {"turn about x", [] { dev->Rotate(math::Vector3(2, 0, 0), 30); }, Matrix4::RotationX(turn)},
        {"turn about y", [] { dev->Rotate(math::Vector3(0, 1, 0), 30); }, Matrix4::RotationY(turn)},
        {"turn about z", [] { dev->Rotate(math::Vector3(0, 0, 1), 30); }, Matrix4::RotationZ(turn)},
        {"scale", [] { dev->Scale(2, 3, 4); }, Matrix4::Scaling(2, 3, 4)},
        {"scale uniformly", [] { dev->ScaleUniform(-1.5f); }, Matrix4::Scaling(-1.5f, -1.5f, -1.5f)},
    };
    dev->SetMatrixMode(1);
    dev->PushMatrix();
    for (const auto& [name, operation, transform] : cases) {
        SCOPED_TRACE(name);
        dev->LoadMatrix(m);
        operation();
        // With row vectors the factor on the left acts first: a point is transformed by the new
        // operation and then by what the matrix held before.
        const Matrix4 expected = transform * m;
        const Matrix4 got = dev->GetWorldMatrix();
        // The tolerance grows with the size of the expected value, since float rounding does too.
        // The copy in the draw state is compared exactly, because it must be the same numbers.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got.m[i], expected.m[i], 1e-5f * (1.0f + std::fabs(expected.m[i]))) << "place " << i;
        EXPECT_TRUE(std::equal(got.m, got.m + 16, dev->drawState().world));
    }
    dev->PopMatrix();
}

TEST(ColorStack, PushesMultiplyAndPopsRestore)
{
    // The stack only sets the device's colour: a device without a window serves.
    Render::RenderDeviceImpl colours;
    // The stack works through the global device pointer, so the old one is kept and put back at
    // the end; the local device is gone once the test returns.
    Render::RenderDeviceInterface* previous = Render::device;
    Render::device = &colours;
    Render::RenderDeviceImpl* devPtr = &colours;
    Render::PushColor(Color(255, 128, 0, 255));
    Render::PushColor(Color(128, 128, 128, 128));
    // Each channel is the product over 255: 128 * 128 / 255 is about 64, 255 * 128 / 255 is 128,
    // and 0 stays 0.
    EXPECT_EQ(devPtr->GetColor(), Color(128, 64, 0, 128));
    Render::PopColor();
    EXPECT_EQ(devPtr->GetColor(), Color(255, 128, 0, 255));
    Render::PopColor();
    EXPECT_EQ(devPtr->GetColor(), Color(255, 255, 255, 255));
    // One pop more than there were pushes: the colour stays white.
    Render::PopColor();
    EXPECT_EQ(devPtr->GetColor(), Color(255, 255, 255, 255));
    Render::PushAlpha(0.5f);
    // Half of 255 is 127.5, which ends up as 128.
    EXPECT_EQ(devPtr->GetColor().alpha, 128);
    Render::PopAlpha();
    EXPECT_TRUE(Render::ColorStackEmpty());
    Render::device = previous;
}

TEST_F(DeviceTest, IndexedQuadsFollowTheFixedPattern)
{
    Render::VertexBufferIndexed b;
    b.ResizeQuads(2);
    EXPECT_EQ(b.GetVertexCount(), 8);
    // Each quad is two triangles over four vertices, and the second quad repeats the pattern with
    // 4 added.
    EXPECT_EQ(b.GetIndices(), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    EXPECT_TRUE(b.IsQuadMode());

    Render::VertexBufferIndexed free;
    // Sized this way the buffer has room for two quads but its 12 indices start at zero. Writing
    // quad 1 fills indices 6 to 11 with the pattern moved up by 4, which the check below reads.
    free.ResizeIndexed(8, 0);
    EXPECT_EQ(free.GetIndices(), std::vector<uint16_t>(12, 0));
    EXPECT_FALSE(free.IsQuadMode());
    free.SetQuadColor(1, math::Vector3(), math::Vector3(), math::Vector3(), math::Vector3(), Color(), 0, 1, 0, 1);
    EXPECT_EQ(std::vector<uint16_t>(free.GetIndices().begin() + 6, free.GetIndices().end()),
              (std::vector<uint16_t>{4, 5, 6, 5, 7, 6}));

    Render::VertexBuffer plain;
    plain.ResizeQuads(2);
    // Without indices a quad takes six vertices, so two take 12. The device buffer exists as soon
    // as the size is set, and a size of zero gives it up.
    EXPECT_EQ(plain.GetVertexCount(), 12);
    EXPECT_NE(plain.deviceBuffer, 0u);
    plain.Resize(0);
    EXPECT_EQ(plain.deviceBuffer, 0u);
}

TEST_F(DeviceTest, QuadWritersPlaceCornersAndColours)
{
    Render::VertexBuffer b;
    b.ResizeQuads(1);
    Color c;
    c.red = 0x11;
    c.green = 0x22;
    c.blue = 0x33;
    c.alpha = 0x44;
    b.SetRect(0, 10, 20, 30, 40, c);
    // Each row is x, y, u, v. The rectangle is given by corner and size, so its far corner is (10
    // + 30, 20 + 40) = (40, 60). The two triangles share the corners (40, 20) and (10, 60).
    const float want[6][4] = {{10, 20, 0, 0}, {40, 20, 1, 0}, {10, 60, 0, 1}, {10, 60, 0, 1}, {40, 20, 1, 0}, {40, 60, 1, 1}};
    for (int k = 0; k < 6; ++k) {
        const Render::Vertex& v = b.GetVertices()[k];
        EXPECT_EQ(v.x, want[k][0]);
        EXPECT_EQ(v.y, want[k][1]);
        EXPECT_EQ(v.u, want[k][2]);
        EXPECT_EQ(v.v, want[k][3]);
        EXPECT_EQ(v.color, 0x44112233u);
    }
    Render::VertexBufferIndexed r;
    r.ResizeQuads(1);
    // A quarter turn about the centre takes the first corner from (-1, -1) to (1, -1).
    r.SetRotatedRectFullUv(0, 0, 0, 2, 2, 3.14159265f / 2, Color());
    EXPECT_NEAR(r.GetVertices()[0].x, 1, 1e-5);
    EXPECT_NEAR(r.GetVertices()[0].y, -1, 1e-5);
}

TEST_F(DeviceTest, FadedDrawKeepsTheStoredAlpha)
{
    Render::VertexBufferIndexed b;
    b.ResizeQuads(1);
    b.SetRect(0, 50, 50, 4, 4, Color(255, 255, 255, 255));
    dev->SetAlphaTest(0);
    // The device colour fades the draw to half, but the vertices must keep their own alpha of 255,
    // or repeated draws would fade further each time. The faded draw also leaves the buffer marked
    // as not uploaded.
    dev->SetColor(Color(255, 255, 255, 128));
    b.Draw();
    EXPECT_EQ(b.GetVertices()[0].color >> 24, 255u);
    EXPECT_TRUE(b.IsNotUploaded());
    std::vector<uint8_t> p;
    // Rows are counted from the bottom here, so row 51 of the virtual screen is 767 - 51. The
    // point lies inside the square from 50 to 54.
    ASSERT_TRUE(dev->ReadPixels(51, 767 - 51, 1, 1, p));
    EXPECT_NEAR(p[2], 128, 2);

    dev->SetColor(Color(255, 255, 255, 255));
    b.Draw();
    EXPECT_FALSE(b.IsNotUploaded());
    ASSERT_TRUE(dev->ReadPixels(51, 767 - 51, 1, 1, p));
    EXPECT_EQ(p[2], 255);
}

TEST_F(DeviceTest, DisplayModesAndTheirChoice)
{
    using M = Platform::DisplayMode;
    // The list is given unsorted and holds 1024 x 768 twice. The device sorts it by size and keeps
    // the higher rate of the pair, so five entries become four.
    dev->SetDisplayModes({{1920, 1080, 60}, {1024, 768, 60}, {1024, 768, 75}, {1280, 960, 60}, {800, 600, 60}},
                         {1920, 1080, 60});
    const auto& modes = dev->GetDisplayModes();
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes[0], (M{800, 600, 60}));
    EXPECT_EQ(modes[1], (M{1024, 768, 75}));
    EXPECT_EQ(modes[3], (M{1920, 1080, 60}));

    // With force off the desktop's shape decides; with it on the asked size counts. 1152 x 864 is
    // 4:3 and not in the list, so the next wider 4:3 mode, 1280 x 960, is taken.
    struct Case {
        bool force;
        int w, h;
        int wantW, wantH;
    } cases[] = {
        {false, 1024, 768, 1920, 1080}, // other aspect than the desktop: the desktop
        {true, 1024, 768, 1024, 768},   // exact mode
        {true, 1152, 864, 1280, 960},   // same aspect and wider
        {true, 1600, 1000, 1920, 1080}, // nothing fits: the last mode
    };
    for (const Case& c : cases) {
        dev->SetForceNativeResolution(c.force);
        IRect r = dev->ChooseDisplayMode(c.w, c.h);
        EXPECT_EQ(r.width, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.wantH) << c.w << "x" << c.h;
    }
    dev->SetForceNativeResolution(false);
}

TEST_F(DeviceTest, SimulatedLossResetsAndRestoresPicturesAndTargets)
{
    std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/render_reset_log.htm";
    Core::globalLog.WriteHeader(logFile, true);

    PixelTexture dynamic(4, 4, 0xFF00FF00);
    dev->Upload(dynamic);
    dev->RegisterTexture(&dynamic);
    Render::Target* target = dev->CreateTarget(16, 16, true, false, false);
    ASSERT_NE(target, nullptr);
    // Cleared by hand so that finding it set later proves that the reset asked for a new drawing.
    target->needsRedraw = false;
    unsigned oldTexture = dynamic.handle;
    ASSERT_NE(oldTexture, 0u);

    dev->SimulateDeviceLoss();
    EXPECT_TRUE(dev->CheckDeviceLost());
    EXPECT_TRUE(dev->CheckDeviceLost()); // still lost until handed back
    dev->SimulateDeviceRestored();
    // The first call after the restore already reports the device as usable, and the second shows
    // that this lasts.
    EXPECT_FALSE(dev->CheckDeviceLost());
    EXPECT_FALSE(dev->CheckDeviceLost());

    EXPECT_NE(dynamic.handle, 0u);
    EXPECT_FALSE(dynamic.uploaded); // its owner fills it again
    EXPECT_TRUE(target->valid);
    EXPECT_TRUE(target->needsRedraw);
    // The reset also brings the render state back to its starting values, blend mode 0 with the
    // alpha test on.
    EXPECT_EQ(dev->GetBlendMode(), 0);
    EXPECT_EQ(dev->GetAlphaTest(), 1);

    // the restored picture draws
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
    dev->Bind(&dynamic, 0, 0);
    dev->SetColorArgb(0xFFFFFFFF);
    Render::DrawRectF(0, 0, 4, 4);
    EXPECT_EQ(pixel(1, 1).g, 255);
    dev->End2D();
    dev->ClearBinding();

    // The picture is a local variable, so it has to leave the device's list before it goes out of
    // scope.
    dev->UnregisterTexture(&dynamic);
    dev->ReleaseTexture(dynamic);
    dev->DeleteTarget(target);

    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Textures pow2: false conditional non-pow2: false"), std::string::npos);
}

TEST_F(DeviceTest, BindOfAPictureNeverUploadedIsReportedAndRepaired)
{
    std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/render_bind_log.htm";
    Core::globalLog.WriteHeader(logFile, true);
    PixelTexture tex(2, 2, 0xFFFFFFFF);
    tex.id = "grass";
    // The picture has no handle yet. Bind logs the error with the picture's id, then uploads it
    // itself, so the draw can go on.
    dev->Bind(&tex, 0, 0);
    EXPECT_NE(tex.handle, 0u);
    EXPECT_EQ(dev->GetBoundTexture(), &tex);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Bind Error"), std::string::npos);
    EXPECT_NE(text.str().find("Upload has not called for texture #grass"), std::string::npos);
    // The device holds a pointer to the local picture, so the binding is cleared before the
    // picture is released.
    dev->ClearBinding();
    EXPECT_EQ(dev->GetBoundTexture(), nullptr);
    dev->ReleaseTexture(tex);
}

TEST(RenderDeviceCreation, FailingTwiceStopsWithAnExitCode)
{
    Render::RenderDeviceImpl lonely;
    int exitCode = 0;
    // The callback takes the place of ending the process, which lets the test see the code. Init
    // has no window to work with and must both return false and report 1.
    lonely.SetFatalExit([&](int code) { exitCode = code; });
    EXPECT_FALSE(lonely.Init(nullptr, 640, 480));
    EXPECT_EQ(exitCode, 1);
}

TEST(RenderDeviceCaps, Pow2OnlyFollowsTheEnvironment)
{
    Render::RenderDeviceImpl caps;
    setenv("ORCHAVEL_POW2_ONLY", "1", 1);
    caps.ReadCaps();
    EXPECT_TRUE(caps.IsPow2Only());
    // ReadCaps looks at the environment on each call, so the flag goes off again. Removing the
    // variable also keeps it from reaching later tests in the same process.
    unsetenv("ORCHAVEL_POW2_ONLY");
    caps.ReadCaps();
    EXPECT_FALSE(caps.IsPow2Only());
    EXPECT_FALSE(caps.SupportsVertexShader(2, 0)); // no device yet
}
