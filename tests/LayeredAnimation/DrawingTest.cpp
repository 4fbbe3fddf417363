// Cut-scene objects and the widget drawn by the real device on a hidden
// window, checked in the pixels read back: the plain rectangle, turning,
// a layer's offset and scale, mirroring, padded pictures and their rotation
// centre, described pictures and their group on the device, atlas pieces,
// symbol cells, animation frames, blending, the widget's window, the frame
// picture over it and the scene's caption.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "Render/Font.h"
#include "Render/Render.h"
#include "Render/Texture.h"
#include "SceneGraph/AnimLayer.h"
#include "SceneGraph/LayeredAnimation.h"
#include "SceneGraph/LoAnimation.h"
#include "SceneGraph/LoSymbol.h"
#include "SceneGraph/LoTexture.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

class CutSceneDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        clear();
    }

    bool red(int x, int y) { return pixel(x, y).r > 200 && pixel(x, y).b < 50; }
    bool green(int x, int y) { return pixel(x, y).g > 200 && pixel(x, y).r < 50 && pixel(x, y).b < 50; }
    bool blue(int x, int y) { return pixel(x, y).b > 200 && pixel(x, y).r < 50; }
    bool dark(int x, int y) { return pixel(x, y).r < 30 && pixel(x, y).g < 30 && pixel(x, y).b < 30; }

    static std::unique_ptr<LoTexture> make(const char* text)
    {
        TiXmlDocument document;
        document.Parse(text);
        return std::make_unique<LoTexture>(document.RootElement());
    }

    // A w x h picture of argb(x, y), y from the bottom, loaded and on the device.
    static std::unique_ptr<Render::Texture> picture(const std::string& name, int w, int h,
                                                    const std::function<uint32_t(int, int)>& argb)
    {
        auto texture = Render::Texture::TextureFromPath(WritePicture(*dev, folder().file(name), w, h, argb));
        texture->Upload(true);
        return texture;
    }
    // The files the tests write, removed at exit.
    static TempFolder& folder()
    {
        static TempFolder files;
        return files;
    }
};

TEST_F(CutSceneDrawing, APlainRectangleIsCentredAndIgnoresScale)
{
    auto rect = make("<Texture name='r' width='100' height='40'/>");
    rect->color = Color(255, 0, 0, 255);
    rect->scale = 3;
    rect->scaleX = 2;
    rect->Draw();
    EXPECT_TRUE(red(2, 2));
    EXPECT_TRUE(red(50, 20));
    EXPECT_TRUE(red(97, 37));
    EXPECT_TRUE(dark(103, 20));
    EXPECT_TRUE(dark(50, 43));
}

TEST_F(CutSceneDrawing, ARectangleTurnsAboutItsCentre)
{
    auto rect = make("<Texture name='r' width='100' height='40'/>");
    rect->color = Color(255, 0, 0, 255);
    rect->x = 300;
    rect->y = 300;
    rect->angle = 90;
    rect->Draw();
    EXPECT_TRUE(red(300, 345));
    EXPECT_TRUE(red(300, 255));
    EXPECT_TRUE(dark(345, 300));
    EXPECT_TRUE(dark(255, 300));
}

TEST_F(CutSceneDrawing, ALayerOffsetsAndScalesItsObjects)
{
    AnimLayer layer("L");
    auto rect = make("<Texture name='r' width='100' height='40'/>");
    rect->color = Color(255, 0, 0, 255);
    layer.addObject(rect.release());
    layer.x = 200;
    layer.y = 100;
    layer.scale = 2;
    layer.Draw();
    EXPECT_TRUE(red(205, 105));
    EXPECT_TRUE(red(395, 175));
    EXPECT_TRUE(dark(405, 140));
    EXPECT_TRUE(dark(300, 185));
    EXPECT_TRUE(dark(195, 140));
}

TEST_F(CutSceneDrawing, WrapHMirrorsThePictureAboutItsCentre)
{
    auto picture = make("<Texture name='p' texture='halves.png'/>");
    picture->Upload();
    ASSERT_NE(nullptr, picture->texture);
    picture->x = 100;
    picture->y = 100;
    picture->Draw();
    EXPECT_TRUE(red(93, 100));
    EXPECT_TRUE(blue(107, 100));
    EXPECT_TRUE(dark(112, 100));

    picture->Do("WrapH");
    picture->Draw();
    EXPECT_TRUE(blue(93, 100));
    EXPECT_TRUE(red(107, 100));
    picture->Release();
}

