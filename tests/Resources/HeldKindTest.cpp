// Streaming animations come from their own factory operation; the registry
// never looks inside them, so stand-in addresses serve to watch their upload.
#include "ResourcesTestSupport.h"

namespace {

// Hands out addresses inside its own storage as animations, so the distance from the start of
// storage tells which entry an address stands for. Nothing may dereference these pointers; they
// serve only as identities that the upload and release records turn back into ids.
class StreamingFactory : public CountingFactory
{
public:
    Render::StreamingAnimation* CreateStreamingAnimation(Element* element) override
    {
        names.push_back(element->first_attribute("id")->value());
        // The name is pushed first, so the first animation gets storage + 1 and the sixteen bytes
        // have room for fifteen animations.
        return reinterpret_cast<Render::StreamingAnimation*>(&storage[names.size()]);
    }
    void UploadStreamingAnimation(Render::StreamingAnimation* animation) override
    {
        streamingCalls.push_back("upload " + nameOf(animation));
    }
    void ReleaseStreamingAnimation(Render::StreamingAnimation* animation) override
    {
        streamingCalls.push_back("release " + nameOf(animation));
    }
    std::string nameOf(Render::StreamingAnimation* animation) const
    {
        // Undoes the offset: dog, created first, sits at storage + 1 and reads names[0].
        return names[static_cast<std::size_t>(reinterpret_cast<char*>(animation) - storage) - 1];
    }

    char storage[16] = {};
    std::vector<std::string> names;
    std::vector<std::string> streamingCalls;
};

class HeldKindTest : public ResourcesTest
{
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        auto own = std::make_unique<StreamingFactory>();
        // The raw pointer is taken before the move, because own is empty afterwards.
        streaming = own.get();
        InstallResourceFactory(std::move(own));
    }
    StreamingFactory* streaming = nullptr;
};

TEST_F(HeldKindTest, StreamingAnimationsUploadAtOnceOnlyInCommonOrAHeldGroup)
{
    // Held gets its reference before the description is read, so cat goes up during the read,
    // while cow waits for Barn. The entry for dog names no group and counts as Common.
    manager->AddGroupRef("Held");
    describe(R"(<Resources><StreamingAnimations>
  <animation id="dog" path="anim/dog"/>
  <animation id="cow" group="Barn"/>
  <animation id="cat" group="Held"/>
</StreamingAnimations></Resources>)");
    EXPECT_EQ((std::vector<std::string>{"upload dog", "upload cat"}), streaming->streamingCalls);
    EXPECT_EQ("anim/dog", manager->streamingAnimationMap().Find("dog")->path);

    streaming->streamingCalls.clear();
    manager->AddGroupRef("Barn");
    manager->AddGroupRef("Barn");
    // Two references less one leave a count of 1, with a single upload. ReleaseGroup then takes
    // cow off the device although that count is not zero.
    manager->RemoveGroupRef("Barn");
    EXPECT_EQ((std::vector<std::string>{"upload cow"}), streaming->streamingCalls);
    EXPECT_EQ(1, manager->streamingAnimationMap().Count("Barn"));
    manager->ReleaseGroup("Barn");
    EXPECT_EQ((std::vector<std::string>{"upload cow", "release cow"}), streaming->streamingCalls);
}

TEST_F(HeldKindTest, UploadResourceTakesEveryKindOfTheId)
{
    describe(R"(<Resources>
  <Textures group="G" upload="false"><texture id="both" path="both.png"/></Textures>
  <StreamingAnimations group="G"><animation id="both"/></StreamingAnimations>
</Resources>)");
    // Nothing holds G and the texture says upload="false", so both uploads checked below come from
    // this one call.
    manager->UploadResource("both");
    EXPECT_TRUE(uploaded("both"));
    EXPECT_EQ((std::vector<std::string>{"upload both"}), streaming->streamingCalls);
}

} // namespace
