/*
 * Fills Image records by hand, with raw pixels placed in the shared decode buffer, and checks how
 * they are converted, copied out and turned into hit masks, without decoding a picture file. A
 * record only describes the buffer until TakeFrameBuffer copies the pixels, so a test works on one
 * picture at a time. The last two tests cover the picture sizes kept in GfxFileInfo.xml and the
 * order in which XML documents are looked up.
 */
#include "FilesTestSupport.h"

#include "Core/XmlDocument.h"
#include "Render/DecodeBuffers.h"
#include "Render/Image.h"
#include "Render/PictureInfoCache.h"

#include <cstring>

using namespace Render;

using ImageRecord = FilesTest;

namespace {

unsigned char* Buffer() { return DecodeBuffers::Instance().main(); }

// Puts the pixels in the shared buffer, over those of any earlier picture, and returns a record
// describing them. pixels should hold width x height x 4 bytes. hasAlpha follows from the format
// alone, whatever the fourth bytes contain.
Image FourBytePicture(unsigned width, unsigned height, int format, const Bytes& pixels)
{
    Image image;
    image.width = width;
    image.height = height;
    image.bytesPerPixel = 4;
    image.format = format;
    image.hasAlpha = format == kFormat8888;
    std::memcpy(Buffer(), pixels.data(), pixels.size());
    return image;
}

// Reads the 16-bit pixel at index, low byte first: bytes 0x19, 0xF8 give 0xF819.
unsigned Le16(int index) { return Buffer()[index * 2] | Buffer()[index * 2 + 1] << 8; }

} // namespace

TEST_F(ImageRecord, PixelFormatConversions)
{
    const Bytes pixel = {0xF0, 0x80, 0x10, 0x90}; // b0..b3
    struct Case {
        int from;
        int to;
        unsigned expected;
        int bytesPerPixel;
    };
    // The packed formats keep the top bits of b0, b1, b2 in that order from the highest bit down.
    // 4444 gives the digits F, 8, 1 and then 9 from b3, or F if there is no alpha. 5551 gives
    // 11110 10000 00010 1 = 0xF405, and 565 gives 11110 100000 00010 = 0xF402. Grey takes b0 and
    // alpha takes b3.
    const Case cases[] = {
        {kFormat8888, kFormat4444, 0xF819, 2}, {kFormat888, kFormat4444, 0xF81F, 2},
        {kFormat8888, kFormat5551, 0xF405, 2}, {kFormat888, kFormat5551, 0xF405, 2},
        {kFormat8888, kFormat565, 0xF402, 2},  {kFormat888, kFormatGray8, 0xF0, 1},
        {kFormat8888, kFormatAlpha, 0x90, 1},
    };
    for (const Case& c : cases) {
        // Two equal pixels are converted and the second is checked, because only that one shows
        // whether the output moves on by the new pixel size.
        Image image = FourBytePicture(2, 1, c.from, [&] {
            Bytes two = pixel;
            two.insert(two.end(), pixel.begin(), pixel.end());
            return two;
        }());
        image.ConvertPixelFormat(c.to);
        EXPECT_EQ(image.format, c.to) << c.from << "->" << c.to;
        EXPECT_EQ(image.bytesPerPixel, c.bytesPerPixel);
        const unsigned second = c.bytesPerPixel == 2 ? Le16(1) : Buffer()[1];
        EXPECT_EQ(second, c.expected) << c.from << "->" << c.to;
    }

    // What no row of the table covers changes nothing.
    for (int request : {kFormatDefault, kFormat8888, kFormatCompressed, kFormatAlpha}) {
        // Alpha is among the refused requests here because the source has none; from kFormat8888
        // the same request is carried out.
        Image opaque = FourBytePicture(1, 1, kFormat888, pixel);
        opaque.ConvertPixelFormat(request);
        EXPECT_EQ(opaque.format, kFormat888) << request;
        EXPECT_EQ(Bytes(Buffer(), Buffer() + 4), pixel);
    }
}

