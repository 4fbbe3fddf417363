// The game's counting resource factory on the headless device: a group
// upload counts every texture and streaming animation it puts on the device
// and still puts them there; the count and the engine's loaded count lose
// nothing when two threads raise them at once; the game's application
// installs the factory.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "Animation/AnimationFixtures.h"
#include "App/MyApplication.h"
#include "App/VevezResourceFactory.h"
#include "Core/ResourceManagerImpl.h"
#include "GameFixture.h"
#include "Platform/ScratchFolder.h"
#include "Render/AnimationDataProvider.h"
#include "Render/StreamingAnimation.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

using testsupport::ScratchFolder;
using testsupport::WorkingFolder;

// The shared device, a working folder of the test's own with a description
// in it, and a resource registry whose uploads go through the game's factory.
class CountingFactory : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_FALSE(folder.path().empty());
        current = std::make_unique<WorkingFolder>(folder.path());
        auto own = std::make_unique<VevezResourceFactory>();
        factory = own.get();
        InstallResourceFactory(std::move(own));
        manager = std::make_unique<Core::ResourceManagerImpl>();
    }
    void TearDown() override
    {
        manager.reset();
        InstallResourceFactory(nullptr);
        current.reset();
        DeviceTest::TearDown();
    }

    void describe(const std::string& xml)
    {
        folder.write("res.xml", xml);
        manager->LoadDescription("res.xml");
    }
    void writePng(const std::string& name) const
    {
        fixtures::WriteFile(folder / name, fixtures::MakePng(4, 4, 200, 255));
    }

    ScratchFolder folder;
    std::unique_ptr<WorkingFolder> current;
    VevezResourceFactory* factory = nullptr;
    std::unique_ptr<Core::ResourceManagerImpl> manager;
};

TEST_F(CountingFactory, AGroupUploadCountsEachTextureAndStreamingAnimationItPutsOnTheDevice)
{
    for (const char* name : {"a.png", "b.png", "c.png", "other.png"})
        writePng(name);
    fixtures::WriteAnimFolder(folder / "walk", 3);
    describe(R"(<Resources>
  <Textures group="Farm" upload="false">
    <texture id="a" path="a.png"/><texture id="b" path="b.png"/><texture id="c" path="c.png"/>
  </Textures>
  <Textures group="Barn" upload="false"><texture id="other" path="other.png"/></Textures>
  <StreamingAnimations group="Farm"><animation id="walk" path="walk"/></StreamingAnimations>
</Resources>)");
    ASSERT_EQ(factory->GetCount(), 0) << "nothing is uploaded before the group is";

    manager->UploadGroup("Farm");
    EXPECT_EQ(factory->GetCount(), 4);
    // Counting changes nothing of what the engine's factory does.
    for (const char* id : {"a", "b", "c"}) {
        SCOPED_TRACE(id);
        Core::ResourceEntry<Render::Texture>* entry = manager->textureMap().Find(id);
        ASSERT_TRUE(entry && entry->resource);
        EXPECT_NE(entry->resource->handle, 0u);
    }
    EXPECT_EQ(manager->textureMap().Find("other")->resource->handle, 0u);
    Render::StreamingAnimation* walk = manager->streamingAnimationMap().Find("walk")->resource;
    ASSERT_NE(walk, nullptr);
    auto* frames = dynamic_cast<Render::AnimDataProvider*>(walk->provider.get());
    ASSERT_NE(frames, nullptr);
    EXPECT_TRUE(frames->loaded);

    factory->ResetCount();
    EXPECT_EQ(factory->GetCount(), 0);
    manager->UploadGroup("Barn");
    EXPECT_EQ(factory->GetCount(), 1);
}

TEST(LoadCounts, TwoThreadsRaisingTheCountsAtOnceLoseNone)
{
    const int perThread = 20000;
    VevezResourceFactory factory;
    Core::Application app(nullptr, 0, false, nullptr);
    auto raise = [&] {
        for (int i = 0; i < perThread; ++i) {
            factory.UploadAnimation(nullptr);
            factory.UploadStreamingAnimation(nullptr);
            app.OnLoadProgress();
        }
    };
    std::thread first(raise), second(raise);
    first.join();
    second.join();
    EXPECT_EQ(factory.GetCount(), 4 * perThread);
    EXPECT_EQ(app.getLoadedCount(), 2 * perThread);
}

TEST_F(CountingFactory, TheGameApplicationPutsAFreshCountingFactoryInTheEnginesPlace)
{
    factory->UploadAnimation(nullptr);
    UserFolder user;
    ScopedGameInfo state;
    MyApplication app(nullptr, 1, false);
    app.saveFileInfo = false;
    VevezResourceFactory* installed = VevezResourceFactory::Installed();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->GetCount(), 0);
    factory = nullptr; // replaced, and deleted with it

    InstallResourceFactory(nullptr);
    EXPECT_EQ(VevezResourceFactory::Installed(), nullptr);
}

} // namespace
