// Upright squares drawn by the device as point sprites must give the pixels
// the same squares give as quads of the shared indexed buffer (the particles'
// way), wherever they lie: across the screen's edges, in a smaller viewport,
// under a scissor, over one another in their order.
#include "RenderTestSupport.h"
#include "Render/VertexBuffer.h"

#include <functional>
#include <string>

namespace {

// An 8 x 8 picture whose texels all differ, translucent in one corner, so a
// turned, shifted or filtered sampling shows.
class TexelPicture : public PixelTexture {
public:
    TexelPicture() : PixelTexture(8, 8, 0)
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels[size_t(y) * 8 + x] = (x + y < 3 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 32) << 16 |
                                            uint32_t(y * 32) << 8 | uint32_t((x ^ y) * 16);
    }
};

struct Scene {
    std::string name;
    std::vector<Render::SquareSprite> squares;
    int blendMode = 0;
    bool textured = true;
};

Color colorOf(uint32_t argb)
{
    return Color(int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24));
}

Render::SquareSprite square(float x, float y, float side, uint32_t argb)
{
    Render::SquareSprite s;
    s.x = x;
    s.y = y;
    s.side = side;
    s.argb = argb;
    return s;
}

} // namespace

class DeviceSquaresTest : public DeviceTest {
protected:
    // How a scene's squares are drawn: handed to the device as squares, as
    // quads of the shared indexed buffer (the particles' way, which the device
    // may turn into squares), or one by one as quads (the reference).
    enum class Way { Squares, Buffer, Quads };

    // The screen after drawing the scene's squares the given way; taken says
    // whether the device took them as squares.
    std::vector<uint8_t> drawn(const Scene& scene, Way way, bool* taken = nullptr,
                               const std::function<void()>& before = {})
    {
        clear();
        if (before)
            before();
        dev->SetBlendMode(scene.blendMode);
        if (scene.textured)
            dev->Bind(&picture, 0, 0);
        else
            dev->EnableTexturing(false);
        if (way == Way::Squares) {
            const bool took = dev->DrawSquares(scene.squares.data(), int(scene.squares.size()), 0, 0, 1, 1);
            if (taken)
                *taken = took;
        } else if (way == Way::Buffer) {
            Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
            int k = 0;
            for (const Render::SquareSprite& s : scene.squares)
                buffer.SetRotatedRect(k++, s.x, s.y, s.side, s.side, 0.0f, colorOf(s.argb), 0, 1, 0, 1);
            padPastQuadsFromMemory(buffer, k);
            buffer.SetDrawCounts(4 * k, 6 * k);
            buffer.Upload(-1);
            buffer.DrawVertices(-1);
        } else {
            for (const Render::SquareSprite& s : scene.squares) {
                const float h = s.side / 2;
                dev->DrawQuad(math::Vector3(s.x - h, s.y - h, 0), math::Vector3(s.x + h, s.y - h, 0),
                              math::Vector3(s.x - h, s.y + h, 0), math::Vector3(s.x + h, s.y + h, 0), s.argb, s.argb,
                              s.argb, s.argb, 0, 1, 0, 1);
            }
        }
        dev->SetBlendMode(0);
        dev->EnableTexturing(true);
        dev->gl().setViewport(0, 0, kScreenWidth, kScreenHeight);
        dev->gl().setScissor(false);
        std::vector<uint8_t> bgra;
        EXPECT_TRUE(dev->gl().readPixels(0, 0, kScreenWidth, kScreenHeight, bgra));
        return bgra;
    }

    // Where the two pictures differ by more than a step of a channel.
    static std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        return firstScreenDifference(a, b, 1);
    }

    // Pixels not black.
    static size_t litPixels(const std::vector<uint8_t>& bgra)
    {
        size_t lit = 0;
        for (size_t i = 0; i + 3 < bgra.size(); i += 4)
            lit += (bgra[i] | bgra[i + 1] | bgra[i + 2]) ? 1 : 0;
        return lit;
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        dev->Upload(picture);
        ASSERT_NE(picture.handle, 0u);
    }

    TexelPicture picture;
};

