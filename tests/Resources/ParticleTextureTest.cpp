/*
 * Follows particle textures from request to release. GetParticleTexture files one texture per name
 * and notes the group that asked, the group operations add or remove uses in the entry's
 * activeGroups, and the factory is called only when a texture first goes on the device and when
 * its last use ends. Further tests cover the search through sheets before a file is used, the
 * NoLoadGroup name that skips both search and upload, and the list of groups written to
 * ParticleGroups.xml.
 */
#include "ResourcesTestSupport.h"

#include "Render/TextureSheet.h"

#include <tinyxml.h>

namespace {

using ParticleTextureTest = ResourcesTest;

TEST_F(ParticleTextureTest, ATextureOfTwoGroupsIsUploadedOnceAndReleasedOnce)
{
    // This map is used without the registry, on textures that live on the stack. The factory
    // counts by path, so the two paths must differ to tell the textures apart.
    Core::ParticleTextureMap map;
    Render::Texture texture;
    texture.path = "smoke.png";
    Render::Texture stranger;
    stranger.path = "stranger.png";

    EXPECT_TRUE(map.Add("smoke", &texture, "A"));
    map.UploadGroup("A");
    // The name is asked for again, by a second group, while A holds it.
    EXPECT_FALSE(map.Add("smoke", &stranger, "B"));
    // The refused Add keeps the first texture but still files smoke under B, which is why the
    // upload of B below adds a use.
    EXPECT_EQ(&texture, map.Find("smoke")->texture);
    map.UploadGroup("B");
    map.ReleaseGroup("A");
    // B still uses the texture, so the release of A must not reach the factory.
    EXPECT_TRUE(map.Find("smoke")->uploaded);
    EXPECT_EQ(0, factory->releases["smoke.png"]);
    map.ReleaseGroup("B");

    EXPECT_FALSE(map.Find("smoke")->uploaded);
    EXPECT_EQ(1, factory->uploads["smoke.png"]);
    EXPECT_EQ(1, factory->releases["smoke.png"]);
    EXPECT_EQ(0, factory->uploads["stranger.png"]);
}

TEST_F(ParticleTextureTest, GroupOperationsAddAndRemoveUsesWhateverTheCounts)
{
    Render::Texture* spark = manager->GetParticleTexture("spark.png", "Fire", false);
    auto* entry = manager->particleTextureMap().Find("spark.png");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(spark, entry->texture);
    // Nothing holds Fire yet, so the request files the texture without uploading it.
    EXPECT_FALSE(entry->uploaded);

    manager->AddGroupRef("Fire");
    manager->UploadGroup("Fire");
    // AddGroupRef and UploadGroup each add one use but upload only once. RemoveGroupRef then takes
    // one away and leaves the texture up, and ReleaseGroup takes the last.
    EXPECT_EQ((std::list<std::string>{"Fire", "Fire"}), entry->activeGroups);
    manager->RemoveGroupRef("Fire");
    EXPECT_TRUE(entry->uploaded);
    manager->ReleaseGroup("Fire");
    EXPECT_FALSE(entry->uploaded);
    EXPECT_EQ(1, factory->uploads["spark.png"]);
    EXPECT_EQ(1, factory->releases["spark.png"]);
}

TEST_F(ParticleTextureTest, CommonRequestsUploadAndCountEachUse)
{
    Render::Texture* first = manager->GetParticleTexture("glow.png", "Common", true);
    EXPECT_EQ(first, manager->GetParticleTexture("glow.png", "Common", false));
    auto* entry = manager->particleTextureMap().Find("glow.png");
    // Both requests count as a use of Common, yet the texture goes up once.
    EXPECT_EQ((std::list<std::string>{"Common", "Common"}), entry->activeGroups);
    EXPECT_EQ(1, factory->uploads["glow.png"]);
    EXPECT_EQ("glow.png", first->id);
    EXPECT_EQ("Common", first->group);
}

TEST_F(ParticleTextureTest, SheetsOfTheGroupThenOfCommonComeBeforeFiles)
{
    WriteFile("fire.xml", R"(<Frames><frame path="fx/flame.png" x="0" y="0" width="2" height="2" innerX="0" innerY="0"/></Frames>)");
    WriteFile("common.xml", R"(<Frames><frame path="fx/dust.png" x="2" y="0" width="2" height="2" innerX="0" innerY="0"/></Frames>)");
    describe(R"(<Resources><Sheets>
  <sheet path="fire.png" xml="fire.xml" group="Fire"/>
  <sheet path="common.png" xml="common.xml"/>
</Sheets></Resources>)");

    // The backslash in the request matches the slash in the frames file. Comparing atlases shows
    // that the piece was cut from the sheet of Fire.
    auto* flame = dynamic_cast<Render::PartialTexture*>(manager->GetParticleTexture("fx\\flame.png", "Fire", false));
    ASSERT_NE(nullptr, flame);
    EXPECT_EQ(manager->sheetsOf("Fire")[0]->atlas, flame->atlas());
    // Fire has no such frame, so the search goes on to the sheet without a group, which is filed
    // under Common. The x of 2 identifies the dust frame.
    auto* dust = dynamic_cast<Render::PartialTexture*>(manager->GetParticleTexture("fx/dust.png", "Fire", false));
    ASSERT_NE(nullptr, dust);
    EXPECT_EQ(2, dust->pieceX());

    // A second request hands out the filed piece, not a new one.
    EXPECT_EQ(flame, manager->GetParticleTexture("fx\\flame.png", "Other", false));
}

TEST_F(ParticleTextureTest, NoLoadGroupNeitherSearchesSheetsNorUploads)
{
    WriteFile("common.xml", R"(<Frames><frame path="dust.png" x="0" y="0" width="2" height="2" innerX="0" innerY="0"/></Frames>)");
    describe(R"(<Resources><Sheets><sheet path="common.png" xml="common.xml"/></Sheets></Resources>)");
    // Forgets uploads made while the description was read, so the check below sees only the
    // request.
    factory->uploads.clear();

    Render::Texture* dust = manager->GetParticleTexture("dust.png", "NoLoadGroup", false);
    // The Common sheet does have a frame of this name, so a plain texture proves that the sheets
    // were not searched.
    EXPECT_EQ(nullptr, dynamic_cast<Render::PartialTexture*>(dust));
    EXPECT_EQ("dust.png", dust->path);
    EXPECT_TRUE(factory->uploads.empty());
    EXPECT_TRUE(manager->particleTextureMap().Find("dust.png")->activeGroups.empty());
}

TEST_F(ParticleTextureTest, SingleUploadsAndReleasesOfUnknownNamesAreReported)
{
    manager->UploadParticleTexture("ghost.png");
    manager->ReleaseParticleTexture("ghost.png");
    EXPECT_NE(std::string::npos, logged().find("Try to upload: ghost.png"));
    EXPECT_NE(std::string::npos, logged().find("Try to release: ghost.png"));

    manager->GetParticleTexture("real.png", "Fire", false);
    manager->UploadParticleTexture("real.png");
    // The second upload changes nothing: a single release is enough to take the texture off the
    // device again.
    manager->UploadParticleTexture("real.png");
    manager->ReleaseParticleTexture("real.png");
    EXPECT_EQ(1, factory->uploads["real.png"]);
    EXPECT_EQ(1, factory->releases["real.png"]);
}

TEST_F(ParticleTextureTest, ParticleGroupsFileListsEachTextureUnderEveryGroup)
{
    // The requests are out of order on purpose. In the file Rain comes before Snow although Snow
    // was asked for first, while the textures within Rain keep the order of their requests: a, c,
    // b. The texture b.png appears under both groups.
    manager->GetParticleTexture("b.png", "Snow", false);
    manager->GetParticleTexture("a.png", "Rain", false);
    manager->GetParticleTexture("c.png", "Rain", false);
    manager->GetParticleTexture("b.png", "Rain", false);
    manager->SaveParticleGroups();

    // The relative name works because SetUp made the test's own folder the current one.
    TiXmlDocument doc("ParticleGroups.xml");
    ASSERT_TRUE(doc.LoadFile());
    // The file starts directly with its root element, without an XML declaration.
    EXPECT_EQ(nullptr, doc.FirstChild()->ToDeclaration());
    TiXmlElement* root = doc.RootElement();
    ASSERT_STREQ("Groups", root->Value());
    std::vector<std::string> listed;
    for (TiXmlElement* group = root->FirstChildElement("group"); group; group = group->NextSiblingElement("group"))
        for (TiXmlElement* t = group->FirstChildElement("texture"); t; t = t->NextSiblingElement("texture"))
            listed.push_back(std::string(group->Attribute("name")) + ":" + t->Attribute("path"));
    EXPECT_EQ((std::vector<std::string>{"Rain:a.png", "Rain:c.png", "Rain:b.png", "Snow:b.png"}), listed);
}

} // namespace
