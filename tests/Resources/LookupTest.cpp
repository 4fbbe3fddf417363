/*
 * Checks how the registry turns an id into a texture: a described entry, an alias followed to its
 * target, a frame of a sheet in the Particles group, or a texture made on demand from the id as
 * its path. The fixture reads one description that covers these cases, and the tests then compare
 * the pointers that GetTexture returns, since the same id must lead to the same object. HasTexture
 * is checked alongside, as it has to answer without creating anything. Ids of animations and
 * shaders that are not described give null and a log entry.
 */
#include "ResourcesTestSupport.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/TextureSheet.h"

namespace {

const char* const kFrames = R"(<Frames frameWidth="8" frameHeight="8">
  <frame path="fx/spark.png" x="0" y="0" width="4" height="4" innerX="0" innerY="0"/>
  <frame path="fx/smoke.png" x="4" y="0" width="4" height="4" innerX="1" innerY="1"/>
</Frames>)";

class LookupTest : public ResourcesTest
{
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        WriteFile("particles_frames.xml", kFrames);
        // The frames file must exist before this call, because the sheet entry names it. The alias
        // first points at "#second", so a target may carry the leading hash as well, and loopA and
        // loopB point at each other.
        describe(R"(<Resources>
  <Sheets group="Particles"><sheet path="particles.png" xml="particles_frames.xml"/></Sheets>
  <Textures upload="false">
    <texture id="real" path="real.png"/>
    <texture id="first" aliasOf="#second"/>
    <texture id="second" aliasOf="real"/>
    <texture id="dangling" aliasOf="nowhere.png"/>
    <texture id="loopA" aliasOf="loopB"/>
    <texture id="loopB" aliasOf="loopA"/>
  </Textures>
</Resources>)");
    }
};

TEST_F(LookupTest, ALeadingHashIsDropped)
{
    Render::Texture* real = manager->GetTexture("real");
    EXPECT_EQ(real, manager->GetTexture("#real"));
    EXPECT_EQ(real, manager->textureMap().Find("real")->resource);
    EXPECT_TRUE(manager->HasTexture("#real"));
}

TEST_F(LookupTest, AnAliasOfAnAliasResolvesToTheFinalTexture)
{
    // The chain runs from first over second to real, two steps before a described texture is
    // reached.
    EXPECT_EQ(manager->GetTexture("real"), manager->GetTexture("first"));
}

TEST_F(LookupTest, AnAliasOfAnUndescribedTargetMakesTheTargetOnDemand)
{
    // An alias counts as present even though its target is not described, and asking leaves the
    // on-demand map empty. Only GetTexture below fills it, under the target's path and not under
    // the alias id.
    EXPECT_TRUE(manager->HasTexture("dangling"));
    EXPECT_TRUE(manager->onDemandTextureMap().empty());
    Render::Texture* made = manager->GetTexture("dangling");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("nowhere.png", made->path);
    ASSERT_EQ(1u, manager->onDemandTextureMap().count("nowhere.png"));
    EXPECT_EQ(made, manager->onDemandTextureMap().at("nowhere.png"));
}

// Without a device too: the texture is made and waits, off the device, for
// the first bind to upload it; callers count on an answer.
TEST_F(LookupTest, AnUndescribedIdIsMadeOnceAndKeepsItsFilter)
{
    ASSERT_EQ(Render::device, nullptr);
    EXPECT_FALSE(manager->HasTexture("loose.png"));
    Render::Texture* made = manager->GetTexture("loose.png");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->handle, 0u);
    made->SetFilter(0);
    // A different second argument neither makes a second texture nor resets the filter chosen
    // above.
    EXPECT_EQ(made, manager->GetTexture("loose.png", true));
    EXPECT_EQ(0, made->filterValue());
    EXPECT_EQ(1u, manager->onDemandTextureMap().size());
    EXPECT_TRUE(manager->HasTexture("loose.png"));
}

TEST_F(LookupTest, AParticlesSheetFrameIsFoundBeforeAFile)
{
    EXPECT_TRUE(manager->HasTexture("fx/spark.png"));
    // Neither case nor a missing extension matters: this matches the frame fx/smoke.png.
    EXPECT_TRUE(manager->HasTexture("FX/Smoke"));
    Render::Texture* spark = manager->GetTexture("fx/spark.png");
    auto* piece = dynamic_cast<Render::PartialTexture*>(spark);
    ASSERT_NE(nullptr, piece);
    // The piece is the 4 pixels cut from the atlas, while the full width of 8 comes from
    // frameWidth on the Frames root.
    EXPECT_EQ(4, piece->pieceWidth());
    EXPECT_EQ(8, piece->fullWidth());
    EXPECT_EQ(spark, manager->GetTexture("fx/spark.png"));
}

TEST_F(LookupTest, HasTextureNeverMakesATexture)
{
    // One id for each way of being found or not: unknown, sheet frame, alias without a described
    // target, and described texture.
    for (const char* id : {"unknown.png", "fx/spark.png", "dangling", "real"})
        manager->HasTexture(id);
    EXPECT_TRUE(manager->onDemandTextureMap().empty());
}

TEST_F(LookupTest, AnAliasLoopEndsInATextureInsteadOfRecursing)
{
    Render::Texture* texture = manager->GetTexture("loopA");
    ASSERT_NE(nullptr, texture);
    EXPECT_NE(std::string::npos, logged().find("alias loop"));
}

TEST_F(LookupTest, MissingIdsOfTheOtherKindsAreLoggedAndEmpty)
{
    EXPECT_EQ(nullptr, manager->GetAnimation("walk"));
    EXPECT_EQ(nullptr, manager->GetShader("Skinning"));
    EXPECT_FALSE(manager->HasShader("Skinning"));
    // One error entry each, with the text as its title too.
    EXPECT_EQ(2u, CountOf(logged(), "Resource not found. id=walk"));
    // The failed GetShader accounts for both hits, text and title, so HasShader has logged
    // nothing.
    EXPECT_EQ(2u, CountOf(logged(), "Resource not found. id=Skinning"));
}

} // namespace