TEST_F(DeviceSquaresTest, SquaresGiveThePixelsOfTheirQuads)
{
    std::vector<Scene> scenes;
    // Fractional places: filtered sampling.
    scenes.push_back({"fractional", {}, 0, true});
    for (int i = 0; i < 60; ++i)
        scenes.back().squares.push_back(
            square(40.3f + float(i % 10) * 13.7f, 50.6f + float(i / 10) * 11.45f, 8, 0xC0FFFFFFu - uint32_t(i) * 0x10203));
    // Corners on whole pixels at one texel a pixel: unfiltered sampling.
    scenes.push_back({"on whole pixels", {}, 0, true});
    for (int i = 0; i < 40; ++i)
        scenes.back().squares.push_back(square(300.0f + float(i % 8) * 6, 300.0f + float(i / 8) * 5, 8, 0xFFFFFFFFu));
    // Over every edge of the screen, some with their centres beyond it.
    scenes.push_back({"across the edges", {}, 0, true});
    for (float x : {-3.0f, 2.5f, 1021.0f, 1026.0f})
        for (float y : {-2.0f, 3.25f, 384.0f, 765.5f, 770.0f})
            scenes.back().squares.push_back(square(x, y, 12, 0xE0FF8040u));
    // Translucent over one another: the order shows.
    scenes.push_back({"in their order", {}, 0, true});
    for (int i = 0; i < 12; ++i)
        scenes.back().squares.push_back(square(500.0f + float(i) * 2.5f, 200.0f + float(i) * 1.5f, 16,
                                               (i % 2 ? 0x80FF0000u : 0x800000FFu) | uint32_t(i) << 8));
    // Added to the screen, and plain colour without a picture.
    scenes.push_back({"added", scenes[0].squares, 2, true});
    scenes.push_back({"untextured", scenes[3].squares, 0, false});
    // A square past the largest point among small ones, and one under a
    // pixel: drawn as quads in their place.
    scenes.push_back({"too large and too small", {}, 0, true});
    scenes.back().squares = {square(600, 500, 8, 0x80FFFFFFu), square(620, 520, 300, 0x80FF00FFu),
                             square(640, 540, 8, 0x80FFFFFFu), square(700, 600.5f, 0.5f, 0xFFFFFFFFu),
                             square(700.5f, 603, 6, 0xFFFFFFFFu)};

    for (const Scene& scene : scenes) {
        bool taken = false;
        const std::vector<uint8_t> squares = drawn(scene, Way::Squares, &taken);
        const std::vector<uint8_t> buffer = drawn(scene, Way::Buffer);
        const std::vector<uint8_t> quads = drawn(scene, Way::Quads);
        EXPECT_TRUE(taken) << scene.name;
        EXPECT_EQ(firstDifference(squares, quads), "") << scene.name;
        EXPECT_EQ(firstDifference(buffer, quads), "") << scene.name << ", from the shared buffer";
    }
}

TEST_F(DeviceSquaresTest, AViewportOrScissorLeavesTheSquaresToQuads)
{
    // The points' guard band needs the screen's own edges to clip them.
    Scene scene{"in a viewport", {square(200, 200, 24, 0xFFFFFFFFu), square(2, 766, 24, 0xFFFFFFFFu)}, 0, true};
    struct Case {
        std::string name;
        std::function<void()> before;
    } cases[] = {
        {"viewport", [] { dev->gl().setViewport(100, 150, 512, 384); }}, // the screen at half its size
        {"scissor", [] { dev->gl().setScissor(true, 140, 190, 100, 250); }},
    };
    for (const Case& c : cases) {
        bool taken = true;
        const std::vector<uint8_t> screen = drawn(scene, Way::Squares, &taken, c.before);
        EXPECT_FALSE(taken) << c.name;
        EXPECT_EQ(litPixels(screen), 0u) << c.name << ": refused squares draw nothing";
    }
}

TEST_F(DeviceSquaresTest, WhatDrawsAfterTheSquaresLandsWhereItWould)
{
    // The squares double the viewport while they draw; a quad, a line, a
    // change of viewport and a read afterwards must see the one given.
    const Render::SquareSprite squares[] = {square(20, 20, 8, 0xFFFFFFFFu), square(1020, 764, 8, 0xFFFFFFFFu)};
    dev->Bind(&picture, 0, 0);
    ASSERT_TRUE(dev->DrawSquares(squares, 2, 0, 0, 1, 1));
    dev->EnableTexturing(false);
    dev->SetColorArgb(0xFFFF0000);
    Render::DrawRectF(100, 100, 4, 4);
    EXPECT_EQ(Rgb(pixel(101, 101)), (Rgb{255, 0, 0}));
    EXPECT_EQ(Rgb(pixel(99, 101)), (Rgb{0, 0, 0}));
    EXPECT_EQ(Rgb(pixel(104, 101)), (Rgb{0, 0, 0}));
    ASSERT_TRUE(dev->DrawSquares(squares, 2, 0, 0, 1, 1));
    Render::DrawLine(FPoint(200, 20), FPoint(210, 20)); // drawn at once, not kept back like a quad
    EXPECT_EQ(Rgb(pixel(205, 20)), (Rgb{255, 0, 0}));
    EXPECT_EQ(Rgb(pixel(205, 21)), (Rgb{0, 0, 0}));

    dev->EnableTexturing(true);
    dev->SetColorArgb(0xFFFFFFFF);
    ASSERT_TRUE(dev->DrawSquares(squares, 2, 0, 0, 1, 1));
    dev->gl().setViewport(0, 0, 512, 384); // the screen's units at half size in the top-left quarter
    dev->EnableTexturing(false);
    dev->SetColorArgb(0xFF00FF00);
    Render::DrawRectF(0, 0, 1024, 768);
    dev->gl().setViewport(0, 0, kScreenWidth, kScreenHeight);
    EXPECT_EQ(Rgb(pixel(300, kScreenHeight - 100)), (Rgb{0, 255, 0}));
    EXPECT_EQ(Rgb(pixel(513, kScreenHeight - 100)), (Rgb{0, 0, 0}));
    EXPECT_EQ(Rgb(pixel(300, kScreenHeight - 386)), (Rgb{0, 0, 0}));
    dev->SetColorArgb(0xFFFFFFFF);
    dev->EnableTexturing(true);
}

