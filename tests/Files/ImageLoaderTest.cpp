/*
 * Writes picture files of each supported kind, loads them by name and checks both the Image record
 * and the bytes left in the decode buffer. That buffer is shared, so pixels must be checked before
 * the next load replaces them. A refused file has to leave its record unfilled and add a log
 * entry, which the tests find by comparing the log before and after. PictureInfoCache is shared
 * too, and the fixture doesn't reset it; the test that relies on its contents clears it itself.
 */
#include "FilesTestSupport.h"

#include "Render/DecodeBuffers.h"
#include "Render/Image.h"
#include "Render/ImageLoader.h"
#include "Render/PictureInfoCache.h"

#include <cstring>

using namespace Render;

using ImageLoading = FilesTest;

namespace {

// Points into the shared decode buffer, so what it shows changes with the next picture decoded.
const unsigned char* Pixels() { return DecodeBuffers::Instance().main(); }

Bytes Rgba(std::initializer_list<unsigned char> bytes) { return Bytes(bytes); }

// Builds an 18-byte TGA header followed directly by body. Sizes are stored low byte first: a width
// of 300 becomes 0x2C, 0x01. The fields left at zero mean no identification text and no colour
// map, which is why the pixels can start at byte 18.
Bytes Tga(int type, int width, int height, int bits, const Bytes& body)
{
    Bytes t(18, 0);
    t[2] = static_cast<unsigned char>(type);
    t[12] = static_cast<unsigned char>(width);
    t[13] = static_cast<unsigned char>(width >> 8);
    t[14] = static_cast<unsigned char>(height);
    t[15] = static_cast<unsigned char>(height >> 8);
    t[16] = static_cast<unsigned char>(bits);
    t.insert(t.end(), body.begin(), body.end());
    return t;
}

// Builds a DDS file: 4 bytes of magic and a 124-byte header, then dataBytes bytes of filler.
// linearSize is only what the header claims, so a test can make it disagree with the data that
// really follows.
Bytes Dds(const char* fourCC, unsigned width, unsigned height, unsigned linearSize, unsigned mipmaps,
          std::size_t dataBytes)
{
    Bytes d(128, 0);
    std::memcpy(d.data(), "DDS ", 4);
    // Stores v in four bytes, lowest first: 8192 (0x2000) becomes 00 20 00 00.
    auto put = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(12, height);
    put(16, width);
    put(20, linearSize);
    put(28, mipmaps);
    // Copies exactly four bytes, so a code made of zero characters works as well as "DXT1".
    std::memcpy(d.data() + 84, fourCC, 4);
    // The filler differs from zero and from the 0x11 the size test puts in the buffer, so each
    // byte there shows where it came from.
    d.resize(128 + dataBytes, 0xAB);
    return d;
}

} // namespace

TEST_F(ImageLoading, CandidatesAreTriedInOrder)
{
    struct Case {
        std::vector<std::string> files;
        std::string expectedPath;
        std::string expectedAlpha;
        int kind;
    };
    // Every case asks for "tree.png", yet a DDS file or one of the suffixed JPEG files wins when
    // present. The alpha path is filled only if the matching half exists: tree_pb.jpg brings
    // tree_pa.jpg, but tree_b.jpg stands alone. With no file at all the path stays as asked.
    const Case cases[] = {
        {{"tree.dds", "tree.png"}, "tree.dds", "", kImageDds},
        {{"tree_pb.jpg", "tree_pa.jpg", "tree.png"}, "tree_pb.jpg", "tree_pa.jpg", kImageJpeg},
        {{"tree_pb.jpg", "tree.jpg"}, "tree_pb.jpg", "", kImageJpeg},
        {{"tree_b.jpg", "tree.jpg"}, "tree_b.jpg", "", kImageJpeg},
        {{"tree_tb.jpg", "tree_ta.jpg", "tree.png"}, "tree_tb.jpg", "tree_ta.jpg", kImageJpeg},
        {{"tree.png", "tree.tga"}, "tree.png", "", kImagePng},
        {{"tree.tga"}, "tree.tga", "", kImageTga},
        {{}, "tree.png", "", kImageNone},
    };
    for (const Case& c : cases) {
        // Files of an earlier case could win over those of this one, so the folder is emptied
        // first.
        for (const auto& entry : fs::directory_iterator("."))
            fs::remove(entry.path());
        // One byte is no valid picture, so the kind returned must follow from which file exists
        // and not from its contents.
        for (const std::string& f : c.files)
            WriteText(f, "x");
        std::string path = "tree.png";
        // A leftover value, to show that the alpha path is cleared when no alpha half is found.
        std::string alpha = "stale";
        EXPECT_EQ(LoadTextureImage(path, alpha), c.kind) << c.expectedPath;
        EXPECT_EQ(path, c.expectedPath);
        EXPECT_EQ(alpha, c.expectedAlpha);
    }
}

