// The demo's own description, read from the data folder with the engine's
// factory: every picture it names exists and measures as drawn; and its
// effect file, which the start script loads, plays by name.
#include "ResourcesTestSupport.h"

#include "Render/TextureSheet.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleSystemVer2.h"

namespace {

// Runs each test from inside the demo's data folder, so that relative names such as
// "Resources.xml" and "effects/Demo.xml" resolve there.
class DemoDataTest : public ResourcesTest
{
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        InstallResourceFactory(nullptr);
        fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
        // The library is a single instance shared by the tests of the process; it is emptied here
        // and again in TearDown, so findEffect cannot return an effect that another test loaded.
        EffectLibrary::Instance().clear();
    }

    void TearDown() override
    {
        EffectLibrary::Instance().clear();
        ResourcesTest::TearDown();
    }
};

TEST_F(DemoDataTest, TheDescriptionLoadsByGroupWithoutComplaint)
{
    manager->LoadDescription("Resources.xml");
    manager->UploadGroup("Common");
    // Common is uploaded outright, but Menu is held by one reference, so that the single
    // RemoveGroupRef at the end can take its sheet off the device.
    manager->AddGroupRef("Menu");

    Render::Texture* background = manager->GetTexture("Sky");
    // "Sky" and "Background" must lead to one and the same texture object: pointers are compared
    // here, not sizes or paths.
    EXPECT_EQ(manager->textureMap().Find("Background")->resource, background);
    EXPECT_EQ(64, background->bitmapWidth());
    EXPECT_EQ(48, background->bitmapHeight());
    EXPECT_TRUE(uploaded("Background"));

    // The button is a part of a sheet: the 16 is the width of the part, and its atlas must be the
    // very object the manager returns for the sheet's path. The upload is then checked on the
    // sheet.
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

    // The only reference goes, the count falls from 1 to 0, and the sheet has to leave the device
    // with it.
    manager->RemoveGroupRef("Menu");
    EXPECT_FALSE(uploaded("pics/menu.png"));
}

TEST_F(DemoDataTest, TheEffectFileGivesBothEffectsWithTheirPictures)
{
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects("effects/Demo.xml", "Common"));

    struct Expected {
        const char* effect;
        const char* picturePath;
        int pictureWidth;
    };
    const Expected cases[] = {
        {"Sparkle", "Textures/Particles/spark.png", 16},
        {"Smoke", "Textures/Particles/smoke.png", 32},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.effect);
        // Found by name alone. The ASSERT lines that follow end the test on a null pointer or a
        // wrong number of systems, because the later lines dereference the results.
        ParticleEffect* effect = EffectLibrary::Instance().findEffect(c.effect);
        ASSERT_NE(nullptr, effect);
        ASSERT_EQ(1u, effect->systems().size());
        auto* system = dynamic_cast<SceneGraph::ParticleSystemVer2*>(effect->systems()[0].get());
        ASSERT_NE(nullptr, system);
        EXPECT_EQ(c.picturePath, system->texturePath);
        // A picture that is not there reads as 0 x 0 and the particles draw
        // as nothing the player can see.
        ASSERT_NE(nullptr, system->texture);
        EXPECT_EQ(c.pictureWidth, system->texture->bitmapWidth());
        EXPECT_GT(system->numOfParticles, 10);

        // A played copy has particles out within its first second.
        ParticleEffect copy(*effect);
        // Plays the copy, not the effect the library handed out: 60 steps of 1/60 add up to one
        // second, after which the effect must still be running.
        copy.Reset();
        for (int frame = 0; frame < 60; ++frame)
            copy.Update(1.0f / 60.0f);
        EXPECT_FALSE(copy.isFinished());
        const auto* played = dynamic_cast<const SceneGraph::ParticleSystemVer2*>(copy.systems()[0].get());
        // Counts a particle only when it is alive and its age has reached zero; a live one with a
        // negative age does not count as out.
        int born = 0;
        for (const SceneGraph::ParticleVer2& p : played->particles)
            born += p.alive && p.age >= 0.0f ? 1 : 0;
        EXPECT_GT(born, 0);
    }

    std::string log = logged();
    EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
    EXPECT_EQ(std::string::npos, log.find("not found")) << log;
}

} // namespace