// Pictures on a device that pads textures to powers of two.
class CutScenePaddedDrawing : public CutSceneDrawing
{
protected:
    void SetUp() override
    {
        SetPow2Only(true);
        ASSERT_NO_FATAL_FAILURE(CutSceneDrawing::SetUp());
        ASSERT_TRUE(dev->IsPow2Only());
    }
    void TearDown() override
    {
        CutSceneDrawing::TearDown();
        SetPow2Only(false);
    }
};

TEST_F(CutScenePaddedDrawing, APaddedPictureIsDrawnWholeAndTurnsAboutItsRotationCentre)
{
    // 20 x 10, red then blue, in a 32 x 16 texture.
    auto picture = make("<Texture name='p' texture='halves.png'/>");
    picture->Upload();
    ASSERT_NE(nullptr, picture->texture);
    ASSERT_EQ(32, picture->texture->textureWidth());
    picture->x = 100;
    picture->y = 100;
    picture->scale = 2;
    picture->rotX = 5;
    picture->angle = 180;
    picture->Draw();
    // Turned half round about (110, 100): the picture, twice its size, now
    // runs blue then red from 100 to 140.
    EXPECT_TRUE(blue(103, 100));
    EXPECT_TRUE(blue(117, 100));
    EXPECT_TRUE(red(123, 100));
    EXPECT_TRUE(red(137, 100));
    EXPECT_TRUE(red(130, 92));
    EXPECT_TRUE(red(130, 108));
    EXPECT_TRUE(dark(143, 100));
    EXPECT_TRUE(dark(130, 113));
    // The texture's padding, turned to the other side of the centre, stays clear.
    EXPECT_TRUE(dark(90, 100));
    picture->Release();
}

TEST_F(CutSceneDrawing, ADescribedPictureBringsItsWholeGroupAndGivesItBack)
{
    std::string description = "<Resources><Textures group='CutGroup' upload='false'>"
                              "<texture id='CutShown' path='picture.png'/><texture id='CutBeside' path='halves.png'/>"
                              "</Textures></Resources>";
    std::vector<char> text(description.begin(), description.end());
    text.push_back('\0');
    Core::ResourceManagerImpl::Instance().LoadDescriptionText(text.data());
    Render::Texture* beside = Core::ResourceManagerImpl::Instance().GetTexture("CutBeside");
    ASSERT_NE(nullptr, beside);

    auto picture = make("<Texture name='p' texture='#CutShown'/>");
    ASSERT_NE(nullptr, picture->texture);
    EXPECT_EQ(0u, picture->texture->handle);
    EXPECT_EQ(0u, beside->handle);
    picture->Upload();
    EXPECT_NE(0u, picture->texture->handle);
    EXPECT_NE(0u, beside->handle);
    picture->Release();
    EXPECT_EQ(0u, picture->texture->handle);
    EXPECT_EQ(0u, beside->handle);
}

TEST_F(CutSceneDrawing, AnAtlasPieceShowsOnlyItsOwnPart)
{
    auto atlas = make("<Texture name='a' texture='halves.png'/>");
    atlas->Upload();
    ASSERT_NE(nullptr, atlas->texture);
    // The blue right half of the picture, as a described texture of a sheet gives it.
    Render::PartialTexture piece(atlas->texture, 10, 0, 10, 10, 0, 0, 10, 10, 0, 0);
    auto picture = make("<Texture name='p' texture='halves.png'/>");
    picture->texture = &piece;
    picture->x = 100;
    picture->y = 100;
    picture->Draw();
    EXPECT_TRUE(blue(96, 100));
    EXPECT_TRUE(blue(104, 100));
    EXPECT_TRUE(dark(93, 100));
    EXPECT_TRUE(dark(107, 100));
    atlas->Release();
}

TEST_F(CutSceneDrawing, ASymbolShowsItsCellCountedFromTheAtlasTop)
{
    // Each cell of the atlas in a colour of its own: red by column, green by
    // row, rows counted from the top of the picture.
    std::unique_ptr<Render::Texture> atlas = picture("symbols.png", 1024, 512, [](int x, int y) {
        const int column = x / 52, row = (511 - y) / 52;
        return 0xFF000000u | uint32_t(column * 12) << 16 | uint32_t(row * 25) << 8 | 0x80u;
    });

    TiXmlDocument document;
    document.Parse("<Symbol name='s' startFrame='30'/>");
    LoSymbol symbol(document.RootElement());
    symbol.atlas = atlas.get();
    symbol.x = 200;
    symbol.y = 200;
    symbol.scale = 2;
    const struct {
        float time;
        int column, row;
    } cases[] = {{0.0f, 11, 1}, {0.3f, 0, 2}};
    for (const auto& c : cases) {
        clear();
        symbol.time = c.time;
        symbol.Draw();
        EXPECT_TRUE(near(pixel(200, 200), Rgb{c.column * 12, c.row * 25, 0x80}, 4)) << c.time;
        // 52 pixels a side, scaled by 2.
        EXPECT_TRUE(near(pixel(245, 155), Rgb{c.column * 12, c.row * 25, 0x80}, 4)) << c.time;
        EXPECT_TRUE(dark(258, 200)) << c.time;
        EXPECT_TRUE(dark(200, 142)) << c.time;
    }
    atlas->Release();
}