TEST_F(ImageLoading, PngDecodesToBlueGreenRedAlphaBottomRowFirst)
{
    // Top row red and green, bottom row blue and half-transparent white.
    const Bytes rgba = Rgba({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    WriteBytes("rgba.png", MakePng(2, 2, rgba));
    Image image;
    // Asked for without an extension; the loader finds rgba.png, while the record keeps the name
    // as given.
    image.Load("rgba");
    EXPECT_EQ(image.name, "rgba");
    ASSERT_EQ(image.width, 2u);
    ASSERT_EQ(image.height, 2u);
    EXPECT_EQ(image.format, kFormat8888);
    EXPECT_EQ(image.bytesPerPixel, 4);
    EXPECT_TRUE(image.hasAlpha);
    // The blue and white pixels of the bottom row come first, then red and green. Red, given as
    // 255, 0, 0, 255, is stored as 0, 0, 255, 255.
    const Bytes expected = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 255, 255, 0, 255, 0, 255};
    EXPECT_EQ(Bytes(Pixels(), Pixels() + 16), expected);
}

TEST_F(ImageLoading, EveryPngLayoutEndsAsFourBytes)
{
    const Bytes red = Rgba({255, 0, 0, 255});
    const int layouts[] = {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_PALETTE, PNG_COLOR_TYPE_RGBA};
    for (int layout : layouts) {
        // MakePng writes no alpha for the RGB and palette layouts, so the 255 expected as fourth
        // byte must be added during loading.
        WriteBytes("red.png", MakePng(1, 1, red, layout));
        Image image;
        image.Load("red.png");
        ASSERT_EQ(image.bytesPerPixel, 4) << layout;
        EXPECT_EQ(image.format, kFormat8888);
        EXPECT_EQ(Bytes(Pixels(), Pixels() + 4), (Bytes{0, 0, 255, 255})) << layout;
    }
    // A single grey value has to be spread over three colour bytes, with full alpha added.
    WriteBytes("grey.png", MakePng(1, 1, Rgba({90, 90, 90, 255}), PNG_COLOR_TYPE_GRAY));
    Image grey;
    grey.Load("grey.png");
    EXPECT_EQ(Bytes(Pixels(), Pixels() + 4), (Bytes{90, 90, 90, 255}));
}

TEST_F(ImageLoading, PngFromArchiveAndInfoOnly)
{
    const Bytes png = MakePng(3, 1, Rgba({255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}));
    WriteBytes("pack.tar", MakeTar({{"pics/Red.png", png, ""}}));
    Image image;
    // The request differs from the member name in case and in the slash, and there is no such file
    // on disk, so the picture can only come from the archive.
    image.Load("PICS\\red.png");
    EXPECT_EQ(image.width, 3u);
    // Bytes 8 to 11 are the third and last pixel.
    EXPECT_EQ(Bytes(Pixels() + 8, Pixels() + 12), (Bytes{0, 0, 255, 255}));

    PictureInfo info;
    Image untouched;
    // With an info record passed in, LoadPng reports the size there, still returns true and leaves
    // the Image alone.
    EXPECT_TRUE(LoadPng(untouched, "pics/red.png", &info));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(untouched.width, 0u);
}

TEST_F(ImageLoading, JpegColourGreyAndPairs)
{
    WriteBytes("colour.jpg", MakeJpeg(4, 2, 3, 250, 10, 10));
    Image colour;
    colour.Load("colour.png");
    // The format names three channels, but the buffer holds four bytes per pixel, the fourth being
    // 255.
    EXPECT_EQ(colour.format, kFormat888);
    EXPECT_EQ(colour.bytesPerPixel, 4);
    EXPECT_FALSE(colour.hasAlpha);
    EXPECT_EQ(Pixels()[3], 255);
    // JPEG is lossy, so colours are compared with a margin of 4.
    EXPECT_NEAR(Pixels()[2], 250, 4);
    EXPECT_NEAR(Pixels()[0], 10, 4);

    WriteBytes("grey.jpg", MakeJpeg(4, 2, 1, 77));
    Image grey;
    grey.Load("grey");
    EXPECT_EQ(grey.format, kFormatGray8);
    EXPECT_EQ(grey.bytesPerPixel, 1);

    WriteBytes("tree_pb.jpg", MakeJpeg(4, 2, 3, 10, 250, 10));
    Image opaque;
    // Only the colour half exists as yet, so the result is opaque. The alpha half must not be
    // written before this load, or the case below would be tested twice.
    opaque.Load("tree.png");
    EXPECT_EQ(opaque.format, kFormat888);
    EXPECT_FALSE(opaque.hasAlpha);

    WriteBytes("tree_pa.jpg", MakeJpeg(4, 2, 1, 100));
    Image pair;
    // Now both halves exist: colour comes from tree_pb.jpg, and the grey value of tree_pa.jpg
    // becomes the alpha.
    pair.Load("tree.png");
    EXPECT_EQ(pair.format, kFormat8888);
    EXPECT_TRUE(pair.hasAlpha);
    EXPECT_EQ(pair.bytesPerPixel, 4);
    EXPECT_NEAR(Pixels()[1], 250, 4);
    EXPECT_NEAR(Pixels()[3], 100, 4);
    // Byte 31 is the alpha of the last of the 4 x 2 = 8 pixels, so the alpha half was applied to
    // the end of the picture.
    EXPECT_NEAR(Pixels()[4 * 8 - 1], 100, 4);
}

// An alpha half of another size would be read out of step with the colour.
TEST_F(ImageLoading, MismatchedAlphaHalfGivesTheOpaquePicture)
{
    WriteBytes("t_pb.jpg", MakeJpeg(4, 2, 3, 10, 250, 10));
    WriteBytes("t_pa.jpg", MakeJpeg(64, 64, 1, 100));
    Image image;
    // The colour half needs 4 x 2 = 8 alpha values and the other half has 4096. The colour is kept
    // with alpha 255, and the mismatch is logged.
    image.Load("t");
    EXPECT_EQ(image.width, 4u);
    EXPECT_FALSE(image.hasAlpha);
    EXPECT_EQ(Pixels()[3], 255);
    EXPECT_NE(logged().find("does not match"), std::string::npos);
}

TEST_F(ImageLoading, TgaTrueColourAndRunLength)
{
    // 2 x 1, 24 bits: widened to four bytes with alpha 255.
    WriteBytes("plain.tga", Tga(2, 2, 1, 24, {1, 2, 3, 4, 5, 6}));
    Image plain;
    plain.Load("plain");
    EXPECT_EQ(plain.bytesPerPixel, 4);
    EXPECT_EQ(Bytes(Pixels(), Pixels() + 8), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));

    // 3 x 1, 32 bits: a run of two, then one literal pixel.
    WriteBytes("rle.tga", Tga(10, 3, 1, 32, {0x81, 9, 8, 7, 6, 0x00, 1, 2, 3, 4}));
    // The top bit of a packet byte marks a run and the low seven bits hold the count less one.
    // 0x81 repeats the next pixel twice; 0x00 is followed by one literal pixel.
    Image rle;
    rle.Load("rle.tga");
    EXPECT_EQ(rle.width, 3u);
    EXPECT_EQ(Bytes(Pixels(), Pixels() + 12), (Bytes{9, 8, 7, 6, 9, 8, 7, 6, 1, 2, 3, 4}));

    // A run longer than the picture is cut at its end.
    WriteBytes("long.tga", Tga(10, 2, 1, 32, {0xFF, 5, 5, 5, 5}));
    // 0xFF announces a run of 128 pixels for a picture of two. The load still succeeds.
    Image cut;
    cut.Load("long.tga");
    EXPECT_EQ(cut.width, 2u);
}