TEST_F(ImageRecord, TakeFrameBufferCopiesThePicture)
{
    Image image = FourBytePicture(2, 1, kFormat8888, {1, 2, 3, 4, 5, 6, 7, 8});
    image.TakeFrameBuffer();
    // Wiping the buffer afterwards shows that the record holds its own copy.
    std::memset(Buffer(), 0, 8);
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    Image dds;
    // For a compressed picture the number of bytes comes from dataSize, as width and height aren't
    // set here. The two zeros expected after 42 are left from the wipe above.
    dds.compressed = 0x31545844u;
    dds.dataSize = 3;
    Buffer()[0] = 42;
    dds.TakeFrameBuffer();
    EXPECT_EQ(dds.pixels, (Bytes{42, 0, 0}));
}

TEST_F(ImageRecord, HitMaskFromAlpha)
{
    // 100 x 50 with alpha 255 in even columns only.
    Bytes pixels(100 * 50 * 4, 0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; x += 2)
            pixels[(y * 100 + x) * 4 + 3] = 255;
    Image image = FourBytePicture(100, 50, kFormat8888, pixels);

    // At full scale each mask point matches one pixel, so odd columns are transparent. Points
    // outside the mask read as transparent too.
    image.MakeHitMask(128, 100, 50, 1.0f, 1.0f);
    ASSERT_TRUE(image.hasHitMask);
    EXPECT_FALSE(image.IsTransparent(0, 0));
    EXPECT_TRUE(image.IsTransparent(1, 0));
    EXPECT_TRUE(image.IsTransparent(-1, 0));
    EXPECT_TRUE(image.IsTransparent(100, 0));
    EXPECT_TRUE(image.IsTransparent(0, 50));

    // At half scale every mask bit samples every second pixel: all opaque.
    image.MakeHitMask(128, 100, 50, 0.5f, 0.5f);
    // Half of 100 x 50 is 50 x 25. A row of 50 bits takes 7 whole bytes, so the mask has 175.
    // Point (49, 24) samples pixel (98, 48), an even column.
    EXPECT_EQ(image.hitMaskWidth, 50u);
    EXPECT_EQ(image.hitMaskHeight, 25u);
    EXPECT_EQ(image.hitMask.size(), 25u * 7u);
    EXPECT_FALSE(image.IsTransparent(1, 0));
    EXPECT_FALSE(image.IsTransparent(49, 24));

    Image noAlpha = FourBytePicture(2, 2, kFormat888, Bytes(16, 255));
    // Without alpha no mask is made, and then no point is transparent, not even one outside the
    // picture.
    noAlpha.MakeHitMask(1, 2, 2, 1.0f, 1.0f);
    EXPECT_FALSE(noAlpha.hasHitMask);
    EXPECT_FALSE(noAlpha.IsTransparent(-1, 0));
}

TEST_F(ImageRecord, PrecomputedMaskFiles)
{
    // 10 x 2 mask: rows of 2 bytes. Row 0 opaque at x = 0 and x = 9.
    WriteBytes("obj.alphamap", {0x01, 0x02, 0xFF, 0xFF});
    Image image;
    // Bit x of a row is bit x % 8 of byte x / 8, lowest bit first: 0x01 in the first byte is x =
    // 0, and 0x02 in the second is x = 9.
    image.LoadHitMask("obj.alphamap", 10, 2, 1.0f, 1.0f);
    EXPECT_FALSE(image.IsTransparent(0, 0));
    EXPECT_TRUE(image.IsTransparent(1, 0));
    EXPECT_FALSE(image.IsTransparent(9, 0));
    EXPECT_FALSE(image.IsTransparent(5, 1));

    // A short file fills only what it holds.
    WriteBytes("short.alphamap", {0xFF});
    Image shortMask;
    // A 64 x 64 mask takes 512 bytes and the file has one, which covers x = 0 to 7 of row 0. The
    // rest stays transparent.
    shortMask.LoadHitMask("short.alphamap", 64, 64, 1.0f, 1.0f);
    EXPECT_FALSE(shortMask.IsTransparent(7, 0));
    EXPECT_TRUE(shortMask.IsTransparent(8, 0));
    EXPECT_TRUE(shortMask.IsTransparent(63, 63));

    // Scaled, the file does not apply and every point reads transparent.
    Image scaled;
    scaled.LoadHitMask("obj.alphamap", 10, 2, 2.0f, 2.0f);
    // The mask still counts as present; without one, every point would read as opaque.
    EXPECT_TRUE(scaled.hasHitMask);
    EXPECT_TRUE(scaled.IsTransparent(0, 0));
}

