#include "PreviewPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// A device-independent bitmap: the 40-byte header, then the rows as given.
std::vector<unsigned char> Bitmap(std::int32_t width, std::int32_t height, int bitsPerPixel, int compression,
                                  const std::vector<unsigned char>& rows)
{
    std::vector<unsigned char> data;
    auto put = [&data](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            data.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bitsPerPixel), 2);
    put(static_cast<std::uint32_t>(compression), 4);
    put(0, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    data.insert(data.end(), rows.begin(), rows.end());
    return data;
}

// Two rows of two pixels, blue-green-red each, every row padded to 4 bytes.
const std::vector<unsigned char> kTwoRows = {
    1, 2, 3, 4, 5, 6, 0, 0,     // first row stored
    7, 8, 9, 10, 11, 12, 0, 0,  // second row stored
};

std::vector<int> Pixels(const PreviewPicture& picture)
{
    return std::vector<int>(picture.rgb.begin(), picture.rgb.end());
}

TEST(PreviewPicture, RowsAreReadInTheirStoredOrderAndPadding)
{
    PreviewPicture bottomUp;
    const auto stored = Bitmap(2, 2, 24, 0, kTwoRows);
    ASSERT_TRUE(ReadBitmap(stored.data(), stored.size(), bottomUp));
    EXPECT_EQ(bottomUp.width, 2);
    EXPECT_EQ(bottomUp.height, 2);
    // A positive height stores the bottom row first; colours come out red first.
    EXPECT_EQ(Pixels(bottomUp), (std::vector<int>{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));

    PreviewPicture topDown;
    const auto storedTopDown = Bitmap(2, -2, 24, 0, kTwoRows);
    ASSERT_TRUE(ReadBitmap(storedTopDown.data(), storedTopDown.size(), topDown));
    EXPECT_EQ(Pixels(topDown), (std::vector<int>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
}

TEST(PreviewPicture, AnythingButAWholeUncompressed24BitBitmapIsRefused)
{
    const std::vector<unsigned char> shortRows(kTwoRows.begin(), kTwoRows.end() - 1);
    std::vector<unsigned char> shortHeader = Bitmap(2, 2, 24, 0, {});
    shortHeader.resize(39);
    const struct
    {
        const char* what;
        std::vector<unsigned char> data;
    } cases[] = {
        {"rows cut short", Bitmap(2, 2, 24, 0, shortRows)},
        {"32 bits", Bitmap(2, 2, 32, 0, std::vector<unsigned char>(16))},
        {"compressed", Bitmap(2, 2, 24, 1, kTwoRows)},
        {"no width", Bitmap(0, 2, 24, 0, kTwoRows)},
        {"no height", Bitmap(2, 0, 24, 0, kTwoRows)},
        {"a vast width", Bitmap(0x40000000, 1, 24, 0, kTwoRows)},
        {"header cut short", shortHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewPicture picture;
        picture.width = 5;
        EXPECT_FALSE(ReadBitmap(c.data.data(), c.data.size(), picture));
        EXPECT_EQ(picture.width, 5); // untouched
    }
}

// A picture of the given size from its pixels, red-green-blue, top row first.
PreviewPicture Picture(int width, int height, std::vector<std::uint8_t> rgb)
{
    PreviewPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb = std::move(rgb);
    return picture;
}

std::vector<int> Row(const PreviewPicture& picture, int y)
{
    const std::uint8_t* first = picture.PixelAt(0, y);
    return std::vector<int>(first, first + picture.width * 3);
}

TEST(PreviewPicture, FittedToAPaneItIsScaledWithItsAspectAndTheRestCarriesOnItsEdges)
{
    const int R[] = {255, 0, 0}, B[] = {0, 0, 255}, G[] = {0, 200, 0}, W[] = {250, 250, 250};
    auto rowOf = [](std::initializer_list<const int*> pixels) {
        std::vector<int> row;
        for (const int* p : pixels)
            row.insert(row.end(), p, p + 3);
        return row;
    };

    // Red beside blue, twice as large in a square pane: the picture fills
    // the width, and the strips above and below go on as its rows do.
    const PreviewPicture redBlue = Picture(2, 1, {255, 0, 0, 0, 0, 255});
    const PreviewPicture wide = FitToPane(redBlue, 4, 4);
    ASSERT_EQ(wide.width, 4);
    ASSERT_EQ(wide.height, 4);
    for (int y = 0; y < 4; ++y) {
        const std::vector<int> row = Row(wide, y);
        EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 3), rowOf({R})) << "row " << y;
        EXPECT_EQ(std::vector<int>(row.end() - 3, row.end()), rowOf({B})) << "row " << y;
        EXPECT_EQ(row, Row(wide, 0)) << "row " << y;
    }
    // Between them the colours blend, the same amount from either side.
    EXPECT_EQ(int(wide.PixelAt(1, 2)[0]), int(wide.PixelAt(2, 2)[2]));

    // Green over white in a wide pane: the height is filled, the strips
    // beside take the colours of its side edges.
    const PreviewPicture greenWhite = Picture(1, 2, {0, 200, 0, 250, 250, 250});
    const PreviewPicture tall = FitToPane(greenWhite, 5, 2);
    EXPECT_EQ(Row(tall, 0), rowOf({G, G, G, G, G}));
    EXPECT_EQ(Row(tall, 1), rowOf({W, W, W, W, W}));

    // Made smaller, each quarter of a four-coloured picture keeps its colour.
    std::vector<std::uint8_t> quarters;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int* c = y < 2 ? (x < 2 ? R : B) : (x < 2 ? G : W);
            quarters.insert(quarters.end(), c, c + 3);
        }
    const PreviewPicture small = FitToPane(Picture(4, 4, quarters), 2, 2);
    EXPECT_EQ(Row(small, 0), rowOf({R, B}));
    EXPECT_EQ(Row(small, 1), rowOf({G, W}));

    // At its own size it is itself; no pane or no picture gives nothing.
    EXPECT_EQ(FitToPane(redBlue, 2, 1).rgb, redBlue.rgb);
    EXPECT_TRUE(FitToPane(redBlue, 0, 4).rgb.empty());
    EXPECT_TRUE(FitToPane(PreviewPicture(), 4, 4).rgb.empty());
}

TEST(PreviewPicture, TheBuiltInPictureIs155By115)
{
    PreviewPicture picture;
    ASSERT_TRUE(LoadPreviewPicture(picture));
    EXPECT_EQ(picture.width, 155);
    EXPECT_EQ(picture.height, 115);
    // Drawn, not blank: sky above, field below.
    const std::uint8_t* sky = picture.PixelAt(0, 0);
    const std::uint8_t* field = picture.PixelAt(0, 114);
    EXPECT_GT(sky[2], sky[1]);
    EXPECT_GT(field[1], field[2]);
}

} // namespace
