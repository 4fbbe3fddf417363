// The level widget as the program reaches it: made by its type word from a
// layer file and addressed as the widget "ISpyField" of the layer
// "ISpyField", and the demo's own level list and settings read the same way.
#include <filesystem>

#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "App/GameTypeCreators.h"
#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "ISpy/ISpyWidget.h"
#include "ISpyTestSupport.h"

namespace {

// The layer "ISpyField" read from a layer file with the game's type word.
class LevelLayer : public ISpyTest
{
protected:
    void SetUp() override
    {
        WidgetFactory::clear();
        WidgetFactory::Register("ISpyWidget", &CreateGameWidget<ISpyWidget>);
        write("ISpyField.xml", "<Layers><Layer name=\"ISpyField\"><Controls><ISpyWidget name=\"ISpyField\"/>"
                               "</Controls></Layer></Layers>");
        Core::guiManager.LoadLayers("ISpyField.xml");
        WidgetFactory::clear();
    }
    void TearDown() override { Core::guiManager.clear(); }

    bool send(const char* name) { return SendToLayerWidget("ISpyField", "ISpyField", Message(name)); }
};

TEST_F(LevelLayer, TheLayersWidgetReadsItsFilesAndStoresTheNextLevelName)
{
    write("Levels.xml", LevelsXml(Level("Barn_1") + Level("Pond_1"),
                                  "<Level id=\"Barn\" first=\"Barn_1\"/><Level id=\"Pond\" first=\"Pond_1\"/>",
                                  "<I1><Level level=\"0\" id=\"Barn\"/><Level level=\"1\" id=\"Pond\"/></I1>"
                                  "<I2/><I3/><I4/><I5/>"));
    write("ISpySettings.xml", SettingsXml("6"));
    auto* widget = dynamic_cast<ISpyWidget*>(FindLayerWidget("ISpyField", "ISpyField"));
    ASSERT_NE(widget, nullptr) << "the type word makes the level widget";
    EXPECT_EQ(CurrentISpyWidget, widget);

    ASSERT_TRUE(send("FirstStartLayer"));
    EXPECT_EQ(widget->levels.size(), 2u);
    EXPECT_EQ(ISpyDefaultCount, 6);
    gameInfo->setLocalInt("LevelNumber", 1);
    ASSERT_TRUE(send("SetNextLevelName"));
    EXPECT_EQ(gameInfo->getLocalString("LevelName", ""), "Pond");
    EXPECT_EQ(widget->ChooseLevelVariant(), "Pond_1");
    EXPECT_EQ(otherErrors(), 0) << logged();
    EXPECT_EQ(assertions(), 0);
}

// The demo's data folder: its level list, settings, dialogs, tutorial and
// texts.
class DemoLevels : public ::testing::Test
{
protected:
    DemoLevels() : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        auto& resources = Core::ResourceManagerImpl::Instance();
        EXPECT_TRUE(resources.LoadTextTableXml("text/ISpy.xml", false));
        // The level's tutorial with its faces, the desk's and the interface's
        // pictures, as the start loads them before the layers.
        for (const char* description : {"Fonts.xml", "DialogResources.xml", "TutorialResources.xml",
                                        "PortraitResources.xml", "ISpyResources.xml", "ISpyInterfaceResources.xml",
                                        "ISpyHintResources.xml"})
            resources.LoadDescription(description);
        EXPECT_TRUE(resources.LoadTextTableXml("text/Tutorial.xml", false));
    }
    ~DemoLevels() override
    {
        Core::ResourceManagerImpl::Instance().ClearTexts();
        std::filesystem::current_path(saved_);
    }

    ScopedGameInfo state;
    GlobalLogCapture log;

private:
    std::filesystem::path saved_;
};

TEST_F(DemoLevels, TheFirstShowingReadsEverythingAndEveryNameOfTheListHasALevel)
{
    ISpyWidget widget("ISpyField");
    widget.AcceptMessage(Message("FirstStartLayer"));
    widget.AcceptMessage(Message("SetNextLevelName"));
    EXPECT_FALSE(gameInfo->getLocalString("LevelName", "").empty());
    EXPECT_FALSE(widget.ChooseLevelVariant().empty());
    EXPECT_EQ(widget.iterSets.size(), 5u);
    // Every name the iterations offer stands for levels of the list.
    for (const IterLevelSet& set : widget.iterSets)
        for (const auto& entry : set) {
            SCOPED_TRACE(entry.second);
            auto variant = widget.variants.find(entry.second);
            ASSERT_NE(variant, widget.variants.end());
            for (const std::string* id : {&variant->second.first, &variant->second.second, &variant->second.third,
                                          &variant->second.collector})
                EXPECT_TRUE(id->empty() || widget.levels.count(*id) == 1) << *id;
        }
    // The texts name the demo's fonts, which this test does not load.
    const std::string logged = log.logged();
    EXPECT_EQ(GlobalLogCapture::count(logged, "ERROR"), GlobalLogCapture::count(logged, "is not loaded.")) << logged;
    EXPECT_EQ(logged.find("not found"), std::string::npos) << logged;
    EXPECT_EQ(gameInfo->getLocalInt("NumOfAssert", 0), 0);
}

} // namespace
