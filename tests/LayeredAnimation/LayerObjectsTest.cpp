// The objects of a cut-scene's layers: which element makes which kind, the
// starting positions, the commands, the resources a layer's visibility
// gives and takes back, the symbol atlas layout and the effect's life.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Support/TinyXmlText.h"

#include "Core/Application.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"
#include "SceneGraph/AnimLayer.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/LoAnimation.h"
#include "SceneGraph/LoEffect.h"
#include "SceneGraph/LoSymbol.h"
#include "SceneGraph/LoTexture.h"
#include "SceneGraph/ParticleEffect.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/ParticleSystemData.h"

namespace {

using Element = TinyXmlText;

class LayerObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override { app.saveFileInfo = false; }

    // Parses the text and owns what the application's factory makes of it; a refused element gives
    // an empty pointer. The parsed element ends with this call, so a made object has to hold its
    // own data.
    std::unique_ptr<LayerObject> make(const std::string& text)
    {
        Element element(text);
        return std::unique_ptr<LayerObject>(app.CreateLayerObject(element.get()));
    }

    Core::Application app{nullptr, 0, false, nullptr};
};

TEST_F(LayerObjectsTest, TheElementsTagChoosesTheKindAndNameIsRequired)
{
    EXPECT_NE(nullptr, dynamic_cast<LoTexture*>(make("<Texture name='t' width='4' height='4'/>").get()));
    EXPECT_NE(nullptr, dynamic_cast<LoEffect*>(make("<Effect name='e'/>").get()));
    EXPECT_NE(nullptr, dynamic_cast<LoAnimation*>(make("<Animation name='a'/>").get()));
    EXPECT_NE(nullptr, dynamic_cast<LoSymbol*>(make("<Symbol name='s' startFrame='7'/>").get()));
    // A known tag without a name and a tag of no known kind both give null, as a null element
    // does, so callers have to check.
    EXPECT_EQ(nullptr, make("<Symbol startFrame='7'/>"));
    EXPECT_EQ(nullptr, make("<Sprite name='s'/>"));
    EXPECT_EQ(nullptr, app.CreateLayerObject(nullptr));

    auto symbol = make("<Symbol name='Sign' startFrame='7'/>");
    EXPECT_EQ("Sign", symbol->name);
    EXPECT_EQ(7, static_cast<LoSymbol*>(symbol.get())->startFrame);
    // The base's defaults.
    EXPECT_FLOAT_EQ(1.0f, symbol->scale);
    EXPECT_FLOAT_EQ(1.0f, symbol->scaleX);
    EXPECT_FLOAT_EQ(1.0f, symbol->scaleY);
    EXPECT_TRUE(symbol->isVisible);
    EXPECT_EQ(255, symbol->color.alpha);
}

TEST_F(LayerObjectsTest, ARectangleSitsOnItsCentreAndKnowsItsCommands)
{
    auto object = make("<Texture name='r' width='100' height='40'/>");
    auto* rect = static_cast<LoTexture*>(object.get());
    EXPECT_FALSE(rect->hasTexture);
    // The position is the object's centre, so a rectangle without a picture starts at half its
    // size: 100 / 2 = 50 and 40 / 2 = 20.
    EXPECT_FLOAT_EQ(50.0f, rect->x);
    EXPECT_FLOAT_EQ(20.0f, rect->y);
    EXPECT_FLOAT_EQ(100.0f, rect->width);
    EXPECT_FLOAT_EQ(40.0f, rect->height);

    rect->Do("WrapH");
    rect->Do("WrapV");
    rect->Do("Additive");
    EXPECT_TRUE(rect->flipH);
    EXPECT_TRUE(rect->flipV);
    EXPECT_TRUE(rect->additive);
    // Alpha is the way back from Additive. The lower-case wraph must leave the flip that is
    // already set as it was.
    rect->Do("Alpha");
    rect->Do("wraph");
    EXPECT_FALSE(rect->additive);
    EXPECT_TRUE(rect->flipH);
}

TEST_F(LayerObjectsTest, APictureFileReturnsToItsCentreWhenItsLayerIsShownAgain)
{
    auto object = make("<Texture name='p' texture='picture.png'/>");
    auto* picture = static_cast<LoTexture*>(object.get());
    EXPECT_TRUE(picture->hasTexture);
    EXPECT_FALSE(picture->isDescribed);
    EXPECT_EQ(nullptr, picture->texture);
    EXPECT_FLOAT_EQ(0.0f, picture->x);

    picture->Upload();
    ASSERT_NE(nullptr, picture->texture);
    EXPECT_TRUE(picture->uploaded);
    EXPECT_FLOAT_EQ(12.0f, picture->x);
    EXPECT_FLOAT_EQ(5.0f, picture->y);

    // Moves the picture as a script would. While uploaded is set, another Upload keeps the 300;
    // Release clears the flag, and the next Upload puts the picture back at 12, 5. Hiding and
    // showing a layer therefore loses such a move.
    picture->x = 300;
    picture->Upload(); // already uploaded: nothing changes
    EXPECT_FLOAT_EQ(300.0f, picture->x);
    picture->Release();
    EXPECT_FALSE(picture->uploaded);
    picture->Upload();
    EXPECT_FLOAT_EQ(12.0f, picture->x);
    EXPECT_FLOAT_EQ(5.0f, picture->y);
}