TEST_F(CutSceneDrawing, AnAnimationShowsItsCurrentFrameAtItsScale)
{
    // Two 10 x 10 frames on one sheet, red then blue, two a second.
    std::string description = "<Resources><Animations group='CutFrames'>"
                              "<animation id='CutHalves' texture='halves.png'>"
                              "<frames width='10' height='10' count='2'/><playback loop='true' fps='2'/>"
                              "</animation></Animations></Resources>";
    std::vector<char> text(description.begin(), description.end());
    text.push_back('\0');
    Core::ResourceManagerImpl::Instance().LoadDescriptionText(text.data());

    TiXmlDocument document;
    document.Parse("<Animation name='a' animation='CutHalves'/>");
    LoAnimation animation(document.RootElement());
    ASSERT_NE(nullptr, animation.animation);
    animation.Upload();
    animation.x = 100;
    animation.y = 100;
    animation.scale = 2;
    animation.Draw();
    // 20 x 20 about (100, 100); the frames meet where the sheet's halves do,
    // so the edge nearest the other frame is left out.
    EXPECT_TRUE(red(91, 91));
    EXPECT_TRUE(red(107, 108));
    EXPECT_TRUE(dark(112, 100));
    EXPECT_TRUE(dark(100, 88));
    EXPECT_TRUE(dark(100, 112));

    // The first update starts the animation's clock; half a second later the
    // second frame is on.
    animation.Update(0.1f);
    animation.Update(0.5f);
    clear();
    animation.Draw();
    EXPECT_TRUE(blue(92, 91));
    EXPECT_TRUE(blue(108, 108));
    EXPECT_TRUE(dark(88, 100));
    animation.Release();
}

TEST_F(CutSceneDrawing, AdditiveBlendingLastsForItsOwnDrawOnly)
{
    auto rect = make("<Texture name='r' width='20' height='20'/>");
    rect->color = Color(0, 0, 255, 255);
    rect->Do("Additive");
    auto under = make("<Texture name='u' width='20' height='20'/>");
    under->color = Color(255, 0, 0, 255);
    under->Draw();
    rect->Draw();
    // Added onto the red: both channels lit.
    EXPECT_GT(pixel(10, 10).r, 200);
    EXPECT_GT(pixel(10, 10).b, 200);
    EXPECT_EQ(0, dev->GetBlendMode());

    rect->Do("Alpha");
    rect->Draw();
    EXPECT_TRUE(blue(10, 10));
}

TEST_F(CutSceneDrawing, TheWidgetDrawsItsLayersInsideItsWindowOnly)
{
    LayeredAnimation::scene().framePicture = nullptr;
    LayeredAnimation::SetIdTextScene(0, 0, 0);
    LayeredAnimation widget("Mult", nullptr);
    widget.Draw(); // not loaded: nothing
    EXPECT_TRUE(dark(400, 500));

    widget.loaded = true;
    auto layer = std::make_unique<AnimLayer>("Back");
    // Larger than the window: the window cuts it off.
    auto rect = make("<Texture name='r' width='2000' height='2000'/>");
    rect->color = Color(255, 0, 0, 255);
    layer->addObject(rect.release());
    widget.layerSet.layers.push_back(std::move(layer));
    widget.Draw();
    // 500 x 340 at (150, 28) from the top left of the screen.
    const int top = 768 - 28, bottom = 768 - 28 - 340;
    EXPECT_TRUE(red(152, top - 2));
    EXPECT_TRUE(red(647, bottom + 2));
    EXPECT_TRUE(dark(147, top - 2));
    EXPECT_TRUE(dark(653, bottom + 2));
    EXPECT_TRUE(dark(400, top + 3));
    EXPECT_TRUE(dark(400, bottom - 3));
}