TEST_F(ImageLoading, BadTgaFilesAreLoggedAndLeaveTheRecordUnfilled)
{
    struct Case {
        Bytes file;
        const char* message;
    };
    // Each file breaks one rule. 4 x 4 at 32 bits needs 64 bytes and has 20; the run 0x85 needs a
    // 3-byte pixel and finds 2 bytes; five bytes don't even fill the 18-byte header. 65535 x 65535
    // x 4 is about 17 billion bytes, more than 32 bits can count, so that size has to be refused
    // without wrapping round.
    const Case cases[] = {
        {Tga(2, 2, 2, 16, Bytes(8, 0)), "Unsupported image depth."},
        {Tga(4, 2, 2, 32, Bytes(16, 0)), "Unsupported image type."},
        {Tga(1, 2, 2, 8, Bytes(4, 0)), "Only 24bit paletted images are supported."},
        {Tga(2, 4, 4, 32, Bytes(20, 0)), "Unexpected end of file."},
        {Tga(10, 4, 4, 24, {0x85, 1, 2}), "Unexpected end of file."},
        {Tga(2, 65535, 65535, 32, Bytes(16, 0)), "Unsupported image size."},
        {Bytes(5, 0), "Unexpected end of file."},
    };
    for (const Case& c : cases) {
        WriteBytes("bad.tga", c.file);
        // The log grows over all cases, so only the text added from here on is searched; otherwise
        // an earlier "Unexpected end of file." would satisfy a later case.
        const std::size_t before = logged().size();
        Image image;
        EXPECT_FALSE(LoadTga(image, "bad.tga"));
        EXPECT_EQ(image.width, 0u) << c.message;
        const std::string log = logged().substr(before);
        EXPECT_NE(log.find(c.message), std::string::npos) << c.message;
        EXPECT_NE(log.find("Ошибка TGA"), std::string::npos);
    }
}