TEST_F(LayerObjectsTest, ADescribedPictureSitsOnItsCentreAndBringsItsGroup)
{
    std::string description = "<Resources><Textures group='CutPictures' upload='false'>"
                              "<texture id='CutPicture' path='picture.png'/></Textures></Resources>";
    // The loader gets a bare character pointer without a length, so the text has to end in a zero.
    // It must be loaded before make, which looks the id up while building the object.
    std::vector<char> text(description.begin(), description.end());
    text.push_back('\0');
    Core::ResourceManagerImpl::Instance().LoadDescriptionText(text.data());

    auto object = make("<Texture name='p' texture='#CutPicture'/>");
    auto* picture = static_cast<LoTexture*>(object.get());
    // The leading # names an id from the description instead of a file. Its texture is found at
    // once, so the object is centred before any upload.
    EXPECT_TRUE(picture->isDescribed);
    ASSERT_NE(nullptr, picture->texture);
    EXPECT_EQ("CutPictures", picture->texture->group);
    EXPECT_FLOAT_EQ(12.0f, picture->x);
    EXPECT_FLOAT_EQ(5.0f, picture->y);

    picture->x = 99;
    picture->Upload();
    EXPECT_TRUE(picture->uploaded);
    // Only a picture file is moved back by its upload.
    EXPECT_FLOAT_EQ(99.0f, picture->x);
    picture->Release();
    EXPECT_FALSE(picture->uploaded);
}

TEST_F(LayerObjectsTest, SymbolCellsRunThroughFortyFromTheStartCell)
{
    // A row has 19 columns, so cell n is at column n % 19 of row n / 19: 30 gives 11 and 1, 69
    // gives 69 - 57 = 12 and 3.
    const struct {
        int cell;
        int column, row;
    } layout[] = {{0, 0, 0}, {18, 18, 0}, {19, 0, 1}, {30, 11, 1}, {38, 0, 2}, {69, 12, 3}};
    for (const auto& c : layout)
        EXPECT_EQ(IPoint(c.column, c.row), LoSymbol::cellPosition(c.cell)) << c.cell;

    auto object = make("<Symbol name='s' startFrame='30'/>");
    auto* symbol = static_cast<LoSymbol*>(object.get());
    // The times fit 28 cells a second, rounded down, over forty cells from 30 to 69. After 0.3 s
    // that is 8.4, so 30 + 8 = 38; 1.42 s gives 39.76, the last cell; 1.45 s gives 40.6 and wraps
    // to 30; 1.6 s gives 44.8, four cells further.
    const struct {
        float time;
        int cell;
    } run[] = {{0.0f, 30}, {0.3f, 38}, {1.42f, 69}, {1.45f, 30}, {1.6f, 34}};
    for (const auto& c : run) {
        // Update adds to the time, so each case starts again from zero.
        symbol->time = 0.0f;
        symbol->Update(c.time);
        EXPECT_EQ(c.cell, symbol->currentCell()) << c.time;
    }

    // Cell 30: column 11 of row 1, rows counted from the atlas's top.
    const FRect uv = LoSymbol::cellUv(30);
    // Cells are 52 by 52 in an atlas of 1024 by 512, and v grows upwards. Row 1 covers 52 to 104
    // from the top, so its upper edge yEnd is about 0.898 and its lower edge yStart about 0.797.
    EXPECT_FLOAT_EQ(11.0f * 52.0f / 1024.0f, uv.xStart);
    EXPECT_FLOAT_EQ(12.0f * 52.0f / 1024.0f, uv.xEnd);
    EXPECT_FLOAT_EQ(1.0f - 52.0f / 512.0f, uv.yEnd);
    EXPECT_FLOAT_EQ(1.0f - 104.0f / 512.0f, uv.yStart);
}

// Counts what its layer asks of it.
class CountingObject : public LayerObject
{
public:
    void Draw() override { ++draws; }
    void Update(float dt) override { advanced += dt; }
    void Upload() override { ++uploads; }
    void Release() override { ++releases; }
    int draws = 0, uploads = 0, releases = 0;
    float advanced = 0.0f;
};

