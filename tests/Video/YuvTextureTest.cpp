// The video frame texture on the real device: the chroma tables, the
// conversion of frames into the decode buffer, sizes and UV extents, the
// flipped v of drawing and UV scaling, read back from the screen.
#include "VideoTestSupport.h"

#include "Render/DecodeBuffers.h"
#include "Render/YuvTexture.h"

#include <gtest/gtest.h>

namespace {

struct TableCase
{
    const char* name;
    const int* table;
    int at0, at128, at255;
};

} // namespace

TEST(YuvTables, EntriesAtBothEndsAndTheMiddle)
{
    const Render::YuvTables& t = Render::GetYuvTables();
    const TableCase cases[] = {
        {"Cr to red", t.crToRed, -222, 0, 220},
        {"Cr to green", t.crToGreen, -89, 0, 89},
        {"Cb to green", t.cbToGreen, -43, 0, 43},
        {"Cb to blue", t.cbToBlue, -222, 0, 220},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table[0], c.at0);
        EXPECT_EQ(c.table[128], c.at128);
        EXPECT_EQ(c.table[255], c.at255);
    }
}

TEST(YuvTables, NegativeProductsRoundHalfUp)
{
    // (c - 128) * 32768 lands exactly on a half: -0.5 rounds up to 0, 0.5 to 1.
    EXPECT_EQ(Render::YuvTableEntry(127, 32768), 0);
    EXPECT_EQ(Render::YuvTableEntry(129, 32768), 1);
    EXPECT_EQ(Render::YuvTableEntry(125, 32768), -1); // -1.5 -> -1
}

using YuvTextureTest = VideoDevice;

TEST_F(YuvTextureTest, ConvertsSamplesWithClamping)
{
    struct Case
    {
        int y, cb, cr;
        int r, g, b;
    };
    const Case cases[] = {
        {128, 128, 128, 128, 128, 128},
        {255, 128, 255, 255, 166, 255}, // red clamped from 475
        {0, 0, 128, 0, 43, 0},          // blue clamped from -222
        {100, 200, 60, 0, 100 - 24 + 47, 100 + 125}, // red clamped from -18
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Y " << c.y << " Cb " << c.cb << " Cr " << c.cr);
        Render::YuvTexture texture(0, 0, 4, 2);
        FramePlanes planes(4, 2, c.y, c.cb, c.cr);
        texture.UploadFrame(planes.frame);
        const unsigned char* px = Render::DecodeBuffers::Instance().main();
        const int b = px[0], g = px[1], r = px[2];
        EXPECT_EQ(r, std::min(255, std::max(0, c.r)));
        EXPECT_EQ(g, std::min(255, std::max(0, c.g)));
        EXPECT_EQ(b, std::min(255, std::max(0, c.b)));
    }
}

TEST_F(YuvTextureTest, RowsFollowTheTextureWidthAndOddColumnsShareChroma)
{
    restart(true);
    // 5 x 3 luma: the chroma planes are 3 x 2, the last column uses chroma
    // column 2 and the last row chroma row 1.
    FramePlanes planes(5, 3, 128, 128, 128);
    planes.cr[2] = 255; // chroma row 0, column 2
    planes.cr[3] = 0;   // chroma row 1, column 0
    Render::YuvTexture texture(0, 0, 5, 3);
    ASSERT_EQ(texture.textureWidth(), 8);
    texture.UploadFrame(planes.frame);
    const unsigned char* buf = Render::DecodeBuffers::Instance().main();
    auto red = [&](int row, int column) { return int(buf[(row * 8 + column) * 4 + 2]); };
    EXPECT_EQ(red(0, 4), 255);
    EXPECT_EQ(red(1, 4), 255);
    EXPECT_EQ(red(0, 3), 128);
    EXPECT_EQ(red(2, 0), 0);
    EXPECT_EQ(red(2, 1), 0);
    EXPECT_EQ(red(2, 2), 128);
}

