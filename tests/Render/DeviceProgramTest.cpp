// Read-back of the states that change what the device's programs carry: the
// alpha test with each blend mode, fog, clip rectangles, a second texture
// stage, texture transforms, and pictures drawn texel for texel.
#include "RenderTestSupport.h"

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLShaderProgram.h"
#include "Platform/GLStatePrograms.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr Rgb kScreen{200, 100, 50};

uint32_t argbOf(Rgb c, int alpha = 255)
{
    return uint32_t(alpha) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

int scaled(int channel, double k) { return int(std::lround(channel * k)); }

class ProgramTest : public DeviceTest {
protected:
    // A quad in the current colour at depth z, its picture spread over it.
    static void quadAt(float x, float y, float w, float h, float z = 0.0f)
    {
        const uint32_t c = dev->GetColorArgb();
        dev->DrawQuad(math::Vector3(x, y, z), math::Vector3(x + w, y, z), math::Vector3(x, y + h, z),
                      math::Vector3(x + w, y + h, z), c, c, c, c, 0, 1, 0, 1);
    }
};

// A 2 x 2 picture of four plain colours, texel (x, y) at pixels[y * 2 + x].
class FourTexels : public PixelTexture {
public:
    FourTexels() : PixelTexture(2, 2, 0)
    {
        pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    }
    Rgb texel(int x, int y) const
    {
        const uint32_t p = pixels[size_t(y) * 2 + x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
};

Rgb average(Rgb a, Rgb b) { return {(a.r + b.r + 1) / 2, (a.g + b.g + 1) / 2, (a.b + b.b + 1) / 2}; }

} // namespace

// A transparent fragment under every blend mode, with the alpha test at 0
// (off), at 1 (the default, which blending by the source alpha makes moot)
// and at 2: where the test removes it, the screen keeps its colour.
TEST_F(ProgramTest, AlphaTestAgreesWithEveryBlendMode)
{
    struct Case {
        int blendMode, alphaRef, texelAlpha;
        Rgb want;
    } cases[] = {
        // alpha 0: removed at 1 and 2; at 0 it blends as the mode says
        {0, 0, 0, kScreen},
        {0, 1, 0, kScreen},
        {1, 0, 0, {scaled(200, 128 / 255.0), scaled(100, 128 / 255.0), scaled(50, 128 / 255.0)}},
        {1, 1, 0, kScreen},
        {2, 0, 0, kScreen},
        {2, 1, 0, kScreen},
        {3, 0, 0, {128, 128, 128}},
        {3, 1, 0, kScreen},
        {4, 0, 0, {scaled(200, 127 / 255.0), scaled(100, 127 / 255.0), scaled(50, 127 / 255.0)}},
        {4, 1, 0, kScreen},
        // alpha 1 passes a test at 1 but not at 2
        {3, 1, 1, {128, 128, 128}},
        {3, 2, 1, kScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("blend mode " + std::to_string(c.blendMode) + ", alpha test " + std::to_string(c.alphaRef) +
                     ", texel alpha " + std::to_string(c.texelAlpha));
        PixelTexture grey(2, 2, uint32_t(c.texelAlpha) << 24 | 0x808080);
        dev->Upload(grey);
        fillScreen(argbOf(kScreen));
        dev->Bind(&grey, 0, 0);
        dev->SetBlendMode(c.blendMode);
        dev->SetAlphaTest(c.alphaRef);
        dev->SetColorArgb(0xFFFFFFFF);
        quadAt(10, 10, 4, 4);
        EXPECT_TRUE(near(pixel(11, 11), c.want));
        dev->ClearBinding();
        dev->ReleaseTexture(grey);
        dev->EnableTexturing(false);
    }
}

// A transparent quad in front that writes depth must leave no depth where
// the alpha test removed it, whatever the blend mode.
TEST_F(ProgramTest, AlphaTestedFragmentsWriteNoDepth)
{
    PixelTexture clear(2, 2, 0x00FFFFFF);
    dev->Upload(clear);
    dev->EnableDepth(true);
    dev->Bind(&clear, 0, 0);
    dev->SetColorArgb(0xFFFFFFFF);
    quadAt(10, 10, 4, 4, -500); // nearer than what follows
    dev->ClearBinding();
    dev->EnableTexturing(false);
    dev->SetColorArgb(0xFFFF0000);
    quadAt(10, 10, 4, 4, 0);
    EXPECT_TRUE(near(pixel(11, 11), {255, 0, 0}));
    dev->EnableDepth(false);
    dev->ReleaseTexture(clear);
}

// Fog mixes a white quad towards blue by the fog factor of its distance: the
// depth of the pixel (0.5 at z 0 in 2D) or, per vertex, the view distance.
TEST_F(ProgramTest, FogMixesTowardsItsColourByDistance)
{
    struct Case {
        const char* name;
        bool on;
        int mode, kind;
        float start, end, density, z;
        double factor; // share of the quad's own colour
    } cases[] = {
        {"off", false, 3, 0, 0, 1, 1, 0, 1.0},
        {"linear by depth", true, 3, 0, 0, 1, 1, 0, 0.5},
        {"linear by depth, farther", true, 3, 0, 0, 1, 1, 500, 0.25},
        {"exponential", true, 1, 0, 0, 1, 2, 0, std::exp(-1.0)},
        {"exponential squared", true, 2, 0, 0, 1, 1, 0, std::exp(-0.25)},
        {"linear by view distance", true, 3, 1, 0, 200, 1, 100, 0.5},
        {"no fog mode", true, 0, 0, 0, 1, 1, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0xFF000000);
        dev->SetFog(c.start, c.end, c.density, c.mode, c.kind, Color(0, 0, 255, 0));
        dev->EnableFog(c.on);
        dev->SetColorArgb(0xFFFFFFFF);
        quadAt(10, 10, 4, 4, c.z);
        dev->EnableFog(false);
        const int lit = scaled(255, c.factor);
        EXPECT_TRUE(near(pixel(11, 11), {lit, lit, 255}));
    }
}

// Clip rectangles of one to five planes, nested, clip where they say; after
// the last pop nothing clips any more.
TEST_F(ProgramTest, ClipRectanglesOfSeveralPlanes)
{
    dev->SetColorArgb(0xFFFFFFFF);
    dev->PushClipRect(IRect(100, 100, 50, 40), true, true, true, true);
    Render::DrawRectF(0, 0, 400, 400);
    EXPECT_TRUE(near(pixel(120, 120), {255, 255, 255}));
    for (const auto& outside : {IPoint(98, 120), IPoint(152, 120), IPoint(120, 98), IPoint(120, 142)})
        EXPECT_TRUE(near(pixel(outside.x, outside.y), {0, 0, 0})) << outside.x << ", " << outside.y;
    dev->PopClipRect();

    fillScreen(0xFF000000);
    dev->PushClipRect(IRect(100, 100, 50, 40), true, true, true, true);
    dev->PushClipRect(IRect(125, 0, 500, 500), true, false, false, false);
    EXPECT_EQ(dev->drawState().clipPlaneCount, 5);
    Render::DrawRectF(0, 0, 400, 400);
    EXPECT_TRUE(near(pixel(120, 120), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(130, 120), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(152, 120), {0, 0, 0}));
    dev->PopClipRect();
    dev->PopClipRect();

    fillScreen(0xFF000000);
    Render::DrawRectF(0, 0, 400, 400);
    for (const auto& p : {IPoint(20, 20), IPoint(120, 120), IPoint(300, 300)})
        EXPECT_TRUE(near(pixel(p.x, p.y), {255, 255, 255})) << p.x << ", " << p.y;
}

// The second stage combines its picture with the first stage's result, with
// and without a picture at the first stage; a third stage works on the
// second's result as clamped to 0..1.
TEST_F(ProgramTest, LaterStageOperations)
{
    const Rgb a{200, 100, 50}, b{100, 200, 40};
    PixelTexture first(1, 1, argbOf(a)), second(1, 1, argbOf(b, 128)), third(1, 1, 0xFF808080);
    for (PixelTexture* t : {&first, &second, &third})
        dev->Upload(*t);
    auto clamp = [](int v) { return std::max(0, std::min(255, v)); };
    const double t = 128 / 255.0;
    const Rgb sum{clamp(a.r + b.r), clamp(a.g + b.g), clamp(a.b + b.b)};
    const Rgb difference{clamp(a.r - b.r), clamp(a.g - b.g), clamp(a.b - b.b)};
    struct Case {
        int mode;
        bool firstPicture;
        int thirdMode; // 0: no third stage
        Rgb want;
    } cases[] = {
        {0x0404, true, 0, sum},
        {0x0505, true, 0, difference},
        {0x0101, true, 0, b},
        {0x0702, true, 0,
         {scaled(b.r, t) + scaled(a.r, 1 - t), scaled(b.g, t) + scaled(a.g, 1 - t), scaled(b.b, t) + scaled(a.b, 1 - t)}},
        {0x0202, false, 0, b}, // white at the first stage
        {0x0303, false, 0, {255 - b.r, 255 - b.g, 255 - b.b}},
        {0x0404, true, 0x0202, {scaled(sum.r, t), scaled(sum.g, t), scaled(sum.b, t)}},
        {0x0505, true, 0x0404, {clamp(difference.r + 128), clamp(difference.g + 128), clamp(difference.b + 128)}},
    };
    dev->SetBlendMode(3);
    dev->SetAlphaTest(0);
    for (const Case& c : cases) {
        std::ostringstream name;
        name << std::hex << "mode 0x" << c.mode << (c.firstPicture ? "" : " without a first picture")
             << (c.thirdMode ? ", third stage" : "");
        SCOPED_TRACE(name.str());
        dev->Bind(&first, 0, 0);
        if (!c.firstPicture)
            dev->EnableTexturing(false);
        dev->Bind(&second, 1, c.mode);
        if (c.thirdMode)
            dev->Bind(&third, 2, c.thirdMode);
        dev->SetColorArgb(0xFFFFFFFF);
        quadAt(30, 30, 2, 2);
        EXPECT_TRUE(near(pixel(30, 30), c.want, 3));
        dev->ClearBinding();
    }
    for (PixelTexture* t : {&first, &second, &third})
        dev->ReleaseTexture(*t);
}

// A texture transform moves the coordinates before sampling: shifted by half
// the picture, the two halves of a red and green picture change places.
TEST_F(ProgramTest, TextureTransformMovesTheCoordinates)
{
    PixelTexture halves(2, 1, 0);
    halves.pixels = {0xFFFF0000, 0xFF00FF00};
    halves.filter = false;
    dev->Upload(halves);
    dev->Bind(&halves, 0, 0);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetBlendMode(3);
    quadAt(40, 40, 2, 1);
    EXPECT_TRUE(near(pixel(40, 40), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(41, 40), {0, 255, 0}));
    dev->SetMatrixMode(3);
    dev->Translate(math::Vector3(0.5f, 0, 0));
    dev->SetMatrixMode(1);
    quadAt(40, 40, 2, 1);
    EXPECT_TRUE(near(pixel(40, 40), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(41, 40), {255, 0, 0}));
    dev->SetMatrixMode(3);
    dev->LoadIdentity();
    dev->SetMatrixMode(1);
    dev->ClearBinding();
    dev->ReleaseTexture(halves);
}

// A filtered picture drawn texel for texel onto whole pixels shows its
// texels, however it is drawn; half a pixel off, moved by the transform or
// stretched, the filter mixes neighbouring texels.
TEST_F(ProgramTest, FilteredPicturesTexelForTexel)
{
    FourTexels picture;
    dev->Upload(picture);
    dev->SetBlendMode(3);
    dev->SetColorArgb(0xFFFFFFFF);
    auto expectTexels = [&](int x, int y) {
        for (int ty = 0; ty < 2; ++ty)
            for (int tx = 0; tx < 2; ++tx)
                EXPECT_TRUE(near(pixel(x + tx, y + ty), picture.texel(tx, ty), 0)) << "texel " << tx << ", " << ty;
    };
    const Rgb mixedX = average(picture.texel(0, 0), picture.texel(1, 0));

    dev->Bind(&picture, 0, 0);
    {
        SCOPED_TRACE("immediate quad on whole pixels");
        quadAt(40, 40, 2, 2);
        expectTexels(40, 40);
    }
    {
        SCOPED_TRACE("immediate quad half a pixel off");
        quadAt(39.5f, 40, 2, 2);
        EXPECT_TRUE(near(pixel(40, 40), mixedX, 2));
    }
    {
        SCOPED_TRACE("moved half a pixel by the world transform");
        dev->PushMatrix();
        dev->Translate(math::Vector3(-0.5f, 0, 0));
        quadAt(40, 40, 2, 2);
        dev->PopMatrix();
        EXPECT_TRUE(near(pixel(40, 40), mixedX, 2));
    }
    {
        SCOPED_TRACE("stretched to twice its size");
        quadAt(40, 40, 4, 2);
        // pixel 41's centre lies a quarter texel right of texel 0's centre
        const Rgb a = picture.texel(0, 0), b = picture.texel(1, 0);
        EXPECT_TRUE(near(pixel(41, 40), {scaled(a.r, 0.75) + scaled(b.r, 0.25), scaled(a.g, 0.75) + scaled(b.g, 0.25),
                                         scaled(a.b, 0.75) + scaled(b.b, 0.25)},
                         3));
    }

    Render::VertexBufferIndexed batch;
    batch.ResizeQuads(2);
    auto drawBatch = [&](float x) {
        batch.SetSprite(0, x + 1, 41, 2, 2, 1, 1, 0, Color(), 0, 1, 0, 1);
        batch.SetSprite(1, x + 11, 41, 2, 2, 1, 1, 0, Color(), 0, 1, 0, 1);
        batch.Upload(0);
        batch.DrawVertices(0);
    };
    {
        SCOPED_TRACE("vertex buffer on whole pixels");
        drawBatch(40);
        expectTexels(40, 40);
        expectTexels(50, 40);
    }
    {
        SCOPED_TRACE("the same buffer uploaded again half a pixel off");
        fillScreen(0xFF000000);
        drawBatch(39.5f);
        EXPECT_TRUE(near(pixel(40, 40), mixedX, 2));
        EXPECT_TRUE(near(pixel(50, 40), mixedX, 2));
    }
    dev->ClearBinding();
    dev->ReleaseTexture(picture);
}

// The device sends a program, its uniforms and the vertex layout only when
// they change: a data program built between two draws, and a vertex buffer
// whose GL name comes back for a new buffer, must not leave it drawing with
// the wrong program or the old vertices.
TEST_F(ProgramTest, UnchangedStateSurvivesProgramBuildsAndReusedBuffers)
{
    dev->SetBlendMode(3);
    dev->SetColorArgb(0xFFFF0000);
    Render::DrawRectF(10, 10, 2, 2);
    Platform::GLShaderProgram data;
    std::string errors;
    ASSERT_TRUE(data.build("#version 330 core\nin vec4 aPosition;\nvoid main() { gl_Position = devicePosition(aPosition); }\n",
                           "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.0, 1.0, 0.0, 1.0); }\n", {}, {},
                           errors))
        << errors;
    Render::DrawRectF(20, 10, 2, 2);
    EXPECT_TRUE(near(pixel(10, 10), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(20, 10), {255, 0, 0}));

    auto drawQuadBuffer = [](float x) {
        auto buffer = std::make_unique<Render::VertexBufferIndexed>();
        buffer->ResizeQuads(1);
        buffer->SetRect(0, x, 30, 2, 2, Color(0, 0, 255));
        buffer->Upload(0);
        buffer->DrawVertices(0);
    }; // the buffer and its GL names go at once
    drawQuadBuffer(30);
    drawQuadBuffer(40);
    EXPECT_TRUE(near(pixel(30, 30), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(40, 30), {0, 0, 255}));
}

// A batch drawn with one quad, then with three, then with two again, draws
// exactly its quads each time, though the quad pattern is sent only once.
TEST_F(ProgramTest, GrowingAndShrinkingBatchesDrawTheirQuads)
{
    dev->SetBlendMode(3);
    Render::VertexBufferIndexed batch;
    batch.ResizeQuads(3);
    for (int i = 0; i < 3; ++i)
        batch.SetRect(i, float(60 + 10 * i), 60, 2, 2, Color(255, 255, 0));
    for (int quads : {1, 3, 2}) {
        SCOPED_TRACE(std::to_string(quads) + " quads");
        fillScreen(0xFF000000);
        batch.SetDrawCounts(4 * quads, 6 * quads);
        batch.Upload(0);
        batch.DrawVertices(0);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(near(pixel(60 + 10 * i, 60), i < quads ? Rgb{255, 255, 0} : Rgb{0, 0, 0})) << "quad " << i;
    }
}

// A software rasteriser pays more for a change of program than for a
// program's extra work: an untextured white quad drawn after a picture goes
// with the picture's program (sampling the device's white), a coloured one
// takes its own, and each keeps its colours.
TEST_F(ProgramTest, DrawsAfterAPictureKeepTheProgramInUseWhereItGivesTheirColours)
{
    auto programInUse = [] {
        dev->gl().flushQuads();
        GLint program = 0;
        Platform::gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
        return program;
    };
    PixelTexture picture(2, 2, 0xFF10E070u);
    dev->Upload(picture);
    ASSERT_NE(picture.handle, 0u);
    dev->SetBlendMode(3);
    struct Step {
        const char* name;
        bool textured;
        uint32_t argb;
        Rgb want;
        bool sameProgram; // as the step before
    } steps[] = {
        {"picture", true, 0xFFFFFFFFu, {0x10, 0xE0, 0x70}, false},
        {"untextured white", false, 0xFFFFFFFFu, {255, 255, 255}, true},
        {"untextured coloured", false, 0xFF336699u, {0x33, 0x66, 0x99}, false},
        {"picture again", true, 0xFFFFFFFFu, {0x10, 0xE0, 0x70}, false},
        {"tinted picture", true, 0xFF808080u, {0x08, 0x70, 0x38}, false},
        {"untextured white after the tinted picture", false, 0xFFFFFFFFu, {255, 255, 255}, true},
    };
    GLint before = programInUse();
    float x = 10;
    for (const Step& s : steps) {
        dev->EnableTexturing(s.textured);
        if (s.textured)
            dev->Bind(&picture, 0, 0);
        dev->SetColorArgb(s.argb);
        quadAt(x, 10, 4, 4);
        const GLint now = programInUse();
        if (s.sameProgram) {
            EXPECT_EQ(now, before) << s.name;
        } else if (&s != steps) {
            EXPECT_NE(now, before) << s.name;
        }
        EXPECT_TRUE(near(pixel(int(x) + 1, 11), s.want)) << s.name;
        before = now;
        x += 10;
    }
    dev->EnableTexturing(true);
    dev->ReleaseTexture(picture);
}

// Quads each under a matrix of its own, the picture changing between any two
// of them, so that each is drawn alone: they land where their matrices put
// them, and the program's matrix stays as it was from quad to quad (a
// software rasteriser pays for every change of a program's constants).
TEST_F(ProgramTest, LoneQuadsUnderMatricesOfTheirOwnLeaveTheProgramsMatrixAlone)
{
    auto matrixInUse = [] {
        dev->gl().flushQuads();
        GLint program = 0;
        Platform::gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
        std::vector<float> m(16, 0.0f);
        const GLint at = Platform::gl.GetUniformLocation(GLuint(program), "uWorldViewProj");
        const auto getUniform = reinterpret_cast<PFNGLGETUNIFORMFVPROC>(Platform::GetGLProcAddress("glGetUniformfv"));
        if (at >= 0 && getUniform)
            getUniform(GLuint(program), at, m.data());
        return m;
    };
    PixelTexture red(2, 2, 0xFFFF0000u), green(2, 2, 0xFF00FF00u);
    dev->Upload(red);
    dev->Upload(green);
    ASSERT_NE(red.handle, 0u);
    ASSERT_NE(green.handle, 0u);
    dev->SetBlendMode(3);
    dev->EnableTexturing(true);
    dev->SetColorArgb(0xFFFFFFFFu);
    struct Case {
        float x, y, degrees, scale;
        int insideX, insideY, outsideX, outsideY;
    } cases[] = {
        {100, 100, 0, 1, 101, 101, 110, 101},
        {200, 100, 180, 1, 195, 95, 195, 101},
        {300, 100, 0, 2, 318, 118, 321, 110},
        {400, 100, 90, 1, 395, 105, 401, 105},
    };
    std::vector<float> first;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        dev->Bind(i % 2 ? &green : &red, 0, 0);
        drawPlaced(c.x, c.y, c.degrees, c.scale, [] { quadAt(0, 0, 10, 10); });
        const std::vector<float> now = matrixInUse();
        if (i == 0) {
            first = now;
            ASSERT_NE(first, std::vector<float>(16, 0.0f)) << "the program's matrix read back";
        } else
            EXPECT_EQ(now, first) << "after the quad at " << c.x;
        const Rgb want = i % 2 ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
        EXPECT_TRUE(near(pixel(c.insideX, c.insideY), want)) << "quad at " << c.x;
        EXPECT_TRUE(near(pixel(c.outsideX, c.outsideY), Rgb{0, 0, 0})) << "beside the quad at " << c.x;
    }
    dev->ClearBinding();
    dev->ReleaseTexture(red);
    dev->ReleaseTexture(green);
}

// The last programs looked up are found again without the map; once the
// programs are deleted (the device shut down) or forgotten (its context
// gone), the next look-up builds anew instead of finding one of them.
TEST_F(ProgramTest, ProgramsDeletedOrForgottenAreBuiltAgainOnTheirNextLookUp)
{
    Platform::DrawState states[2];
    states[1].stages[0].colorOp = Platform::StageOp::SelectArg2; // the diffuse colour alone
    for (bool forgotten : {false, true}) {
        Platform::GLStatePrograms programs;
        std::string error;
        Platform::GLStateProgram* first[2] = {};
        for (int i = 0; i < 2; ++i) {
            first[i] = programs.get(states[i], nullptr, error);
            ASSERT_NE(first[i], nullptr) << error;
        }
        ASSERT_EQ(programs.size(), 2u);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(programs.get(states[i], nullptr, error), first[i]) << "found again, state " << i;
        if (forgotten) {
            for (Platform::GLStateProgram* p : first)
                Platform::gl.DeleteProgram(p->id); // (as a lost context would)
            programs.forget();
        } else {
            programs.destroy();
        }
        EXPECT_EQ(programs.size(), 0u);
        for (int i = 0; i < 2; ++i) {
            Platform::GLStateProgram* again = programs.get(states[i], nullptr, error);
            ASSERT_NE(again, nullptr) << error;
            EXPECT_NE(again->id, 0u);
        }
        EXPECT_EQ(programs.size(), 2u) << (forgotten ? "forgotten" : "deleted");
        programs.destroy();
    }
}