TEST_F(LayerObjectsTest, HidingALayerReleasesOnceAndShowingUploadsOnce)
{
    AnimLayer layer("L");
    auto* shown = new CountingObject;
    auto* hidden = new CountingObject;
    hidden->isVisible = false;
    layer.addObject(shown);
    layer.addObject(hidden);
    layer.addObject(nullptr);
    EXPECT_EQ(2u, layer.objects.size());

    layer.Draw();
    layer.Draw();
    EXPECT_EQ(1, shown->uploads);
    EXPECT_EQ(1, hidden->uploads); // hidden objects hold their resources too
    EXPECT_EQ(2, shown->draws);
    EXPECT_EQ(0, hidden->draws);

    // Setting the field does nothing by itself: the next Draw notices the change and releases, so
    // a hidden layer still has to be drawn once. The second Draw finds nothing left to release.
    layer.isVisible = false;
    layer.Draw();
    layer.Draw();
    EXPECT_EQ(1, shown->releases);
    EXPECT_EQ(1, hidden->releases);
    EXPECT_EQ(2, shown->draws);

    layer.isVisible = true;
    layer.Draw();
    EXPECT_EQ(2, shown->uploads);
    EXPECT_EQ(1, shown->releases);
    EXPECT_EQ(3, shown->draws);

    layer.isVisible = false;
    // Time is passed on whether or not the layer or the object is visible.
    layer.Update(0.5f);
    EXPECT_FLOAT_EQ(0.5f, shown->advanced);
    EXPECT_FLOAT_EQ(0.5f, hidden->advanced);
}

class LayerEffectTest : public LayerObjectsTest
{
protected:
    // Runs once, before the first fixture and its application exist. The library is shared through
    // its Instance, so the effects stay loaded for all the tests of this suite.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(std::string(ORCHAVEL_SOURCE_DIR) + "/data/effects/Demo.xml",
                                                          "Common"));
    }
};

TEST_F(LayerEffectTest, FinishRemovesTheEffectAndResetBringsItBackInPlace)
{
    auto object = make("<Effect name='e' effect='Sparkle'/>");
    auto* effect = static_cast<LoEffect*>(object.get());
    ASSERT_NE(nullptr, effect->getEffect());
    EXPECT_EQ("Sparkle", effect->effectName);

    effect->Do("Finish");
    EXPECT_EQ(nullptr, effect->getEffect());
    effect->Update(0.1f);
    effect->Draw();

    // The object keeps its effect name and position while the effect is gone. Reset makes the
    // effect anew from the name, places it without waiting for a draw and starts its time at 0.
    effect->x = 40;
    effect->y = 60;
    effect->Do("Reset");
    ASSERT_NE(nullptr, effect->getEffect());
    EXPECT_FLOAT_EQ(40.0f, effect->getEffect()->posX);
    EXPECT_FLOAT_EQ(60.0f, effect->getEffect()->posY);
    EXPECT_FLOAT_EQ(0.0f, effect->getEffect()->time);
}

TEST_F(LayerEffectTest, DrawingPlacesTheEffectAndFadesItsSystemsByTheAlpha)
{
    auto object = make("<Effect name='e' effect='Sparkle'/>");
    auto* effect = static_cast<LoEffect*>(object.get());
    ASSERT_NE(nullptr, effect->getEffect());
    ASSERT_FALSE(effect->getEffect()->systems().empty());
    effect->x = 70;
    effect->y = 30;
    // 51 / 255 = 0.2 is the factor expected in each system; the red of 10 would show as about 0.04
    // if it were passed on.
    effect->color = Color(10, 20, 30, 51);
    effect->Draw();
    EXPECT_FLOAT_EQ(70.0f, effect->getEffect()->posX);
    EXPECT_FLOAT_EQ(30.0f, effect->getEffect()->posY);
    for (const auto& system : effect->getEffect()->systems()) {
        const auto* data = dynamic_cast<const SceneGraph::ParticleSystemData*>(system.get());
        ASSERT_NE(nullptr, data);
        EXPECT_FLOAT_EQ(0.2f, data->alphaMultiplier);
        // Only the alpha of the object's colour reaches the effect.
        EXPECT_FLOAT_EQ(1.0f, data->redMultiplier);
    }
}

TEST_F(LayerEffectTest, AHiddenEffectStandsStillAndGoesOnWhenShown)
{
    auto object = make("<Effect name='e' effect='Sparkle'/>");
    auto* effect = static_cast<LoEffect*>(object.get());
    ASSERT_NE(nullptr, effect->getEffect());
    effect->Update(0.25f);
    effect->isVisible = false;
    // The object itself drops the time of a hidden frame, since its layer goes on updating it:
    // 0.25 + 0.25 = 0.5, with the 1.0 between them lost.
    effect->Update(1.0f);
    EXPECT_FLOAT_EQ(0.25f, effect->getEffect()->time);
    effect->isVisible = true;
    effect->Update(0.25f);
    EXPECT_FLOAT_EQ(0.5f, effect->getEffect()->time);
}

TEST_F(LayerEffectTest, AnUnknownEffectShowsNothingUntilResetFindsIt)
{
    auto object = make("<Effect name='e' effect='NoSuchEffect'/>");
    auto* effect = static_cast<LoEffect*>(object.get());
    EXPECT_EQ(nullptr, effect->getEffect());
    effect->Update(0.1f);
    effect->Draw();
    // Reset looks the name up again and here fails the same way. The unknown command Jump then has
    // to pass with no effect to act on.
    effect->Do("Reset");
    EXPECT_EQ(nullptr, effect->getEffect());
    effect->Do("Jump");
}

} // namespace
