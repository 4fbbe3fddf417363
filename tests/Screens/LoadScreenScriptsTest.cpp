// The load screen as the game's start uses it: its layer read from a layer
// file with a script handler, its bar filling while a preload script reads
// resource descriptions, "Loaded" sent by a start script, and the click that
// follows reaching the handler as "StartCross".
#include "LoadScreenTestSupport.h"

#include "App/GameFixture.h"
#include "Core/LuaHost.h"
#include "Core/WidgetFactory.h"
#include "Screens/LSProgress.h"
#include "Screens/LoadScreenWidget.h"

namespace {

// A description of n pictures that are not uploaded, so only their count
// matters.
std::string Pictures(const std::string& prefix, int n)
{
    std::string text = "<Resources><Textures group=\"" + prefix + "\" upload=\"false\" basePath=\"pics/\">";
    for (int i = 0; i < n; ++i)
        text += "<texture id=\"" + prefix + std::to_string(i) + "\" path=\"p" + std::to_string(i) + ".png\"/>";
    return text + "</Textures></Resources>";
}

class LoadScreenScripts : public LoadScreenTest
{
protected:
    void SetUp() override
    {
        LoadScreenTest::SetUp();
        EnsureGameScripting();
        WidgetFactory::registerType<LoadScreenWidget>("LoadScreenWidget");
    }
    void TearDown() override
    {
        live.reset();
        Core::guiManager.clear();
        for (const char* file : {"LoadScreen.xml", "Preload_Start.lua", "start.lua", "First.xml", "Second.xml"})
            std::filesystem::remove(folder->file(file));
        LoadScreenTest::TearDown();
    }
    std::unique_ptr<LiveLayer> live;
};

TEST_F(LoadScreenScripts, TheBarFillsAsThePreloadReadsAndAClickAfterLoadedReachesTheHandler)
{
    WriteSettings("");
    WriteAll(folder->file("LoadScreen.xml"), "<Layers><Layer name=\"LoadScreen\"><Script>LoadScreenHandler</Script>"
                                             "<Controls><LoadScreenWidget name=\"LoadScreen\"/></Controls>"
                                             "</Layer></Layers>");
    WriteAll(folder->file("First.xml"), Pictures("first", 40));
    WriteAll(folder->file("Second.xml"), Pictures("second", 60));
    WriteAll(folder->file("Preload_Start.lua"), "LoadResource(\"First.xml\")\nLoadResource(\"Second.xml\")\n");
    WriteAll(folder->file("start.lua"),
             "GUI:getLayer(\"LoadScreen\"):getWidget(\"LoadScreen\"):AcceptMessage(Message(\"Loaded\"))\n");
    info().setGlobalInt("amountResources", 200);
    Core::DoString("handled = ''\n"
                   "function LoadScreenHandler(message)\n"
                   "    if not message:is('Layer') then handled = handled .. message:getPublisher() .. ';' end\n"
                   "end\n"
                   "GUI:LoadLayers(\"LoadScreen.xml\")");
    ASSERT_TRUE(Core::guiManager.hasLayer("LoadScreen"));
    live = std::make_unique<LiveLayer>(Core::guiManager.getLayer("LoadScreen"));
    auto* widget = dynamic_cast<LoadScreenWidget*>(live->layer->getWidget("LoadScreen"));
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->progress, nullptr);

    widget->Update(1.0f);
    const float before = widget->progress->value;
    const int counted = widget->progress->counted;
    Core::Include("Preload_Start.lua");
    widget->Update(1.0f);
    // 100 of 200 expected: a fifth of the way to 0.465 in the first second.
    EXPECT_GT(widget->progress->value, before + 0.05f);
    EXPECT_LT(widget->progress->value, 0.465f);
    EXPECT_EQ(widget->progress->counted, counted + 100);

    live->click(500, 400);
    live->screen.processQueuedMessages();
    EXPECT_EQ(LuaGlobal<std::string>("handled"), "") << "no click leads on while loading";

    Core::Include("start.lua");
    for (int i = 0; i < 500 && !widget->IsFinished(); ++i)
        widget->Update(0.01f);
    ASSERT_TRUE(widget->IsFinished());
    EXPECT_NE(logged().find("Count res(loaded and uploaded): " + std::to_string(counted + 100)), std::string::npos);
    live->click(500, 400);
    live->screen.processQueuedMessages();
    EXPECT_EQ(LuaGlobal<std::string>("handled"), "StartCross;");
}

} // namespace
