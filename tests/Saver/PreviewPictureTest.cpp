#include "PreviewPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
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