TEST_F(ImageLoading, DdsReadsItsDataSize)
{
    struct Case {
        const char* fourCC;
        unsigned mipmaps;
        int dataSize;
    };
    // The header claims 8192 bytes in each case. With up to one mipmap that is the data size; with
    // ten it is doubled for DXT1, giving 16384, and taken four times for DXT5, giving 32768.
    const Case cases[] = {{"DXT1", 1, 8192}, {"DXT1", 10, 16384}, {"DXT5", 10, 32768}, {"DXT3", 0, 8192}};
    for (const Case& c : cases) {
        WriteBytes("tex.dds", Dds(c.fourCC, 128, 128, 8192, c.mipmaps, 9000));
        // Marks more of the buffer than the largest case uses, so that bytes the loader did not
        // write can be told apart.
        std::memset(DecodeBuffers::Instance().main(), 0x11, 40000);
        Image image;
        image.Load("tex.png");
        EXPECT_EQ(image.dataSize, c.dataSize) << c.fourCC << c.mipmaps;
        EXPECT_EQ(image.format, kFormatCompressed);
        // The four characters are packed with the first in the lowest byte, so "DXT1" becomes
        // 0x31545844.
        EXPECT_EQ(image.compressed, static_cast<unsigned>(c.fourCC[0] | c.fourCC[1] << 8 | c.fourCC[2] << 16
                                                          | c.fourCC[3] << 24));
        // The file holds 9000 data bytes, so byte 8191 comes from the file in each case.
        EXPECT_EQ(Pixels()[8191], 0xAB);
        // Beyond the file the bound is zero, not an older picture.
        EXPECT_EQ(Pixels()[c.dataSize - 1], c.dataSize > 9000 ? 0 : 0xAB);
        // The first byte past the data size must stay untouched, even at 8192, where the file has
        // more to give.
        EXPECT_EQ(Pixels()[c.dataSize], 0x11);
    }
}