TEST_F(ImageRecord, GfxFileInfoRoundTrip)
{
    WriteText("GfxFileInfo.xml",
              "<root>"
              "<File fileName=\"b.png\" width=\"10\" height=\"20\"/>"
              "<File fileName=\"a.jpg\" width=\"3\" height=\"4\" alphaChannel=\"true\"/>"
              "<File fileName=\"b.png\" width=\"99\" height=\"99\"/>"
              "<Other fileName=\"c.png\" width=\"5\" height=\"6\"/>"
              "<File fileName=\"broken.png\" width=\"5\"/>"
              "</root>");
    // The first entry for a name wins, so b.png stays 10 wide. The element's name doesn't matter,
    // but an entry lacking a height is skipped. b.png, with no alphaChannel attribute, is expected
    // to have alpha.
    LoadGfxFileInfo();
    PictureInfoCache& cache = PictureInfoCache::Instance();
    PictureInfo info;
    ASSERT_TRUE(cache.find("b.png", info));
    EXPECT_EQ(info.width, 10);
    EXPECT_TRUE(info.hasAlpha);
    ASSERT_TRUE(cache.find("a.jpg", info));
    EXPECT_FALSE(info.hasAlpha);
    EXPECT_TRUE(cache.find("c.png", info));
    EXPECT_FALSE(cache.find("broken.png", info));

    SaveGfxFileInfo();
    // Entries are written sorted by name, not in the order read, and alphaChannel appears only for
    // a picture without alpha.
    EXPECT_EQ(ReadText("GfxFileInfo.xml"),
              "<root>\n"
              "    <File fileName=\"a.jpg\" width=\"3\" height=\"4\" alphaChannel=\"false\" />\n"
              "    <File fileName=\"b.png\" width=\"10\" height=\"20\" />\n"
              "    <File fileName=\"c.png\" width=\"5\" height=\"6\" />\n"
              "</root>\n");

    fs::remove("GfxFileInfo.xml");
    // Loading replaces the cache instead of adding to it, so with the file gone it ends up empty.
    LoadGfxFileInfo();
    EXPECT_TRUE(cache.entries().empty());
}

TEST_F(ImageRecord, XmlDocumentsComeFromArchiveThenLanguageFolder)
{
    WriteText("layer.xml", "<disk/>");
    WriteText("de/layer.xml", "<german/>");
    Core::XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile("layer.xml"));
    EXPECT_EQ(doc.RootElement()->ValueStr(), "disk");

    Core::localeSettings.setFolder("de/");
    // The same name now leads to the copy in the language folder, ahead of the plain one.
    ASSERT_TRUE(doc.LoadFile("layer.xml"));
    EXPECT_EQ(doc.RootElement()->ValueStr(), "german");

    const std::string packed = "<packed/>";
    WriteBytes("data.tar", MakeTar({{"layer.xml", Bytes(packed.begin(), packed.end()), ""}, {"empty.xml", {}, ""}}));
    // The earlier loads ran when no archive existed, so the index must be reset for data.tar to be
    // seen.
    PackedTextures::ResetInstance();
    // The packed plain name beats both files on disk, the German one included, and is found
    // whatever its case.
    ASSERT_TRUE(doc.LoadFile("Layer.XML"));
    EXPECT_EQ(doc.RootElement()->ValueStr(), "packed");
    // An empty member is found but holds no document, so the load fails and sets the error state.
    EXPECT_FALSE(doc.LoadFile("empty.xml"));
    EXPECT_TRUE(doc.Error());
}
