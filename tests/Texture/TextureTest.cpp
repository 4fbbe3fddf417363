// Textures on the real device, headless: sizes and UV scales, hit masks,
// atlas pieces, render-target read-back and PNG saving, picking, device loss
// and the progress drawings, checked by reading pixels back.
#include "Core/Log.h"
#include "Render/DecodeBuffers.h"
#include "Render/DeviceErrors.h"
#include "Render/Primitives.h"
#include "Render/Render.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/Target.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using Render::Texture;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class TextureTest : public Pow2DeviceTest {
public:
    static void SetUpTestSuite()
    {
        // The device may be open already; the folder is made for every suite.
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        folder = fs::temp_directory_path() / ("orchavel_texture_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }

    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

protected:
    void restart(bool pow2) override
    {
        Pow2DeviceTest::restart(pow2);
        ASSERT_EQ(dev->IsPow2Only(), pow2);
    }

    // Writes a PNG picture through the device and returns its path.
    std::string writePicture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& argb)
    {
        return WritePicture(*dev, (folder / name).string(), w, h, argb);
    }

    static fs::path folder;
};

fs::path TextureTest::folder;

namespace {

// 100 x 60: opaque red, its right column blue, its top-left 10 x 10 corner
// fully transparent.
uint32_t markedPicture(int x, int y)
{
    if (x < 10 && y >= 50)
        return 0x00000000;
    return x == 99 ? 0xFF0000FF : 0xFFFF0000;
}

} // namespace

TEST_F(TextureTest, SizesAndUvScalesFollowPaddingAndPrescale)
{
    const std::string picture = writePicture("sizes.png", 100, 60, markedPicture);
    struct Case {
        bool pow2;
        const char* prescale;
        int bitmapW, bitmapH, textureW, textureH;
        float u, v;
        bool scaled;
    } cases[] = {
        {true, nullptr, 100, 60, 128, 64, 0.78125f, 0.9375f, true},
        {false, nullptr, 100, 60, 100, 60, 1.0f, 1.0f, false},
        {false, "2", 200, 120, 200, 120, 1.0f, 1.0f, false},
        {true, "2", 200, 120, 256, 128, 0.78125f, 0.9375f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pow2 ? "pow2" : "any size") + " prescale " + (c.prescale ? c.prescale : "none"));
        dev->End2D();
        restart(c.pow2);
        Texture t;
        if (c.prescale) {
            std::string xml = std::string("<t prescale=\"") + c.prescale + "\"/>";
            rapidxml::xml_document<> doc;
            doc.parse<0>(&xml[0]);
            t.ReadDescription(doc.first_node());
        }
        t.Load(picture);
        EXPECT_EQ(t.bitmapWidth(), c.bitmapW);
        EXPECT_EQ(t.bitmapHeight(), c.bitmapH);
        EXPECT_EQ(t.textureWidth(), c.textureW);
        EXPECT_EQ(t.textureHeight(), c.textureH);
        EXPECT_FLOAT_EQ(t.uScale(), c.u);
        EXPECT_FLOAT_EQ(t.vScale(), c.v);
        EXPECT_EQ(t.IsUvScaled(), c.scaled);
        // The description path knows the same sizes without decoding.
        Texture described;
        described.LoadImageFile(picture);
        EXPECT_EQ(described.textureWidth(), c.pow2 ? 128 : 100);
        EXPECT_EQ(described.textureHeight(), c.pow2 ? 64 : 60);
    }
}

TEST_F(TextureTest, PaddedPictureDrawsItsOwnPixelsOnly)
{
    const std::string picture = writePicture("padded.png", 100, 60, markedPicture);
    dev->End2D();
    restart(true);
    dev->gl().clear(true, 0xFF00FF00, false, 1.0f);
    auto t = Texture::TextureFromPath(picture);
    t->Upload(true);
    EXPECT_EQ(t->width, 128); // the device texture is the padded picture
    t->Draw(0, 0);
    // the picture's last column, not the padding, reaches x = 99
    Rgba edge = pixel(99, 20);
    EXPECT_EQ(edge.b, 255);
    EXPECT_EQ(edge.r, 0);
    EXPECT_EQ(pixel(50, 59).r, 255);
    EXPECT_EQ(pixel(100, 20).g, 255); // background beside it
    EXPECT_EQ(pixel(50, 60).g, 255);  // and above it
    Rgba corner = pixel(5, 55);       // the transparent corner shows the background
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(corner.r, 0);
}

