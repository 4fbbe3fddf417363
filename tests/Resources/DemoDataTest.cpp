// The demo's own description, read from the data folder with the engine's
// factory: every picture it names exists and measures as drawn.
#include "ResourcesTestSupport.h"

#include "Render/TextureSheet.h"

namespace {

class DemoDataTest : public ResourcesTest
{
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        InstallResourceFactory(nullptr);
        fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
    }
};

TEST_F(DemoDataTest, TheDescriptionLoadsByGroupWithoutComplaint)
{
    manager->LoadDescription("Resources.xml");
    manager->UploadGroup("Common");
    manager->AddGroupRef("Menu");

    Render::Texture* background = manager->GetTexture("Sky");
    EXPECT_EQ(manager->textureMap().Find("Background")->resource, background);
    EXPECT_EQ(64, background->bitmapWidth());
    EXPECT_EQ(48, background->bitmapHeight());
    EXPECT_TRUE(uploaded("Background"));

    auto* play = dynamic_cast<Render::PartialTexture*>(manager->GetTexture("ButtonPlay"));
    ASSERT_NE(nullptr, play);
    EXPECT_EQ(16, play->bitmapWidth());
    EXPECT_EQ(manager->GetTexture("pics/menu.png"), play->atlas());
    EXPECT_TRUE(uploaded("pics/menu.png"));

    Render::Texture* spark = manager->GetParticleTexture("pics/spark.png", "Common", false);
    EXPECT_EQ(8, spark->bitmapWidth());

    std::string log = logged();
    EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
    EXPECT_EQ(std::string::npos, log.find("not found")) << log;

    manager->RemoveGroupRef("Menu");
    EXPECT_FALSE(uploaded("pics/menu.png"));
}

} // namespace