TEST_F(CutSceneDrawing, TheFramePictureLiesOverTheWindowFromTheScreensCorner)
{
    // Opaque green over the screen's left 200 columns, clear elsewhere.
    auto frame = picture("frame.png", 1024, 768, [](int x, int) { return x < 200 ? 0xFF00FF00u : 0x00000000u; });
    LayeredAnimation::scene().framePicture = frame.get();
    LayeredAnimation::SetIdTextScene(0, 0, 0);
    LayeredAnimation widget("Mult", nullptr);
    widget.loaded = true;
    auto layer = std::make_unique<AnimLayer>("Back");
    // From the layer's origin, the window's lower-left corner, 100 x 40.
    auto rect = make("<Texture name='r' width='100' height='40'/>");
    rect->color = Color(255, 0, 0, 255);
    layer->addObject(rect.release());
    widget.layerSet.layers.push_back(std::move(layer));
    widget.Draw();
    LayeredAnimation::scene().framePicture = nullptr;

    const int bottom = 768 - 28 - 340;
    EXPECT_TRUE(green(100, 100));
    // The frame covers the layers where they meet.
    EXPECT_TRUE(green(190, bottom + 20));
    EXPECT_TRUE(red(205, bottom + 20));
    EXPECT_TRUE(red(245, bottom + 37));
    EXPECT_TRUE(dark(255, bottom + 20));
    EXPECT_TRUE(dark(205, bottom + 43));
    frame->Release();
}

TEST_F(CutSceneDrawing, TheScenesCaptionIsDrawnAtItsPlaceInItsAlpha)
{
    // A font whose one glyph "A" is a solid 8 x 16 block, and captions one,
    // two and three blocks wide.
    WritePicture(*dev, folder().file("block.png"), 8, 16, [](int, int) { return 0xFFFFFFFFu; });
    WriteAll(folder().file("block.fnt"), "info face=\"block\"\n"
                                         "common lineHeight=16 base=16 scaleW=8 scaleH=16 pages=1 packed=0\n"
                                         "page id=0 file=\"block.png\"\n"
                                         "chars count=1\n"
                                         "char id=65 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=8 "
                                         "page=0 chnl=0\n");
    Render::FontLoadRecord record;
    record.name = "block";
    Render::Font::LoadFnt(record, folder().file("block"), true, 0);
    Render::RegisterFont(record);
    auto row = [](const char* id, const char* text) {
        return std::string("<Row><Cell><Data>") + id + "</Data></Cell><Cell><Data>font=block</Data></Cell><Cell><Data>" +
               text + "</Data></Cell></Row>";
    };
    WriteAll(folder().file("captions.xml"),
             "<Workbook><Worksheet><Table><Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell>"
             "<Cell><Data>English</Data></Cell></Row>" +
                 row("Scene_9", "A") + row("Scene_8", "AA") + row("Scene_3a", "AAA") +
                 "</Table></Worksheet></Workbook>");
    ASSERT_TRUE(Core::ResourceManagerImpl::Instance().LoadTextTableXml(folder().file("captions.xml"), false));

    LayeredAnimation::scene().framePicture = nullptr;
    LayeredAnimation widget("Mult", nullptr);
    widget.loaded = true;
    LayeredAnimation::SetAlpha(128);
    // Scenes 8 and 9 show each other's captions.
    const struct {
        int scene;
        int blocks;
    } cases[] = {{8, 1}, {9, 2}, {30, 3}, {11, 0}};
    for (const auto& c : cases) {
        clear();
        LayeredAnimation::SetIdTextScene(c.scene, 100, 600);
        widget.Draw();
        // The lit columns of one row through the caption, and the lit rows of
        // the column at its place.
        int first = -1, last = -1, bottom = -1, top = -1;
        for (int x = 40; x <= 160; ++x)
            if (pixel(x, 592).r > 60) {
                first = first < 0 ? x : first;
                last = x;
            }
        for (int y = 560; y <= 640; ++y)
            if (pixel(100, y).r > 60) {
                bottom = bottom < 0 ? y : bottom;
                top = y;
            }
        if (c.blocks == 0) {
            EXPECT_EQ(-1, first) << c.scene;
            EXPECT_EQ(-1, bottom) << c.scene;
            continue;
        }
        EXPECT_EQ(8 * c.blocks, last - first + 1) << c.scene;
        EXPECT_LE(first, 100) << c.scene;
        EXPECT_GE(last, 100) << c.scene;
        EXPECT_EQ(16, top - bottom + 1) << c.scene;
        // Half the alpha: white at half strength over black.
        EXPECT_TRUE(near(pixel(100, 592), Rgb{128, 128, 128}, 6)) << c.scene;
    }
    LayeredAnimation::SetAlpha(255);
    LayeredAnimation::SetIdTextScene(0, 0, 0);
}

} // namespace