TEST_F(TextureTest, HitTestsAtTheEdgesWithAndWithoutMask)
{
    const std::string picture = writePicture("hit.png", 100, 60, markedPicture);
    auto masked = Texture::TextureFromPath(picture, true, 1);
    auto plain = Texture::TextureFromPath(picture, false, 1);
    struct Case {
        int x, y;
        bool maskedAnswer, plainAnswer;
    } cases[] = {
        {-1, 0, true, true},    // left of the picture
        {0, -1, true, true},
        {-1, 30, true, true},   // a negative x whatever the mask holds there
        {50, -1, true, true},
        {100, 0, true, true},   // one column past the picture
        {0, 60, true, true},    // one row past it
        {101, 0, true, true},
        {50, 30, false, false}, // opaque
        {5, 55, true, false},   // transparent corner
        {99, 59, false, false}, // the last column and row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(masked->IsTransparent(c.x, c.y), c.maskedAnswer);
        EXPECT_EQ(plain->IsTransparent(c.x, c.y), c.plainAnswer);
        EXPECT_EQ(masked->HitTest(IPoint(c.x, c.y)), !c.maskedAnswer);
        EXPECT_EQ(plain->HitTest(IPoint(c.x, c.y)), !c.plainAnswer) << "a picture without a mask is hit inside";
    }
}

TEST_F(TextureTest, AlphaMapFilesAndPrescale)
{
    // The picture is transparent on its left half; its mask file says the
    // opposite (only the left half opaque), so each test shows which was used.
    const std::string picture = writePicture("mapped.png", 16, 4, [](int x, int) {
        return x < 8 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    });
    const std::vector<unsigned char> maskBytes = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    const std::string mapFile = (folder / "mapped.alphamap").string();
    auto writeMap = [&](size_t bytes) {
        std::ofstream out(mapFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(maskBytes.data()), std::streamsize(bytes));
    };
    auto describe = [&](const char* xml) {
        std::string text = xml;
        rapidxml::xml_document<> doc;
        doc.parse<0>(&text[0]);
        auto t = std::make_unique<Texture>();
        t->ReadDescription(doc.first_node());
        t->Load(picture);
        return t;
    };

    writeMap(maskBytes.size());
    auto fromFile = describe("<t biteMask=\"true\"/>");
    EXPECT_FALSE(fromFile->IsTransparent(2, 1));
    EXPECT_TRUE(fromFile->IsTransparent(12, 1));

    // Prescaled: the file's size no longer fits, the mask comes from the alpha.
    auto scaled = describe("<t biteMask=\"true\" prescale=\"2\"/>");
    EXPECT_EQ(scaled->image().hitMaskWidth, 32u);
    EXPECT_TRUE(scaled->IsTransparent(4, 2));
    EXPECT_FALSE(scaled->IsTransparent(24, 6));

    // A short file fills what it holds; the rest stays clear.
    writeMap(3);
    auto shortFile = describe("<t biteMask=\"true\"/>");
    EXPECT_FALSE(shortFile->IsTransparent(0, 0));
    EXPECT_FALSE(shortFile->IsTransparent(0, 1));
    EXPECT_TRUE(shortFile->IsTransparent(0, 3));
    fs::remove(mapFile);
}