TEST_F(YuvTextureTest, SizesAndUvExtent)
{
    struct Case
    {
        bool pow2;
        int w, h;
        int tw, th;
        float u, v;
        bool scaled;
    };
    const Case cases[] = {
        {true, 640, 360, 1024, 512, 0.625f, 0.703125f, true},
        {false, 640, 360, 1024, 512, 0.625f, 0.703125f, true},
        {true, 256, 128, 256, 128, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << (c.pow2 ? " pow2" : ""));
        restart(c.pow2);
        Render::YuvTexture texture(0, 0, c.w, c.h);
        EXPECT_EQ(texture.textureWidth(), c.tw);
        EXPECT_EQ(texture.textureHeight(), c.th);
        EXPECT_EQ(texture.width, c.tw);
        EXPECT_EQ(texture.height, c.th);
        EXPECT_EQ(texture.bitmapWidth(), c.w);
        EXPECT_EQ(texture.bitmapHeight(), c.h);
        EXPECT_FLOAT_EQ(texture.uScale(), c.u);
        EXPECT_FLOAT_EQ(texture.vScale(), c.v);
        EXPECT_EQ(texture.IsUvScaled(), c.scaled);
        EXPECT_TRUE(texture.registered());
        EXPECT_NE(texture.handle, 0u);
        EXPECT_FALSE(texture.alpha);
    }
}

TEST_F(YuvTextureTest, UvScalingFlipsV)
{
    Render::YuvTexture texture(0, 0, 640, 360);
    FRect position(0, 10, 0, 10), uv(0, 1, 0, 1);
    texture.ScaleUvRect(position, uv);
    EXPECT_FLOAT_EQ(uv.xEnd, 0.625f);
    EXPECT_FLOAT_EQ(uv.yStart, 0.703125f);
    EXPECT_FLOAT_EQ(uv.yEnd, 0.0f);

    math::Vector3 a, b, c, d;
    FRect quadUv(0, 1, 0, 1);
    texture.ScaleUvQuad(a, b, c, d, quadUv);
    EXPECT_FLOAT_EQ(quadUv.yStart, 0.703125f);
    EXPECT_FLOAT_EQ(quadUv.yEnd, 0.0f);

    // An exact power of two is not scaled but still turned over.
    Render::YuvTexture exact(0, 0, 64, 64);
    FRect exactUv(0, 1, 0, 1);
    exact.ScaleUvRect(position, exactUv);
    EXPECT_FLOAT_EQ(exactUv.yStart, 1.0f);
    EXPECT_FLOAT_EQ(exactUv.yEnd, 0.0f);
}

TEST_F(YuvTextureTest, StartsBlackAndDrawsTheFrameTopRowAtTheTop)
{
    // A 16 x 16 picture: its top row (first in the decoder) red, the rest grey.
    FramePlanes planes(16, 16, 128, 128, 128);
    for (int j = 0; j < 8; ++j)
        planes.cr[j] = 255; // chroma row 0 covers luma rows 0 and 1
    Render::YuvTexture texture(0, 0, 16, 16);
    texture.DrawRect(100, 100, 160, 160);
    EXPECT_EQ(pixel(180, 180).r, 0);
    EXPECT_EQ(pixel(180, 180).g, 0);

    texture.UploadFrame(planes.frame);
    texture.DrawRect(100, 100, 160, 160);
    const auto top = pixel(180, 255), bottom = pixel(180, 105);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.g, 100);
    EXPECT_NEAR(bottom.r, 128, 3);
    EXPECT_NEAR(bottom.g, 128, 3);
}

TEST_F(YuvTextureTest, DrawSubtractsThePictureOffset)
{
    FramePlanes planes(16, 16, 255, 128, 128);
    Render::YuvTexture texture(20, 30, 16, 16);
    texture.UploadFrame(planes.frame);
    texture.DrawRect(200, 200, 50, 50);
    EXPECT_GT(pixel(185, 175).r, 240);
    EXPECT_EQ(pixel(235, 175).r, 0);
}