TEST_F(ImageLoading, BadDdsFilesAreRefused)
{
    // The size limits in numbers: 0x02000000 is 33554432 bytes as it stands, and 0x00800000 is
    // 8388608, which ten DXT5 mipmaps raise four times to the same 33554432.
    const Bytes cases[] = {
        Bytes(60, 0),                                  // header cut short
        Dds("DXT1", 64, 64, 2048, 1, 100),             // data cut short
        Dds("DXT5", 8192, 8192, 0x02000000, 1, 16),   // more than the buffer holds
        Dds("DXT5", 8192, 8192, 0x00800000, 10, 16),  // so is its mipmap bound
        Dds("\0\0\0\0", 4, 4, 64, 1, 64),              // not block-compressed
    };
    for (const Bytes& file : cases) {
        WriteBytes("bad.dds", file);
        const std::size_t before = logged().size();
        Image image;
        EXPECT_FALSE(LoadDds(image, "bad.dds"));
        EXPECT_EQ(image.format, kFormatDefault);
        EXPECT_NE(logged().substr(before).find("Can't load texture bad.dds."), std::string::npos);
    }
}

// Damaged PNG and JPEG files, on disk and in an archive: each is an error
// entry and an unfilled record.
TEST_F(ImageLoading, TruncatedPngAndJpegFilesFail)
{
    Bytes png = MakePng(16, 16, Bytes(16 * 16 * 4, 200));
    png.resize(png.size() / 2);
    Bytes jpeg = MakeJpeg(64, 64, 3, 1, 2, 3);
    jpeg.resize(jpeg.size() / 2);
    WriteBytes("cut.png", png);
    WriteBytes("cutj.jpg", jpeg);
    // Twenty bytes hold the 8-byte signature and the start of the first chunk, so the signature
    // passes and the header itself is cut short.
    WriteBytes("header.png", Bytes(png.begin(), png.begin() + 20));
    WriteBytes("notpng.png", Bytes(40, 'x'));
    // These names have no counterpart on disk, so the packed files can't be mistaken for the loose
    // ones.
    WriteBytes("pack.tar", MakeTar({{"packed_cut.png", png, ""}, {"packed_cutj.jpg", jpeg, ""},
                                    {"packed_bad.png", Bytes(40, 'x'), ""}}));
    for (const char* path : {"cut.png", "cutj.jpg", "header.png", "notpng.png", "packed_cut.png", "packed_cutj.jpg",
                             "packed_bad.png"}) {
        const std::size_t before = logged().size();
        Image image;
        image.Load(path);
        EXPECT_EQ(image.width, 0u) << path;
        EXPECT_NE(logged().substr(before).find(path), std::string::npos) << path;
    }
    EXPECT_NE(logged().find("Can't load texture notpng.png. Error while checking signature."), std::string::npos);
    EXPECT_NE(logged().find("invalid png signature"), std::string::npos);
}