TEST_F(TextureTest, DescriptionKeys)
{
    struct Case {
        const char* xml;
        int filter;
        bool hitMask;
        int alphaLimit;
        int pixelType, mipmaps;
    } cases[] = {
        {"<t/>", 1, false, 1, 0, 1},
        {"<t filter=\"NEAREST\"/>", 0, false, 1, 0, 1},
        {"<t filter=\"nearest\"/>", 1, false, 1, 0, 1},
        {"<t alphaLimit=\"0\"/>", 1, true, 0, 0, 1},
        {"<t biteMask=\"true\"/>", 1, true, 1, 0, 1},
        {"<t biteMask=\"yes\"/>", 1, false, 1, 0, 1},
        {"<t alphaLimit=\"7\" biteMask=\"false\"/>", 1, true, 7, 0, 1},
        {"<t pixelType=\"565\" mipmaps=\"3\"/>", 1, false, 1, 5, 3},
        {"<t pixelType=\"RGB\"/>", 1, false, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string text = c.xml;
        rapidxml::xml_document<> doc;
        doc.parse<0>(&text[0]);
        Texture t;
        t.ReadDescription(doc.first_node());
        EXPECT_EQ(t.filterValue(), c.filter);
        EXPECT_EQ(t.hitMaskWanted(), c.hitMask);
        EXPECT_EQ(t.alphaLimit(), c.alphaLimit);
        EXPECT_EQ(t.pixelType(), c.pixelType);
        EXPECT_EQ(t.mipmaps(), c.mipmaps);
    }
}

TEST_F(TextureTest, AtlasPieceCropsToItsStoredPart)
{
    const std::string atlasFile = writePicture("atlas.png", 64, 32, [](int, int) { return 0xFFFFFFFFu; });
    auto atlas = Texture::TextureFromPath(atlasFile);
    // A 20 x 10 piece at (8, 4) from the atlas's top-left, cut from a 40 x 20
    // picture of which 10 columns on the left and 4 rows on the top were cut.
    Render::PartialTexture piece(atlas.get(), 8, 4, 20, 10, 10, 4, 40, 20, 0, 0);
    EXPECT_EQ(piece.bitmapWidth(), 40);
    EXPECT_EQ(piece.atlasWidth(), 64);

    FRect position(0, 40, 0, 20), uv(0, 1, 0, 1);
    piece.ScaleUvRect(position, uv);
    // the stored part covers columns 10..30 and rows 6..16 of the full picture
    EXPECT_FLOAT_EQ(position.xStart, 10);
    EXPECT_FLOAT_EQ(position.xEnd, 30);
    EXPECT_FLOAT_EQ(position.yStart, 6);
    EXPECT_FLOAT_EQ(position.yEnd, 16);
    EXPECT_FLOAT_EQ(uv.xStart, 8.0f / 64);
    EXPECT_FLOAT_EQ(uv.xEnd, 28.0f / 64);
    EXPECT_FLOAT_EQ(uv.yStart, (32.0f - 10 - 4) / 32); // atlas rows count from the top, v from the bottom
    EXPECT_FLOAT_EQ(uv.yEnd, (32.0f - 4) / 32);

    // A UV rectangle wholly outside the stored part collapses.
    FRect outside(0, 5, 0, 20), outsideUv(0, 0.2f, 0, 1);
    piece.ScaleUvRect(outside, outsideUv);
    EXPECT_EQ(outside.xEnd, outside.xStart);
    EXPECT_EQ(outsideUv.xEnd, outsideUv.xStart);

    // An uncut piece maps 0..1 onto exactly its atlas rectangle.
    Render::PartialTexture whole(atlas.get(), 16, 8, 32, 16, 0, 0, 32, 16, 0, 0);
    FRect p2(0, 32, 0, 16), uv2(0, 1, 0, 1);
    whole.ScaleUvRect(p2, uv2);
    EXPECT_FLOAT_EQ(uv2.xStart, 0.25f);
    EXPECT_FLOAT_EQ(uv2.xEnd, 0.75f);
    EXPECT_FLOAT_EQ(uv2.yStart, 0.25f);
    EXPECT_FLOAT_EQ(uv2.yEnd, 0.75f);
    EXPECT_FLOAT_EQ(p2.xEnd, 32);

    // Hit tests outside the stored part are transparent.
    EXPECT_TRUE(piece.IsTransparent(9, 10));
    EXPECT_TRUE(piece.IsTransparent(30, 10));
    EXPECT_TRUE(piece.IsTransparent(15, 16));
    EXPECT_FALSE(piece.IsTransparent(15, 10));

    // Drawn: only the stored part lands on the screen.
    dev->gl().clear(true, 0xFF000000, false, 1.0f);
    piece.DrawAt(IPoint(100, 100));
    EXPECT_EQ(pixel(115, 110).r, 255);
    EXPECT_EQ(pixel(105, 110).r, 0);
    EXPECT_EQ(pixel(115, 117).r, 0);
}

// A piece described against an atlas of another size follows the atlas's
// loaded size, each axis by its own factor.
TEST_F(TextureTest, AtlasPieceFollowsTheLoadedSizeOfItsAtlas)
{
    const std::string atlasFile = writePicture("atlas-half.png", 64, 32, [](int, int) { return 0xFFFFFFFFu; });
    auto atlas = Texture::TextureFromPath(atlasFile);
    // Described against 128 x 128: x halves, y quarters.
    Render::PartialTexture piece(atlas.get(), 16, 8, 40, 20, 20, 8, 80, 40, 128, 128);
    EXPECT_EQ((std::vector<int>{piece.pieceX(), piece.pieceWidth(), piece.offsetX(), piece.fullWidth(),
                                piece.bitmapWidth(), piece.atlasWidth()}),
              (std::vector<int>{8, 20, 10, 40, 40, 64}));
    EXPECT_EQ((std::vector<int>{piece.pieceY(), piece.pieceHeight(), piece.offsetY(), piece.fullHeight(),
                                piece.bitmapHeight(), piece.atlasHeight()}),
              (std::vector<int>{2, 5, 2, 10, 10, 32}));
}

TEST_F(TextureTest, TargetDrawnReadBackSavedAndLoadedAgain)
{
    Render::Target* target = dev->CreateTarget(8, 4, true, false, false);
    ASSERT_NE(target, nullptr);
    dev->BeginTarget(target, Color(0, 0, 255, 255));
    dev->SetBlendMode(3);
    dev->EnableTexturing(false);
    dev->SetColorArgb(0xFFFF0000);
    Render::DrawRectF(0, 0, 3, 1); // bottom-left, engine coordinates
    dev->SetColorArgb(0xFF00FF00);
    Render::DrawRectF(7, 3, 1, 1); // top-right
    dev->EndTarget();
    EXPECT_FALSE(target->needsRedraw);

    Texture copy;
    ASSERT_TRUE(dev->ReadTarget(target, &copy));
    ASSERT_EQ(copy.image().pixels.size(), 8u * 4 * 4);
    auto at = [](const std::vector<unsigned char>& p, int w, int x, int y) {
        const unsigned char* q = &p[(size_t(y) * w + x) * 4];
        return Rgba{q[2], q[1], q[0], q[3]};
    };
    const std::vector<unsigned char> read = copy.image().pixels;
    // bottom row first, like every picture
    EXPECT_EQ(at(read, 8, 0, 0).r, 255);
    EXPECT_EQ(at(read, 8, 3, 0).b, 255);
    EXPECT_EQ(at(read, 8, 7, 3).g, 255);

    const std::string file = (folder / "target.png").string();
    EXPECT_EQ(dev->SaveTexture(copy, file), Render::kDeviceOk);
    auto loaded = Texture::TextureFromPath(file);
    ASSERT_EQ(loaded->image().width, 8u);
    ASSERT_EQ(loaded->image().height, 4u);
    loaded->image().TakeFrameBuffer();
    EXPECT_EQ(loaded->image().pixels, read);
    dev->DeleteTarget(target);
}

TEST_F(TextureTest, PickingReadsTheColourDrawnAtAPoint)
{
    EXPECT_EQ(dev->ReadPickColor(IPoint(10, 10)), 0xFFFFFFu); // nothing picked yet
    dev->BeginPicking();
    EXPECT_TRUE(dev->IsPicking());
    ASSERT_NE(dev->GetPickTarget(), nullptr);
    // Pickable objects draw with the scene's own 2D set-up.
    dev->Begin2D();
    dev->SetBlendMode(3);
    dev->EnableTexturing(false);
    dev->SetColorArgb(0xFF123456);
    Render::DrawRectF(100, 200, 50, 50);
    dev->End2D();
    EXPECT_EQ(dev->ReadPickColor(IPoint(120, 220)), 0x123456u);
    EXPECT_FALSE(dev->IsPicking());
    dev->BeginPicking();
    EXPECT_EQ(dev->ReadPickColor(IPoint(500, 500)), 0xFFFFFFu); // the clear colour
    EXPECT_EQ(dev->ReadPickColor(IPoint(-5, 5000)), 0xFFFFFFu);
}

TEST_F(TextureTest, TexturesAndTargetsComeBackAfterDeviceLoss)
{
    const std::string picture = writePicture("loss.png", 4, 4, [](int, int) { return 0xFF00FF00u; });
    auto managed = Texture::TextureFromPath(picture);
    managed->Upload(false);
    auto streamed = Texture::TextureFromPath(picture);
    streamed->SetDeviceRegistered(true);
    streamed->Upload(false);
    Render::Target* target = dev->CreateTarget(16, 16, true, false, false);
    target->needsRedraw = false;

    dev->SimulateDeviceLoss();
    EXPECT_TRUE(dev->CheckDeviceLost());
    dev->SimulateDeviceRestored();
    EXPECT_FALSE(dev->CheckDeviceLost());

    EXPECT_NE(streamed->handle, 0u);
    EXPECT_TRUE(streamed->NeedsUpload()); // its owner refills it
    EXPECT_TRUE(target->NeedsRedraw());
    EXPECT_TRUE(target->IsValid());
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
    dev->SetBlendMode(0);
    dev->SetColorArgb(0xFFFFFFFF);
    streamed->RefreshPixels();
    streamed->Draw(0, 0);
    EXPECT_EQ(pixel(1, 1).g, 255);
    dev->DeleteTarget(target);
    streamed.reset();
    EXPECT_TRUE(dev->registeredTextures().empty()); // the destructor unregisters
}

TEST_F(TextureTest, UploadFailuresAreNamedInTheLog)
{
    const std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/texture_upload_log.htm";
    Core::globalLog.WriteHeader(logFile, true);
    RawPicture huge(1, 1, [](int, int) { return 0u; });
    huge.width = dev->gl().maxTextureSize() * 2;
    dev->Upload(huge);
    EXPECT_EQ(huge.handle, 0u);
    const std::string text = readFile(logFile);
    EXPECT_NE(text.find("RenderDeviceImpl::Upload, 3 : D3DERR_INVALIDCALL"), std::string::npos);
    EXPECT_EQ(text.find("Out of video memory"), std::string::npos);
    EXPECT_STREQ(Render::DeviceResultName(Render::kOutOfVideoMemory), "D3DERR_OUTOFVIDEOMEMORY");
    EXPECT_EQ(Render::DeviceResultName(Render::kDeviceOk), nullptr);
}

TEST_F(TextureTest, APictureThatCannotGoUpIsLoggedOnceAndItsFailedBindsCountedAtItsRelease)
{
    const std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/texture_bind_log.htm";
    Core::globalLog.WriteHeader(logFile, true);
    const std::size_t start = readFile(logFile).size();
    RawPicture huge(1, 1, [](int, int) { return 0u; });
    huge.width = dev->gl().maxTextureSize() * 2;
    // Each frame binds it anew after the frame's other drawing: a bind of
    // what is still bound is no bind at all.
    for (int frame = 0; frame < 100; ++frame) {
        dev->ClearBinding();
        dev->Bind(&huge, 0, 0);
    }
    EXPECT_EQ(huge.handle, 0u);
    std::string text = readFile(logFile).substr(start);
    const auto count = [&text](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Upload has not called for texture"), 1u) << text;
    EXPECT_EQ(count("RenderDeviceImpl::Upload, 3"), 1u) << text;
    EXPECT_EQ(count("more binds"), 0u) << "the count waits for the release";

    dev->ReleaseTexture(huge);
    text = readFile(logFile).substr(start);
    EXPECT_EQ(count("was not drawn on 99 more binds"), 1u) << text;
    // Released, it is tried again in full, once.
    dev->ClearBinding();
    dev->Bind(&huge, 0, 0);
    dev->ClearBinding();
    dev->Bind(&huge, 0, 0);
    text = readFile(logFile).substr(start);
    EXPECT_EQ(count("Upload has not called for texture"), 2u) << text;
    dev->ReleaseTexture(huge);
}

TEST_F(TextureTest, AMissingPictureGoesUpAsACheckerOfItsKnownSize)
{
    struct Case {
        const char* name;
        bool pow2;
        const char* description; // keys of its description, if it has one
        int bitmapW, bitmapH, textureW, textureH;
    } cases[] = {
        {"no size known", false, nullptr, 64, 64, 64, 64},
        {"described size", false, "width=\"50\" height=\"20\"", 50, 20, 50, 20},
        {"described size, pow2", true, "width=\"50\" height=\"20\"", 50, 20, 64, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dev->End2D();
        restart(c.pow2);
        const std::string picture = (folder / "never-written.png").string();
        Texture t;
        if (c.description) {
            std::string xml = std::string("<t path=\"") + picture + "\" " + c.description + "/>";
            rapidxml::xml_document<> doc;
            doc.parse<0>(&xml[0]);
            t.ReadDescription(doc.first_node());
        }
        t.Load(picture);
        t.Upload(true);
        EXPECT_NE(t.handle, 0u);
        EXPECT_EQ(t.bitmapWidth(), c.bitmapW);
        EXPECT_EQ(t.bitmapHeight(), c.bitmapH);
        EXPECT_EQ(t.textureWidth(), c.textureW);
        EXPECT_EQ(t.textureHeight(), c.textureH);
        EXPECT_FALSE(t.IsTransparent(c.bitmapW / 2, c.bitmapH / 2)) << "all of it is hit";
        // The checker's 8-pixel cells alternate along a row.
        dev->gl().clear(true, 0xFF000000, false, 1.0f);
        t.Draw(0, 0);
        const Rgb first = pixel(4, 4), second = pixel(12, 4);
        EXPECT_FALSE(first == second);
        EXPECT_TRUE(first == Rgb({255, 0, 255}) || first == Rgb({64, 64, 64})) << first;
        EXPECT_TRUE(second == Rgb({255, 0, 255}) || second == Rgb({64, 64, 64})) << second;
        EXPECT_EQ(pixel(c.bitmapW + 2, 4), Rgb({0, 0, 0})) << "nothing beyond its width";
    }
}

TEST_F(TextureTest, ProgressRevealsFromEachEdge)
{
    const std::string picture = writePicture("bar.png", 100, 40, [](int, int) { return 0xFFFFFFFFu; });
    auto bar = Texture::TextureFromPath(picture);
    using Draw = void (*)(Texture&, float, float, float, float);
    struct Case {
        const char* name;
        Draw draw;
        IPoint inside, outside;
    } cases[] = {
        {"left", Render::DrawTextureProgress, {124, 120}, {176, 120}},
        {"right", Render::DrawTextureProgressReversed, {176, 120}, {124, 120}},
        {"bottom", Render::DrawTextureProgressVertical, {150, 108}, {150, 132}},
        {"top", Render::DrawTextureProgressVerticalReversed, {150, 132}, {150, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dev->gl().clear(true, 0xFF000000, false, 1.0f);
        c.draw(*bar, 100, 100, 0.25f, 0);
        EXPECT_EQ(pixel(c.inside.x, c.inside.y).r, 255);
        EXPECT_EQ(pixel(c.outside.x, c.outside.y).r, 0);
    }
    // A soft edge fades from opaque to clear beyond the revealed quarter.
    dev->gl().clear(true, 0xFF000000, false, 1.0f);
    Render::DrawTextureProgress(*bar, 100, 100, 0.25f, 20);
    const int nearEdge = pixel(127, 120).r, farEdge = pixel(143, 120).r;
    EXPECT_GT(nearEdge, farEdge);
    EXPECT_GT(nearEdge, 128);
    EXPECT_LT(farEdge, 64);
    EXPECT_EQ(pixel(150, 120).r, 0);
}

TEST_F(TextureTest, BlickAddsTheBandAndRestoresTheBlendMode)
{
    // The band adds the picture's own colour again, weighted by the band's alpha.
    const std::string picture = writePicture("glint.png", 64, 64, [](int, int) { return 0xFF404040u; });
    auto t = Texture::TextureFromPath(picture);
    dev->gl().clear(true, 0xFF000000, false, 1.0f);
    // Early in the sweep the band lights the lower-left corner while the
    // upper-right one is still dark.
    Render::DrawTextureBlick(*t, 8, 8, 2.0f, 0.25f, 255, 255, 255, 255, true);
    EXPECT_EQ(dev->GetBlendMode(), 0);
    EXPECT_GT(pixel(2, 2).r, 110);
    EXPECT_NEAR(pixel(60, 60).r, 64, 2);
    // No cells: only the blend mode is put back.
    dev->gl().clear(true, 0xFF000000, false, 1.0f);
    Render::DrawTextureBlick(*t, 0, 8, 2.0f, 0.25f, 255, 255, 255, 255, false);
    EXPECT_EQ(dev->GetBlendMode(), 0);
    EXPECT_EQ(pixel(2, 2).r, 0);
}
