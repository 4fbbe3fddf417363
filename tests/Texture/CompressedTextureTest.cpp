// Block-compressed pictures: the block flip and the decoder on their own,
// then DDS pictures loaded as textures, uploaded and read back from the
// device, and damaged DDS files.
#include "DdsTestSupport.h"

#include "Core/Log.h"
#include "Render/BlockCompression.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ddstest;
using Render::kFourCcDxt1;
using Render::kFourCcDxt3;
using Render::kFourCcDxt5;

namespace {

// The bytes come from the shared math::Rand sequence, so a caller seeds it first when the same
// data must come back on every run. Each draw is masked to its low eight bits.
std::vector<unsigned char> randomBytes(size_t n)
{
    std::vector<unsigned char> b(n);
    for (auto& v : b)
        v = static_cast<unsigned char>(math::Rand() & 0xFF);
    return b;
}

// A file that cannot be opened gives an empty string, so a search for a log message then fails as
// an ordinary check.
std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pixel (x, y) of a decoded picture as {b, g, r, a}.
std::vector<int> at(const std::vector<unsigned char>& bgra, int w, int x, int y)
{
    // Rows are packed without padding at four bytes a pixel: in a picture 4 wide, pixel (2, 7)
    // starts at (7 * 4 + 2) * 4 = 120. The caller keeps x and y inside the picture, as nothing is
    // checked here.
    const unsigned char* p = &bgra[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

// A picture 4 x 8 is two blocks one above the other, so a right flip has to swap the blocks and
// also reverse the four rows inside each. Row 0 afterwards must be old row 7, the last row of the
// second block. Both sides go through the same decoder, so this judges the flip only;
// KnownColoursAndAlpha pins the decoder to fixed values.
TEST(BlockFlip, FourByEightPictureTurnsUpsideDownInEveryFormat)
{
    for (unsigned fourCC : {kFourCcDxt1, kFourCcDxt3, kFourCcDxt5}) {
        SCOPED_TRACE(fourCC);
        // A seed taken from the format gives each format its own repeatable blocks, so a failing
        // pixel can be reproduced.
        math::SeedRandom(fourCC);
        std::vector<unsigned char> blocks = randomBytes(Render::BlockLevelSize(4, 8, fourCC));
        std::vector<unsigned char> before, after;
        ASSERT_TRUE(Render::DecodeBlocks(blocks.data(), blocks.size(), 4, 8, fourCC, before));
        // The flip works in place, so the picture before it has to be decoded first.
        Render::FlipBlockLevel(blocks.data(), 4, 8, fourCC);
        ASSERT_TRUE(Render::DecodeBlocks(blocks.data(), blocks.size(), 4, 8, fourCC, after));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(at(after, 4, x, y), at(before, 4, x, 7 - y)) << "pixel " << x << ", " << y;
    }
}

TEST(BlockFlip, Dxt5AlphaRowsReverseAndEndPointsStay)
{
    // Alpha index rows r0..r3 of 12 bits each, r0 in the lowest bits.
    const uint64_t r[4] = {0x123, 0x456, 0x789, 0xABC};
    // The rows pack to 0xABC789456123, stored lowest byte first as 23 61 45 89 C7 AB. The second
    // byte, 0x61, holds the top of r0 and the bottom of r1, so moving whole bytes cannot reverse
    // the rows; they must be taken apart into 12-bit pieces.
    uint64_t bits = r[0] | (r[1] << 12) | (r[2] << 24) | (r[3] << 36);
    std::vector<unsigned char> block(16, 0);
    block[0] = 200;
    block[1] = 10;
    for (int i = 0; i < 6; ++i)
        block[2 + i] = static_cast<unsigned char>(bits >> (8 * i));
    // The colour half starts at byte 8: four bytes of end points, left at zero, then one byte of
    // 2-bit indices for each row. The values 1 to 4 mark the rows.
    for (int i = 0; i < 4; ++i)
        block[12 + i] = static_cast<unsigned char>(i + 1);
    Render::FlipBlockLevel(block.data(), 4, 4, kFourCcDxt5);
    uint64_t flipped = 0;
    for (int i = 0; i < 6; ++i)
        flipped |= uint64_t(block[2 + i]) << (8 * i);
    // The reversed rows make 0x123456789ABC.
    EXPECT_EQ(flipped, r[3] | (r[2] << 12) | (r[1] << 24) | (r[0] << 36));
    // The end points serve the whole block and their order also selects how the alpha steps are
    // built, so they must stay where they are.
    EXPECT_EQ(block[0], 200);
    EXPECT_EQ(block[1], 10);
    EXPECT_EQ(std::vector<unsigned char>(block.begin() + 12, block.end()), (std::vector<unsigned char>{4, 3, 2, 1}));
}

TEST(BlockFlip, Dxt3KeepsItsColourEndPoints)
{
    // DXT3 stores alpha as two bytes a row, so the rows move as pairs: 7, 8 comes first and keeps
    // its inner order, since swapping inside a pair would shuffle pixels sideways. The four end
    // point bytes stay, and the single-byte colour rows 9 to 12 reverse.
    std::vector<unsigned char> block = {1, 2, 3, 4, 5, 6, 7, 8, 0x11, 0x22, 0x33, 0x44, 9, 10, 11, 12};
    Render::FlipBlockLevel(block.data(), 4, 4, kFourCcDxt3);
    EXPECT_EQ(block, (std::vector<unsigned char>{7, 8, 5, 6, 3, 4, 1, 2, 0x11, 0x22, 0x33, 0x44, 12, 11, 10, 9}));
}

// A 2 x 2 level still fills a whole block, but only its first two rows belong to the picture.
// Reversing all four would bring the unused rows 2 and 3 into view.
TEST(BlockFlip, LevelsBelowFourPixelsHighKeepTheirBlock)
{
    for (unsigned fourCC : {kFourCcDxt1, kFourCcDxt5}) {
        math::SeedRandom(7);
        std::vector<unsigned char> block = randomBytes(size_t(Render::BlockBytes(fourCC)));
        const std::vector<unsigned char> original = block;
        Render::FlipBlockLevel(block.data(), 2, 2, fourCC);
        EXPECT_EQ(block, original);
    }
}

TEST(BlockDecode, KnownColoursAndAlpha)
{
    // DXT1, red and blue end points; index rows 0, 1, 2, 3 top to bottom.
    std::vector<unsigned char> dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
    std::vector<unsigned char> out;
    ASSERT_TRUE(Render::DecodeBlocks(dxt1.data(), dxt1.size(), 4, 4, kFourCcDxt1, out));
    // End point 0xF800 is pure red, and results are in b, g, r, a order, so red reads {0, 0, 255,
    // 255}.
    EXPECT_EQ(at(out, 4, 0, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(out, 4, 3, 1), (std::vector<int>{255, 0, 0, 255}));
    // The first end point is the larger, so index 2 is two parts red and one part blue: red 2 *
    // 255 / 3 = 170, blue 255 / 3 = 85. Index 3 below is the reverse mix.
    EXPECT_EQ(at(out, 4, 1, 2), (std::vector<int>{85, 0, 170, 255}));
    EXPECT_EQ(at(out, 4, 2, 3), (std::vector<int>{170, 0, 85, 255}));

    // DXT1 with the first end point not above the second: index 3 is transparent black.
    std::vector<unsigned char> punch = {0x1F, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(Render::DecodeBlocks(punch.data(), punch.size(), 4, 4, kFourCcDxt1, out));
    EXPECT_EQ(at(out, 4, 2, 2), (std::vector<int>{0, 0, 0, 0}));

    // DXT5: alpha end points 255 and 0; row 0 uses index 0, row 1 index 1, row 2 index 2.
    std::vector<unsigned char> dxt5(16, 0);
    dxt5[0] = 255;
    // Each pixel has a 3-bit index, with pixel p at bit 3 * p. Pixels 4 to 7 are row 1 and take
    // bits 12 to 23; pixels 8 to 11 are row 2 and take bits 24 to 35. Row 0 keeps index 0.
    uint64_t bits = 0;
    for (int p = 4; p < 8; ++p)
        bits |= uint64_t(1) << (3 * p);
    for (int p = 8; p < 12; ++p)
        bits |= uint64_t(2) << (3 * p);
    for (int i = 0; i < 6; ++i)
        dxt5[2 + i] = static_cast<unsigned char>(bits >> (8 * i));
    dxt5[8] = 0xE0; // green end point
    dxt5[9] = 0x07;
    ASSERT_TRUE(Render::DecodeBlocks(dxt5.data(), dxt5.size(), 4, 4, kFourCcDxt5, out));
    EXPECT_EQ(at(out, 4, 0, 0), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(at(out, 4, 0, 1)[3], 0);
    EXPECT_EQ(at(out, 4, 0, 2)[3], 219); // (6 * 255 + 3) / 7

    // One byte short of a block must be refused, and so must a format code the decoder does not
    // know.
    EXPECT_FALSE(Render::DecodeBlocks(dxt5.data(), 15, 4, 4, kFourCcDxt5, out));
    EXPECT_FALSE(Render::DecodeBlocks(dxt5.data(), 16, 4, 4, 0x12345678u, out));
}

// The window, device and folder are static members of DeviceSuite, shared by its derived suites,
// so one suite must be torn down before the next opens its own.
class CompressedTextureTest : public DeviceSuite {};

TEST_F(CompressedTextureTest, DdsPicturesSampleBottomRowFirst)
{
    // Two stacked blocks 4 x 8: the file's first block row (the top) red,
    // the second green. DXT5's alpha: top block 255, bottom block 0.
    struct Case {
        unsigned fourCC;
        int topAlpha, bottomAlpha;
    };
    for (const Case& c : {Case{kFourCcDxt1, 255, 255}, Case{kFourCcDxt5, 255, 0}}) {
        SCOPED_TRACE(c.fourCC);
        std::vector<unsigned char> data;
        for (int row = 0; row < 2; ++row) {
            std::vector<unsigned char> colour = row == 0 ? solidDxt1(255, 0, 0) : solidDxt1(0, 255, 0);
            if (c.fourCC == kFourCcDxt5) {
                std::vector<unsigned char> alpha(8, 0);
                // With equal end points and every index 0, the whole block takes this one alpha.
                // In a DXT5 block these eight bytes come before the colour half.
                alpha[0] = alpha[1] = static_cast<unsigned char>(row == 0 ? c.topAlpha : c.bottomAlpha);
                data.insert(data.end(), alpha.begin(), alpha.end());
            }
            data.insert(data.end(), colour.begin(), colour.end());
        }
        DdsSpec spec;
        spec.width = 4;
        spec.height = 8;
        spec.fourCC = c.fourCC;
        const std::string file = path("stack" + std::to_string(c.fourCC) + ".dds");
        writeFile(file, ddsFile(spec, data));

        auto texture = Render::Texture::TextureFromPath(file);
        // Loading keeps the picture as blocks; the format is still recorded here, before any
        // upload.
        ASSERT_EQ(texture->image().compressed, c.fourCC);
        texture->Upload(true);
        ASSERT_NE(texture->handle, 0u);
        EXPECT_TRUE(texture->uploaded);

        std::vector<uint8_t> read;
        int w = 0, h = 0, d = 0;
        ASSERT_TRUE(dev->gl().readTextureImage(texture->handle, Platform::GLTextureKind::Flat, 0, 0, read, w, h, d));
        ASSERT_EQ(w, 4);
        ASSERT_EQ(h, 8);
        // Texel row 0 is the picture's bottom: green there, red at the top.
        EXPECT_EQ(at(read, 4, 1, 0), (std::vector<int>{0, 255, 0, c.bottomAlpha}));
        // Row 7 is the last texel row and so the picture's top, which came first in the file.
        EXPECT_EQ(at(read, 4, 2, 7), (std::vector<int>{0, 0, 255, c.topAlpha}));

        // Drawn at the screen's lower-left corner it shows the same way up.
        dev->Reset(1, 1024, 768);
        dev->SetColorArgb(0xFFFFFFFF);
        // The DXT5 picture has alpha 0 in its bottom block, yet green is expected there below, so
        // the drawing state must not let alpha hide it.
        dev->SetAlphaTest(0);
        dev->SetBlendMode(3);
        dev->SetFullViewport();
        dev->BeginFrame();
        dev->SetScreenViewport();
        dev->Begin2D();
        texture->SetFilter(0);
        texture->Draw(0, 0);
        std::vector<uint8_t> px;
        ASSERT_TRUE(dev->ReadPixels(1, 767 - 1, 1, 1, px));
        EXPECT_EQ((std::vector<int>{px[0], px[1], px[2]}), (std::vector<int>{0, 255, 0}));
        ASSERT_TRUE(dev->ReadPixels(1, 767 - 6, 1, 1, px));
        EXPECT_EQ((std::vector<int>{px[0], px[1], px[2]}), (std::vector<int>{0, 0, 255}));
        dev->End2D();
        dev->EndFrame();
        texture->Release();
        EXPECT_EQ(texture->handle, 0u);
    }
}

TEST_F(CompressedTextureTest, DecoderMatchesTheDriver)
{
    // Without driver support the upload would use the processor's decoder, and the comparison
    // would only set that decoder against itself.
    if (!dev->gl().supportsBlockCompression())
        GTEST_SKIP() << "the driver takes no DXT blocks";
    for (unsigned fourCC : {kFourCcDxt1, kFourCcDxt3, kFourCcDxt5}) {
        SCOPED_TRACE(fourCC);
        math::SeedRandom(fourCC + 1);
        std::vector<unsigned char> data = randomBytes(Render::BlockLevelSize(8, 8, fourCC));
        DdsSpec spec;
        spec.width = spec.height = 8;
        spec.fourCC = fourCC;
        const std::string file = path("random" + std::to_string(fourCC) + ".dds");
        writeFile(file, ddsFile(spec, data));
        auto texture = Render::Texture::TextureFromPath(file);
        texture->Upload(true);
        ASSERT_NE(texture->handle, 0u);
        std::vector<uint8_t> read;
        int w = 0, h = 0, d = 0;
        ASSERT_TRUE(dev->gl().readTextureImage(texture->handle, Platform::GLTextureKind::Flat, 0, 0, read, w, h, d));
        // Uploading turns the picture over, so the raw blocks need the same flip before their
        // decoded bytes can line up with the texture. This comes after the file is written, which
        // must hold the unflipped data.
        Render::FlipBlockLevel(data.data(), 8, 8, fourCC);
        std::vector<unsigned char> mine;
        ASSERT_TRUE(Render::DecodeBlocks(data.data(), data.size(), 8, 8, fourCC, mine));
        ASSERT_EQ(read.size(), mine.size());
        // Interpolated colours may be rounded differently by a driver, hence the margin of 3. The
        // size check above keeps both indices in range.
        for (size_t i = 0; i < mine.size(); ++i)
            ASSERT_NEAR(int(read[i]), int(mine[i]), 3) << "byte " << i;
        texture->Release();
    }
}

TEST_F(CompressedTextureTest, MipLevelsPastTheDataAreLeftOut)
{
    // 8 x 8 DXT1 claims 4 levels; the data holds levels 0 and 1 only
    // (the reader's estimate of the chain is twice level 0).
    DdsSpec spec;
    spec.width = spec.height = 8;
    spec.mips = 4;
    spec.fourCC = kFourCcDxt1;
    std::vector<unsigned char> data;
    // Level 0 is 8 x 8, four blocks of 8 bytes; level 1 is 4 x 4, one block. That makes 40 bytes,
    // while all four claimed levels would need 56.
    for (int i = 0; i < 4; ++i) {
        auto b = solidDxt1(0, 0, 255);
        data.insert(data.end(), b.begin(), b.end());
    }
    auto b = solidDxt1(255, 255, 0);
    data.insert(data.end(), b.begin(), b.end());
    const std::string file = path("mips.dds");
    writeFile(file, ddsFile(spec, data));
    auto texture = Render::Texture::TextureFromPath(file);
    texture->Upload(true);
    ASSERT_NE(texture->handle, 0u);
    std::vector<uint8_t> read;
    int w = 0, h = 0, d = 0;
    ASSERT_TRUE(dev->gl().readTextureImage(texture->handle, Platform::GLTextureKind::Flat, 0, 0, read, w, h, d));
    EXPECT_EQ(at(read, 8, 7, 7), (std::vector<int>{255, 0, 0, 255}));
    // Level 1 is read back only where the driver takes blocks itself.
    if (dev->gl().supportsBlockCompression()) {
        ASSERT_TRUE(dev->gl().readTextureImage(texture->handle, Platform::GLTextureKind::Flat, 0, 1, read, w, h, d));
        EXPECT_EQ(w, 4);
        EXPECT_EQ(at(read, 4, 0, 0), (std::vector<int>{0, 255, 255, 255}));
    }
    texture->Release();
}

TEST_F(CompressedTextureTest, TruncatedDdsLogsAndGivesNoTexture)
{
    const std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/compressed_texture_log.htm";
    DdsSpec spec;
    spec.width = 4;
    spec.height = 8;
    spec.fourCC = kFourCcDxt1;
    // The whole file is 128 bytes of header and two 8-byte blocks, 144 in all. The cases keep 100
    // bytes, which cuts the header, and 136, which loses the second block.
    std::vector<unsigned char> whole = ddsFile(spec, std::vector<unsigned char>(16, 0));
    struct Case {
        const char* name;
        size_t keep;
        const char* logged;
    };
    for (const Case& c : {Case{"short-header.dds", 100, "The DDS header is incomplete."},
                          Case{"short-data.dds", 128 + 8, "The DDS data is incomplete."}}) {
        SCOPED_TRACE(c.name);
        Core::globalLog.WriteHeader(logFile, true);
        writeFile(path(c.name), std::vector<unsigned char>(whole.begin(), whole.begin() + long(c.keep)));
        auto texture = Render::Texture::TextureFromPath(path(c.name));
        // A failed load still returns an object that can be asked for its image; the zero format
        // shows that no blocks were kept.
        EXPECT_EQ(texture->image().compressed, 0u);
        EXPECT_NE(readText(logFile).find(c.logged), std::string::npos);
    }
}

// A device whose driver is taken to have no block formats: pictures are
// decoded on the processor and still show the right way up.
class CompressedFallbackTest : public DeviceSuite {
public:
    // This hides the base class's static function, so the base has to be called by name. The
    // variable must be set before the device opens, and it is removed straight after so that later
    // suites open theirs without it.
    static void SetUpTestSuite()
    {
        ::setenv("ORCHAVEL_NO_BLOCK_COMPRESSION", "1", 1);
        DeviceSuite::SetUpTestSuite();
        ::unsetenv("ORCHAVEL_NO_BLOCK_COMPRESSION");
    }
};

TEST_F(CompressedFallbackTest, BlocksAreDecodedAndTurnedOver)
{
    // If the variable had no effect, the driver's own block path would run and the checks below
    // would say nothing about the fallback.
    ASSERT_FALSE(dev->gl().supportsBlockCompression());
    DdsSpec spec;
    spec.width = 4;
    spec.height = 8;
    spec.fourCC = kFourCcDxt1;
    std::vector<unsigned char> data = solidDxt1(255, 0, 0);
    auto bottom = solidDxt1(0, 0, 255);
    data.insert(data.end(), bottom.begin(), bottom.end());
    const std::string file = path("fallback.dds");
    writeFile(file, ddsFile(spec, data));
    auto texture = Render::Texture::TextureFromPath(file);
    texture->Upload(true);
    ASSERT_NE(texture->handle, 0u);
    std::vector<uint8_t> read;
    int w = 0, h = 0, d = 0;
    ASSERT_TRUE(dev->gl().readTextureImage(texture->handle, Platform::GLTextureKind::Flat, 0, 0, read, w, h, d));
    ASSERT_EQ(h, 8);
    // Blue is the second block in the file, so it must land in texel row 0; red, the first, must
    // reach row 7.
    EXPECT_EQ(at(read, 4, 0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(read, 4, 3, 7), (std::vector<int>{0, 0, 255, 255}));
    texture->Release();
}