TEST_F(ImageLoading, PicturesLargerThanTheBufferAreRefused)
{
    // 4096 x 1025 x 4 bytes is just over the buffer; only the header matters.
    WriteBytes("huge.png", MakePng(4096, 1025, Bytes(4096 * 1025 * 4, 0)));
    // The file is a complete, valid PNG, so its size is the only reason to refuse it.
    Image image;
    image.Load("huge.png");
    EXPECT_EQ(image.width, 0u);
    EXPECT_NE(logged().find("Can't load texture huge.png. The picture is too large."), std::string::npos);
}

TEST_F(ImageLoading, PaddingToPowersOfTwo)
{
    WriteBytes("small.png", MakePng(3, 2, Bytes(3 * 2 * 4, 200)));
    Image image;
    image.Load("small.png");
    // Width 3 grows to 4 and height 2 is a power of two already. A row then takes 16 bytes: bytes
    // 8 to 11 are the last picture pixel and 12 to 15 the zero padding.
    PadToPowerOfTwo(image);
    ASSERT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 2u);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Bytes(Pixels() + row * 16 + 8, Pixels() + row * 16 + 12), (Bytes{200, 200, 200, 200}));
        EXPECT_EQ(Bytes(Pixels() + row * 16 + 12, Pixels() + row * 16 + 16), (Bytes{0, 0, 0, 0}));
    }

    WriteBytes("five.png", MakePng(5, 5, Bytes(5 * 5 * 4, 9)));
    Image five;
    five.Load("five.png");
    // Both sides grow from 5 to 8, so rows that were 20 bytes long must be moved to start 32 bytes
    // apart. The top picture row, index 4, starts at byte 128 and its fifth pixel at 144.
    PadToPowerOfTwo(five);
    EXPECT_EQ(five.width, 8u);
    EXPECT_EQ(five.height, 8u);
    EXPECT_EQ(Pixels()[4 * 8 * 5 - 1], 0);              // first added row
    EXPECT_EQ(Pixels()[4 * 8 * 4 + 4 * 4], 9);          // last pixel of the top picture row
    EXPECT_EQ(Pixels()[4 * 8 * 4 + 4 * 5], 0);          // its padding
}

TEST_F(ImageLoading, MissingPictureIsLoggedEveryTimeAndNotCached)
{
    Image image;
    image.Load("nothing.png");
    image.Load("nothing.png");
    // Taken before GetPictureInfo below, so anything that call logs doesn't enter the count.
    const std::string log = logged();
    std::size_t count = 0;
    for (std::size_t at = log.find("Image not found nothing.png.*"); at != std::string::npos;
         at = log.find("Image not found nothing.png.*", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);

    int w = 0, h = 0;
    bool alpha = false;
    EXPECT_FALSE(GetPictureInfo("nothing.png", w, h, alpha));
    // A failed lookup leaves no entry behind, so it can't hide a picture that appears later.
    PictureInfo cached;
    EXPECT_FALSE(PictureInfoCache::Instance().find("nothing.png", cached));
}

TEST_F(ImageLoading, PictureInfoIsCachedUnderTheAskedName)
{
    // Entries may remain from other tests in this process, and one for "p.png" would be returned
    // in place of these files.
    PictureInfoCache::Instance().clear();
    WriteBytes("p_pb.jpg", MakeJpeg(6, 5, 3, 1, 2, 3));
    WriteBytes("p_pa.jpg", MakeJpeg(6, 5, 1, 4));
    int w = 0, h = 0;
    bool alpha = false;
    // Neither file is called p.png: the size comes from the pair, and the alpha half makes alpha
    // true. The entry is kept under the name asked for.
    ASSERT_TRUE(GetPictureInfo("p.png", w, h, alpha));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 5);
    EXPECT_TRUE(alpha);
    // Answered from the cache once seen, even with the files gone.
    fs::remove("p_pb.jpg");
    ASSERT_TRUE(GetPictureInfo("p.png", w, h, alpha));
    EXPECT_EQ(w, 6);
    // The cached entry now describes a picture that is gone, so it must not outlive this test.
    PictureInfoCache::Instance().clear();
}
