// The demo's cut-scene, loaded from the data folder as the play command runs
// it: every object its description names is made and finds its resource,
// and its script walks through the three scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CutSceneTestSupport.h"

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "Core/ResourceManagerImpl.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/LayeredAnimation.h"
#include "SceneGraph/LayeredAnimationPlayer.h"
#include "SceneGraph/LoAnimation.h"
#include "SceneGraph/LoEffect.h"
#include "SceneGraph/LoTexture.h"

namespace fs = std::filesystem;

namespace {

// Runs from the source tree's data folder, with the demo's resources and effects loaded before
// each test.
class DemoCutSceneTest : public CutSceneScriptTest
{
protected:
    void SetUp() override
    {
        CutSceneScriptTest::SetUp();
        // The working folder belongs to the whole process, so it is saved here and put back in
        // TearDown. Otherwise later tests would resolve their relative paths inside data.
        saved = fs::current_path();
        fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
        // Both descriptions are given by relative path, so the folder change has to come first.
        Core::ResourceManagerImpl::Instance().LoadDescription("Resources.xml");
        EffectLibrary::Instance().LoadEffects("effects/Demo.xml", "Common");
    }
    void TearDown() override
    {
        CutSceneScriptTest::TearDown();
        fs::current_path(saved);
    }

    fs::path saved;
};

TEST_F(DemoCutSceneTest, EveryObjectFindsItsResourceAndTheScenesFollowEachOther)
{
    LayeredAnimation widget("FarmMult", nullptr);
    widget.AcceptMessage(Message("Upload"));
    ASSERT_EQ("Farm", widget.layerSet.name);
    // These are assertions because the layers are dereferenced below.
    ASSERT_EQ(3u, widget.layerSet.layers.size());
    AnimLayer* sky = widget.layerSet.getLayer("Sky");
    AnimLayer* land = widget.layerSet.getLayer("Land");
    AnimLayer* air = widget.layerSet.getLayer("Air");
    ASSERT_TRUE(sky && land && air);
    EXPECT_EQ(2u, sky->objects.size());
    EXPECT_EQ(3u, land->objects.size());
    EXPECT_EQ(3u, air->objects.size());

    // The casts are unchecked: each name must belong to an object of that kind in the description.
    EXPECT_TRUE(static_cast<LoTexture*>(sky->getObject("Backdrop"))->isDescribed);
    EXPECT_NE(nullptr, static_cast<LoAnimation*>(land->getObject("Mill"))->animation);
    EXPECT_NE(nullptr, static_cast<LoAnimation*>(air->getObject("Bird"))->animation);
    EXPECT_NE(nullptr, static_cast<LoEffect*>(land->getObject("Smoke"))->getEffect());
    EXPECT_NE(nullptr, static_cast<LoEffect*>(air->getObject("Sparkle"))->getEffect());
    // Scene 1 uses its own number, but the mapping is not always direct: scenes 8 and 9 trade
    // captions.
    EXPECT_EQ("Scene_1", LayeredAnimation::captionTextId(1));
    EXPECT_NE(nullptr, LayeredAnimation::scene().framePicture);

    widget.AcceptMessage(Message("Play"));
    // The player is there once Play has been handled, and the updates below go through it.
    ASSERT_NE(nullptr, widget.player);
    // The updates add up to 1, 7, 13 and 19 seconds, which land in scenes 1, 2, 3 and 1 again.
    widget.player->Update(1.0f);
    EXPECT_EQ(1, LayeredAnimation::scene().sceneNumber);
    widget.player->Update(6.0f);
    EXPECT_EQ(2, LayeredAnimation::scene().sceneNumber);
    // Bird and Star swap visibility between scenes 2 and 3, which shows that the scene change
    // reaches the objects as well as the scene number.
    EXPECT_TRUE(air->getObject("Bird")->isVisible);
    EXPECT_FALSE(air->getObject("Star")->isVisible);
    widget.player->Update(6.0f);
    EXPECT_EQ(3, LayeredAnimation::scene().sceneNumber);
    EXPECT_FALSE(air->getObject("Bird")->isVisible);
    EXPECT_TRUE(air->getObject("Star")->isVisible);
    widget.player->Update(6.0f);
    // After the third scene the sequence starts over instead of stopping.
    EXPECT_EQ(1, LayeredAnimation::scene().sceneNumber);
}

} // namespace
