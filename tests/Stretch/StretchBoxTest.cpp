// Stretch boxes on the real device: reading "box" elements, the layout of
// fixed and stretched stripes, stretched and tiled drawing read back from the
// screen, mirroring, and the transparency answer used for mouse hits.
#include "StretchTestSupport.h"

#include "Render/Primitives.h"
#include "SceneGraph/StretchBox.h"

#include <rapidxml.hpp>

#include <string>
#include <vector>

using SceneGraph::StretchBox;

namespace {

// 30 x 30 in nine 10 x 10 pieces: red tells the column, green the row.
int pieceLevel(int index) { return 60 + 80 * index; }
// Whole-number division picks the piece, with levels 60, 140 and 220: pixel (15, 25) is in column
// 1, row 2 and gets red 140, green 220.
uint32_t ninePieces(int x, int y) { return Opaque(pieceLevel(x / 10), pieceLevel(y / 10), 0); }

// Each picture pixel its own colour: red from x, green from y.
uint32_t gradient(int x, int y) { return Opaque(8 * x, 8 * y, 40); }

// Opaque but for a 5 x 5 hole in the lower-left corner and a 6 x 6 hole in
// the middle of the centre piece.
uint32_t holes(int x, int y)
{
    // The middle hole covers 12 to 17 of a centre piece that runs from 10 to 19, so an opaque rim
    // of two pixels is left on each side.
    const bool corner = x < 5 && y < 5;
    const bool middle = x >= 12 && x < 18 && y >= 12 && y < 18;
    return corner || middle ? 0x00000000 : Opaque(200, 200, 200);
}

// Parses the text and reads it into the box; the document lives as long as the call.
void readBox(StretchBox& box, std::string text)
{
    // rapidxml parses in place: it writes into the text, and its nodes point there. That is why
    // the text is taken by value and has to stay alive until readXml returns.
    rapidxml::xml_document<char> doc;
    doc.parse<0>(&text[0]);
    box.readXml(doc.first_node("box"));
}

// Turns stripes into plain pairs of size and stretched flag (0 or 1), which gtest can compare and
// print.
std::vector<std::pair<int, int>> stripes(const std::vector<StretchBox::Stripe>& list)
{
    std::vector<std::pair<int, int>> out;
    for (const StretchBox::Stripe& s : list)
        out.emplace_back(s.size, s.stretched);
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

} // namespace

class StretchBoxTest : public DrawingTest {
protected:
    // A box over a texture of the test, with the nine-piece margins given.
    StretchBox marginBox(Render::Texture* texture, int margin, const std::string& extra = "")
    {
        // The texture is set before the element is read, because margins become stripes only when
        // the picture's size is known. The element names no texture, so this one stays. The box
        // gets a raw pointer, and the test has to keep the texture alive.
        StretchBox box;
        box.texture = texture;
        const std::string m = std::to_string(margin);
        readBox(box, "<box left='" + m + "' right='" + m + "' top='" + m + "' bottom='" + m + "' " + extra + "/>");
        return box;
    }
};

// Rows are listed from the bottom and columns from the left: bottom='2' on the 20-pixel height
// gives a fixed 2, then a stretched 18. What the margins leave becomes the stretched stripe, even
// when negative: 30 - 20 - 20 = -10. A listed set replaces the margins for its own direction only,
// so top='9' has no effect beside verticalStripes. The type is case-sensitive, with anything but
// 'stretched' read as fixed, and a missing size is 0.
TEST_F(StretchBoxTest, ReadsStripesFromTheElementOrFromTheMargins)
{
    const std::string picture = writePicture("read.png", 30, 20, gradient);
    struct Case {
        const char* name;
        std::string xml;
        Pairs rows, columns;
    } cases[] = {
        {"all margins", "<box texture='" + picture + "' left='10' right='10' top='5' bottom='5'/>",
         {{5, 0}, {10, 1}, {5, 0}}, {{10, 0}, {10, 1}, {10, 0}}},
        {"margins of 0 are left out", "<box texture='" + picture + "' left='4'/>", {{20, 1}}, {{4, 0}, {26, 1}}},
        {"margins wider than the picture", "<box texture='" + picture + "' left='20' right='20'/>", {{20, 1}},
         {{20, 0}, {-10, 1}, {20, 0}}},
        {"listed rows, columns from the margins",
         "<box texture='" + picture + "' left='3' top='9'><verticalStripes><stripe size='4' type='stretched'/>"
         "<stripe size='6' type='fixed'/><stripe type='Stretched'/></verticalStripes></box>",
         {{4, 1}, {6, 0}, {0, 0}}, {{3, 0}, {27, 1}}},
        {"listed columns, rows from the margins",
         "<box texture='" + picture + "' bottom='2'><horizontalStripes><stripe size='7'/>"
         "<stripe size='8' type='stretched'/></horizontalStripes></box>",
         {{2, 0}, {18, 1}}, {{7, 0}, {8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StretchBox box;
        readBox(box, c.xml);
        // The expected margin stripes depend on the loaded picture's size, so there is no point in
        // comparing them without it.
        ASSERT_NE(box.texture, nullptr);
        EXPECT_EQ(stripes(box.rows), c.rows);
        EXPECT_EQ(stripes(box.columns), c.columns);
    }
}

// Mode names are matched by exact case, and an unknown one falls back to stretching. For no_center
// the attribute's presence counts, not its value, so '' and '0' both switch it on.
TEST_F(StretchBoxTest, ReadsModeAndNoCenter)
{
    struct Case {
        const char* xml;
        int mode, noCenter;
    } cases[] = {
        {"<box/>", StretchBox::kStretch, 0},
        {"<box mode='stretch'/>", StretchBox::kStretch, 0},
        {"<box mode='tile'/>", StretchBox::kTile, 0},
        {"<box mode='tiled'/>", StretchBox::kTile, 0},
        {"<box mode='Tile'/>", StretchBox::kStretch, 0},
        {"<box mode='wrap' no_center=''/>", StretchBox::kStretch, 1},
        {"<box no_center='0'/>", StretchBox::kStretch, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        StretchBox box;
        box.mode = StretchBox::kTile; // a read starts from the defaults
        box.noCenter = 1;
        readBox(box, c.xml);
        EXPECT_EQ(box.mode, c.mode);
        EXPECT_EQ(box.noCenter, c.noCenter);
    }
}

TEST_F(StretchBoxTest, ReadingAgainReplacesTheStripes)
{
    auto texture = makeTexture("again.png", 30, 30, ninePieces);
    StretchBox box = marginBox(texture.get(), 10);
    // The new element has no top or bottom, so the rows shrink to one stretched stripe of 30.
    // Stripes left over from the first read would show up here as extra entries.
    readBox(box, "<box left='5' right='5'/>");
    EXPECT_EQ(box.texture, texture.get()); // no "texture": the picture stays
    EXPECT_EQ(stripes(box.columns), (Pairs{{5, 0}, {20, 1}, {5, 0}}));
    EXPECT_EQ(stripes(box.rows), (Pairs{{30, 1}}));
}

TEST_F(StretchBoxTest, NinePiecesKeepTheCornersAndStretchTheRest)
{
    auto texture = makeTexture("nine.png", 30, 30, ninePieces);
    StretchBox box = marginBox(texture.get(), 10);

    // The fixed 10-pixel margins come off first: 100 - 20 leaves 80 across and 50 - 20 leaves 30
    // up for the middle.
    const std::vector<StretchBox::Cell> cells = box.layout(100, 50);
    ASSERT_EQ(cells.size(), 9u);
    const float widths[] = {10, 80, 10}, heights[] = {10, 30, 10};
    for (size_t k = 0; k < cells.size(); ++k) {
        const StretchBox::Cell& c = cells[k];
        SCOPED_TRACE("cell " + std::to_string(k));
        // visited column by column, each from the bottom up
        EXPECT_EQ(c.column, int(k / 3));
        EXPECT_EQ(c.row, int(k % 3));
        // Screen extents are floats inside the box, while texture extents are picture pixels. Cell
        // 5, for example, is column 1, row 2: 80 x 10 on the screen, taken from the picture at
        // (10, 20).
        EXPECT_FLOAT_EQ(c.sx1 - c.sx0, widths[c.column]);
        EXPECT_FLOAT_EQ(c.sy1 - c.sy0, heights[c.row]);
        EXPECT_EQ(c.tx0, 10 * c.column);
        EXPECT_EQ(c.tx1, 10 * c.column + 10);
        EXPECT_EQ(c.ty0, 10 * c.row);
        EXPECT_EQ(c.interior, k == 4);
    }
    // The last cell is the upper-right corner, so its far edges have to land exactly on the
    // requested size.
    EXPECT_FLOAT_EQ(cells[8].sx1, 100);
    EXPECT_FLOAT_EQ(cells[8].sy1, 50);

    fillScreen(0xFF0000FF);
    box.Draw(100, 200, 100, 150);
    // Pixels just inside each edge of every piece, and just outside the box.
    const int xs[] = {100, 109, 110, 189, 190, 199}, xColumn[] = {0, 0, 1, 1, 2, 2};
    const int ys[] = {100, 109, 110, 139, 140, 149}, yRow[] = {0, 0, 1, 1, 2, 2};
    // xColumn and yRow name the piece each sample must show. Pixel (110, 139) is the middle's
    // upper-left pixel and gives 140, 140.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_TRUE(ColorNear(pixel(xs[i], ys[j]), pieceLevel(xColumn[i]), pieceLevel(yRow[j]), 0))
                << "at " << xs[i] << ", " << ys[j];
    EXPECT_TRUE(ColorNear(pixel(200, 120), 0, 0, 255, 0));
    EXPECT_TRUE(ColorNear(pixel(150, 150), 0, 0, 255, 0));
    EXPECT_TRUE(ColorNear(pixel(99, 120), 0, 0, 255, 0));
}

TEST_F(StretchBoxTest, NoCenterLeavesTheMiddleOutOfDrawingAndHits)
{
    // The hit mask is asked for because this test also queries transparency.
    auto texture = makeTexture("nocenter.png", 30, 30, ninePieces, true);
    StretchBox box = marginBox(texture.get(), 10, "no_center='yes'");
    fillScreen(0xFF0000FF);
    box.Draw(100, 200, 100, 150);
    EXPECT_TRUE(ColorNear(pixel(150, 125), 0, 0, 255, 0));
    EXPECT_TRUE(ColorNear(pixel(110, 110), 0, 0, 255, 0)); // the middle's own corner pixel
    EXPECT_TRUE(ColorNear(pixel(105, 125), pieceLevel(0), pieceLevel(1), 0, 0));
    EXPECT_TRUE(ColorNear(pixel(150, 145), pieceLevel(1), pieceLevel(2), 0, 0));
    // Hits use coordinates inside the box, not on the screen: (50, 25) is the left-out middle, (5,
    // 25) the left edge and (50, 45) the top edge.
    EXPECT_TRUE(box.isTransparentAt(50, 25, 100, 50));
    EXPECT_FALSE(box.isTransparentAt(5, 25, 100, 50));
    EXPECT_FALSE(box.isTransparentAt(50, 45, 100, 50));
}

TEST_F(StretchBoxTest, TilesRepeatThePieceAndCutTheLastOne)
{
    auto texture = makeTexture("tiles.png", 30, 30, gradient);
    StretchBox box = marginBox(texture.get(), 10, "mode='tile'");
    // The 10-pixel middle over 25 pixels: tiles of 10, 10 and 5 each way,
    // the last showing the piece's first 5 pixels.
    fillScreen(0xFF0000FF);
    box.Draw(100, 145, 100, 145);
    // Each column is checked, but only the rows around the seams at 10, 20, 30 and 35, plus the
    // outer ones.
    for (int x = 0; x < 45; ++x)
        for (int y : {0, 9, 10, 14, 19, 20, 24, 25, 30, 34, 35, 44}) {
            // Maps a box pixel to the picture pixel it must show: the first 10 directly, the
            // middle by remainder, the last 10 shifted back by 15. So 34 gives 14, the last of the
            // cut tile, and 35 gives 20, where the right piece begins.
            auto pictureCoordinate = [](int s) { return s < 10 ? s : s < 35 ? 10 + (s - 10) % 10 : s - 15; };
            const int px = pictureCoordinate(x), py = pictureCoordinate(y);
            // A fatal check, so that one shifted seam reports its first wrong pixel and not
            // hundreds.
            ASSERT_TRUE(ColorNear(pixel(100 + x, 100 + y), 8 * px, 8 * py, 40, 0)) << "at " << x << ", " << y;
        }
    EXPECT_TRUE(ColorNear(pixel(145, 120), 0, 0, 255, 0));

    // An exact multiple: two whole tiles, the right piece right after them.
    fillScreen(0xFF0000FF);
    // Width 40 leaves 20 for the middle. Box pixel 29 is the second tile's last, picture x 19, and
    // pixel 30 must already show the right piece at 20.
    box.Draw(100, 140, 100, 130);
    EXPECT_TRUE(ColorNear(pixel(129, 115), 8 * 19, 8 * 15, 40, 0));
    EXPECT_TRUE(ColorNear(pixel(130, 115), 8 * 20, 8 * 15, 40, 0));
    EXPECT_TRUE(ColorNear(pixel(140, 115), 0, 0, 255, 0));
}

TEST_F(StretchBoxTest, TileStripeWithoutSizeIsSkipped)
{
    auto texture = makeTexture("sizeless.png", 30, 30, gradient, true);
    StretchBox box;
    box.texture = texture.get();
    readBox(box, "<box mode='tile'><horizontalStripes><stripe type='stretched'/><stripe size='10' type='stretched'/>"
                 "</horizontalStripes><verticalStripes><stripe size='10' type='stretched'/></verticalStripes></box>");
    // The stripe without a size stays in the list, so drawing and hit tests really meet a piece of
    // width 0.
    ASSERT_EQ(stripes(box.columns), (Pairs{{0, 1}, {10, 1}}));
    fillScreen(0xFF0000FF);
    box.Draw(100, 125, 100, 110); // returns: the empty stripe draws nothing
    EXPECT_TRUE(ColorNear(pixel(100, 105), 0, 8 * 5, 40, 0));
    // The 10-pixel column takes all 25 pixels as tiles of 10, 10 and 5, so box pixel 24 shows
    // picture x 4.
    EXPECT_TRUE(ColorNear(pixel(124, 105), 8 * 4, 8 * 5, 40, 0));
    // The empty column's cell on x = 0 holds no point; the next one answers.
    EXPECT_FALSE(box.isTransparentAt(0, 5, 25, 10));
    EXPECT_FALSE(box.isTransparentAt(12, 5, 25, 10));
}

// Swapped coordinates cover the same screen area, 100 to 199 by 100 to 149, but flip the picture
// along that axis.
TEST_F(StretchBoxTest, NegativeSizesMirrorAboutTheFirstCorner)
{
    auto texture = makeTexture("mirror.png", 30, 30, ninePieces);
    StretchBox box = marginBox(texture.get(), 10);
    struct Case {
        const char* name;
        float x1, x2, y1, y2;
        int leftColumn, bottomRow; // the picture piece seen at the box's lower-left
    } cases[] = {
        {"x2 < x1", 200, 100, 100, 150, 2, 0},
        {"y2 < y1", 100, 200, 150, 100, 0, 2},
        {"both", 200, 100, 150, 100, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0xFF0000FF);
        box.Draw(c.x1, c.x2, c.y1, c.y2);
        EXPECT_TRUE(ColorNear(pixel(105, 105), pieceLevel(c.leftColumn), pieceLevel(c.bottomRow), 0, 0));
        // The opposite corner shows the opposite piece: with both axes swapped, the lower-left has
        // piece (2, 2) and the upper-right has piece (0, 0). The middle piece looks the same in
        // each case.
        EXPECT_TRUE(ColorNear(pixel(195, 145), pieceLevel(2 - c.leftColumn), pieceLevel(2 - c.bottomRow), 0, 0));
        EXPECT_TRUE(ColorNear(pixel(150, 125), pieceLevel(1), pieceLevel(1), 0, 0));
        EXPECT_TRUE(ColorNear(pixel(99, 125), 0, 0, 255, 0));
        EXPECT_TRUE(ColorNear(pixel(200, 125), 0, 0, 255, 0));
    }
}

// Each point is mapped back to a picture pixel. Stretched, (50, 25) becomes 10 + 40 / 8 = 15
// across and 10 + 15 / 3 = 15 up, inside the hole. Tiled, (35, 25) gives 15, 15 by remainder, and
// (31, 21) gives 11, 11, which is opaque. A point on a shared border belongs to the cell visited
// first: x 10 goes to the left edge, x 90 to the middle. Points outside count as transparent.
TEST_F(StretchBoxTest, TransparencyFollowsTheLaidOutPicture)
{
    auto texture = makeTexture("holes.png", 30, 30, holes, true);
    struct Case {
        const char* name;
        const char* extra;
        float px, py, width, height;
        bool transparent;
    } cases[] = {
        {"corner hole", "", 2, 2, 100, 50, true},
        {"corner, opaque part", "", 7, 7, 100, 50, false},
        {"middle hole, stretched 8 times across", "", 50, 25, 100, 50, true},
        {"middle, opaque part", "", 15, 25, 100, 50, false},
        {"left of the box", "", -1, 5, 100, 50, true},
        {"right of the box", "", 101, 5, 100, 50, true},
        {"negative sizes are not mirrored", "", 2, 2, -100, -50, true},
        {"negative sizes, opaque", "", 7, 7, -100, -50, false},
        {"no centre: the middle", "no_center='1'", 15, 25, 100, 50, true},
        {"no centre: border of edge and middle goes to the edge", "no_center='1'", 10, 25, 100, 50, false},
        {"no centre: border of middle and right edge goes to the middle", "no_center='1'", 90, 25, 100, 50, true},
        {"tiled: the hole repeats", "mode='tile'", 35, 25, 100, 50, true},
        {"tiled: between the holes", "mode='tile'", 31, 21, 100, 50, false},
        {"tiled: corner hole", "mode='tile'", 2, 2, 100, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StretchBox box = marginBox(texture.get(), 10, c.extra);
        EXPECT_EQ(box.isTransparentAt(c.px, c.py, c.width, c.height), c.transparent);
    }
}

TEST_F(StretchBoxTest, WithoutPictureNothingIsDrawnOrHit)
{
    StretchBox box;
    readBox(box, "<box left='10' right='10'><horizontalStripes><stripe size='5'/></horizontalStripes></box>");
    EXPECT_EQ(box.texture, nullptr);
    EXPECT_TRUE(box.rows.empty()); // margins need a picture
    // The listed column needs no picture, but it does replace the left and right margins.
    EXPECT_EQ(stripes(box.columns), (Pairs{{5, 0}}));
    fillScreen(0xFF0000FF);
    box.Draw(100, 200, 100, 150);
    EXPECT_TRUE(ColorNear(pixel(150, 125), 0, 0, 255, 0));
    EXPECT_TRUE(box.isTransparentAt(2, 2, 100, 50));
}

// The fixed columns need 20 of the 15 pixels given. The stretched one gets 0, not -5, and the
// fixed ones keep their size, so the layout ends at 20, past the requested width. The height of 20
// is used up exactly.
TEST_F(StretchBoxTest, FixedStripesThatTakeAllTheSpaceLeaveTheStretchedOnesEmpty)
{
    auto texture = makeTexture("tight.png", 30, 30, ninePieces);
    StretchBox box = marginBox(texture.get(), 10);
    const std::vector<StretchBox::Cell> cells = box.layout(15, 20);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_FLOAT_EQ(cells[4].sx1 - cells[4].sx0, 0);
    EXPECT_FLOAT_EQ(cells[4].sy1 - cells[4].sy0, 0);
    EXPECT_FLOAT_EQ(cells[8].sx0, 10); // the right column follows at once
    EXPECT_FLOAT_EQ(cells[8].sx1, 20);
}
