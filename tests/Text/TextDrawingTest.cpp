/*
 * Draws strings and rich texts into a hidden window and reads the pixels back to see where they
 * landed and in which colour. The suite setup writes a one-glyph font to a temporary folder and
 * registers it, and each test then starts on a cleared frame. Since the glyph is a solid block, a
 * drawn string is a plain rectangle and its edges follow from the position, alignment and scale.
 * The scanning helpers count y from the bottom like the drawing calls, while direct ReadPixels
 * calls count rows from the top, hence 767 - y.
 */
#include "Core/TempFolder.h"
#include "GUI/TText.h"
#include "Render/Font.h"
#include "Render/Render.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A white opaque 32-bit TGA of w x h.
std::string WhiteTga(int w, int h)
{
    // The 18 bytes are the TGA header: uncompressed true colour, the width at 12, the height at 14
    // and the bits per pixel at 16. Just the low byte of each size is written, so w and h must
    // stay below 256.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(w);
    bytes[14] = char(h);
    bytes[16] = 32;
    bytes += std::string(size_t(w) * h * 4, '\xFF');
    return bytes;
}

// One hidden window with the device, and a font "block" whose glyph "A" is
// a solid 8 x 16 cell, so every drawn glyph is a rectangle of known place.
class TextDrawing : public DeviceTest {
protected:
    static void SetUpTestSuite()
    {
        // The folder doubles as the mark that setup is done, so a repeated call makes no second
        // device or font. It is set after the device check, so a failed device setup leaves it
        // null.
        if (folder)
            return;
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());

