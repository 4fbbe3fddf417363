// Every entry a reader handles is one load-progress step of the application,
// so the loading screen moves while a long description is read.
#include "ResourcesTestSupport.h"

#include "Core/Application.h"

namespace {

class CountingListener : public Core::LoadListener
{
public:
    void OnLoadProgress(int loadedCount) override { last = loadedCount; }
    int last = 0;
};

TEST_F(ResourcesTest, EveryEntryButAnAliasIsOneLoadStep)
{
    CountingListener listener;
    Core::Application app(nullptr, 0, false, &listener);
    app.saveFileInfo = false; // no picture or particle lists left behind
    WriteFile("frames.xml", "<Frames/>");
    describe(R"(<Resources>
  <Fonts><font name="Arial"/><font/></Fonts>
  <Sheets><sheet path="s.png" xml="frames.xml"/><sheet path="broken.png"/></Sheets>
  <Textures upload="false">
    <texture id="a" path="a.png"/>
    <texture id="alias" aliasOf="a"/>
    <texture id="nopath"/>
  </Textures>
  <Animations><animation id="walk"/></Animations>
  <Sounds><sample id="ResStepSound" path="x.ogg" mode="stream" group="G"/></Sounds>
</Resources>)");
    // Two fonts, two sheets, two textures (the alias takes none), one animation, one sample.
    EXPECT_EQ(8, listener.last);
    EXPECT_EQ(8, app.getLoadedCount());
}

} // namespace