TEST_F(DeviceSquaresTest, DeviceLeavesToQuadsWhatPointsCannotDraw)
{
    Scene scene{"refused", {square(200, 200, 8, 0xFFFFFFFFu)}, 0, true};
    struct Case {
        std::string name;
        std::function<void()> before, after;
    } cases[] = {
        {"clip rectangle", [] { dev->PushClipRect(IRect(0, 0, 300, 300), true, true, true, true); },
         [] { dev->PopClipRect(); }},
        {"turned",
         [] {
             dev->PushMatrix();
             dev->Rotate(math::Vector3(0, 0, 1), 30);
         },
         [] { dev->PopMatrix(); }},
        {"stretched",
         [] {
             dev->PushMatrix();
             dev->Scale(2, 1, 1);
         },
         [] { dev->PopMatrix(); }},
    };
    for (const Case& c : cases) {
        clear();
        c.before();
        dev->Bind(&picture, 0, 0);
        EXPECT_FALSE(dev->DrawSquares(scene.squares.data(), 1, 0, 0, 1, 1)) << c.name;
        c.after();
        std::vector<uint8_t> screen;
        ASSERT_TRUE(dev->gl().readPixels(0, 0, kScreenWidth, kScreenHeight, screen));
        EXPECT_EQ(litPixels(screen), 0u) << c.name << ": refused squares draw nothing";
    }
}

TEST_F(DeviceSquaresTest, SharedBufferSendsManyQuadsAsSquaresOnlyWhenAllAreUprightSquaresAndAFewFromMemory)
{
    // The recorder sees the squares' draw as an unindexed list of triangles
    // and a draw of the buffer itself with its indices.
    struct Seen : Platform::DrawRecorder {
        std::vector<bool> indexed;
        void recorded(const Platform::RecordedDraw& draw) override { indexed.push_back(draw.indices != nullptr); }
    };
    // A few quads are drawn from memory, unindexed, whatever they are.
    struct Case {
        std::string name;
        float secondAngle, secondHeight;
        bool many;
        bool unindexed;
    } cases[] = {
        {"upright squares", 0.0f, 8.0f, true, true},
        {"one turned", 0.3f, 8.0f, true, false},
        {"one stretched", 0.0f, 12.0f, true, false},
        {"a few, one turned", 0.3f, 8.0f, false, true},
    };
    for (const Case& c : cases) {
        clear();
        dev->Bind(&picture, 0, 0);
        Seen seen;
        dev->gl().setDrawRecorder(&seen);
        Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
        buffer.SetRotatedRect(0, 100, 100, 8, 8, 0.0f, Color(255, 255, 255, 255), 0, 1, 0, 1);
        buffer.SetRotatedRect(1, 120, 100, 8, c.secondHeight, c.secondAngle, Color(255, 255, 255, 255), 0, 1, 0, 1);
        buffer.SetRotatedRect(2, 140, 100, 8, 8, 0.0f, Color(255, 255, 255, 255), 0, 1, 0, 1);
        int k = 3;
        if (c.many)
            padPastQuadsFromMemory(buffer, k);
        buffer.SetDrawCounts(4 * k, 6 * k);
        buffer.Upload(-1);
        buffer.DrawVertices(-1);
        dev->gl().setDrawRecorder(nullptr);
        ASSERT_EQ(seen.indexed.size(), 1u) << c.name;
        EXPECT_EQ(!seen.indexed[0], c.unindexed) << c.name;
    }
}