        folder = std::make_unique<TempFolder>();
        WriteAll(folder->file("block.tga"), WhiteTga(8, 16));
        // xadvance equals the glyph width, so neighbouring glyphs touch and "AAA" is one unbroken
        // bar of 24 columns.
        WriteAll(folder->file("block.fnt"), "info face=\"block\"\n"
                                            "common lineHeight=16 base=16 scaleW=8 scaleH=16 pages=1 packed=0\n"
                                            "page id=0 file=\"block.tga\"\n"
                                            "chars count=1\n"
                                            "char id=65 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=8 "
                                            "page=0 chnl=0\n");
        Render::FontLoadRecord record;
        record.name = "block";
        // The path goes in without its extension. Loading fills the record, so it has to come
        // before the registration.
        Render::Font::LoadFnt(record, folder->file("block"), true, 0);
        Render::RegisterFont(record);
        ASSERT_TRUE(Render::IsFontLoaded("block"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(dev);
        // Clearing removes what an earlier test drew, which the scans would otherwise count as
        // lit.
        beginFrame();
        clear();
    }

    // Red channel of pixel (x, y), y from the bottom.
    int red(int x, int y) { return pixel(x, y).r; }
    // The lit columns of row y between x0 and x1.
    std::pair<int, int> litSpan(int y, int x0, int x1)
    {
        // Both stay -1 when nothing is lit. The pair gives the outermost lit columns and does not
        // show a gap between them.
        int first = -1, last = -1;
        for (int x = x0; x <= x1; ++x)
            if (red(x, y) > 128) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
    std::pair<int, int> litRows(int x, int y0, int y1)
    {
        int first = -1, last = -1;
        for (int y = y0; y <= y1; ++y)
            if (red(x, y) > 128) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }

    // One folder serves the whole suite; no test resets it.
    static std::unique_ptr<TempFolder> folder;
};

std::unique_ptr<TempFolder> TextDrawing::folder;

} // namespace

TEST_F(TextDrawing, PrintedStringLandsWhereItIsMeasured)
{
    Render::SetCurrentFont("block");
    const int width = Render::GetStringWidthInFont("AAA", "block");
    ASSERT_EQ(width, 24);
    // Alignment 0 starts at x, 1 ends just before it (276 to 299) and 2 is centred on it (488 to
    // 511). The unknown value 7 behaves like 0.
    struct Case {
        int alignment;
        int x;
        int firstColumn;
    } cases[] = {{0, 100, 100}, {1, 300, 300 - 24}, {2, 500, 500 - 12}, {7, 700, 700}};
    for (const Case& c : cases)
        Render::PrintStringAt(c.x, 200, "AAA", 1.0f, c.alignment, false, false);
    // The strings share one frame. Scanning 40 columns to either side of x covers the 24 of each
    // string without touching the next, 200 away.
    for (const Case& c : cases) {
        EXPECT_EQ(litSpan(208, c.x - 40, c.x + 40), std::make_pair(c.firstColumn, c.firstColumn + width - 1))
            << "alignment " << c.alignment;
    }
    EXPECT_EQ(litRows(110, 180, 240), std::make_pair(200, 215));

    // scaled and centred vertically: 16 rows x 2, moved down by half the font height
    Render::PrintStringAt(100, 400, "A", 2.0f, 0, true, false);
    // The doubled glyph is 32 rows high and lies around y: 384 to 415.
    EXPECT_EQ(litRows(104, 360, 440), std::make_pair(400 - 16, 400 + 15));
    EXPECT_EQ(litSpan(400, 90, 130), std::make_pair(100, 115));
}

TEST_F(TextDrawing, StringIsDrawnInTheCurrentColour)
{
    Render::SetCurrentFont("block");
    dev->SetColorArgb(0xFF00FF00);
    Render::PrintStringAt(50, 50, "A", 1.0f, 0, false, false);
    std::vector<uint8_t> p;
    // The glyph covers columns 50 to 57 and rows 50 to 65, so (53, 55) is inside it. In the bytes
    // read back, index 1 is green and index 2 is red.
    ASSERT_TRUE(dev->ReadPixels(53, 767 - 55, 1, 1, p));
    EXPECT_EQ(int(p[1]), 255);
    EXPECT_EQ(int(p[2]), 0);
}

TEST_F(TextDrawing, RichTextAlignsItsBlockOnThePoint)
{
    // one line of height floor(16 x 2.5625) = 41: valign 2 starts it 20 above y
    TextStyle style;
    style.SetFont("block");
    // The odd height makes the halving visible: 41 / 2 is cut to 20, so the block runs from 279 to
    // 319, with 20 rows from y upwards and 21 below.
    style.yScale = 2.5625f;
    style.align = TextStyle::kLeft;
    style.valign = TextStyle::kVCenter;
    TText centred("A", "", &style);
    ASSERT_EQ(centred.getSize(), IPoint(8, 41));
    centred.Draw(100, 300);
    EXPECT_EQ(litRows(104, 250, 350), std::make_pair(300 + 20 - 41, 300 + 19));

    style.yScale = 1.0f;
    struct Case {
        std::uint8_t align, valign;
        int x, firstColumn, firstRow;
    } cases[] = {
        {TextStyle::kRight, TextStyle::kTop, 300, 300 - 16, 500 - 16},
        {TextStyle::kCenter, TextStyle::kBottom, 400, 400 - 8, 500},
    };
    // "AA" is 16 x 16. With kTop it hangs below y, rows 484 to 499, and with kBottom it stands on
    // y, rows 500 to 515. The columns are 284 to 299 for kRight and 392 to 407 for kCenter.
    for (const Case& c : cases) {
        style.align = c.align;
        style.valign = c.valign;
        TText text("AA", "", &style);
        text.Draw(static_cast<float>(c.x), 500);
        EXPECT_EQ(litSpan(c.firstRow + 8, c.x - 30, c.x + 30), std::make_pair(c.firstColumn, c.firstColumn + 15))
            << int(c.align);
        EXPECT_EQ(litRows(c.firstColumn + 2, 470, 530), std::make_pair(c.firstRow, c.firstRow + 15)) << int(c.valign);
    }
}

TEST_F(TextDrawing, RunColourReachesItsGlyphs)
{
    TextStyle style;
    style.SetFont("block");
    style.align = TextStyle::kLeft;
    TText text("A{color=#FF0000FF}A{}", "", &style);
    // The plain glyph takes columns 600 to 607 and the run's glyph 608 to 615, so 603 and 611 fall
    // inside one each. Row 590 is lit because the default style hangs the block below y, rows 584
    // to 599.
    text.Draw(600, 600);
    std::vector<uint8_t> p;
    ASSERT_TRUE(dev->ReadPixels(603, 767 - 590, 1, 1, p));
    EXPECT_EQ(int(p[1]), 255) << "the plain glyph is white";
    ASSERT_TRUE(dev->ReadPixels(611, 767 - 590, 1, 1, p));
    EXPECT_EQ(int(p[2]), 255);
    EXPECT_EQ(int(p[1]), 0) << "the run's glyph is red";
}
