// The path a sheet frame carries: the full path of a described texture, the
// frame's own key when a lookup or a particle system asks for an undescribed name.
#include "ResourcesTestSupport.h"

#include "Render/TextureSheet.h"

#include <tinyxml.h>

namespace {

using SheetFramePathTest = ResourcesTest;

TEST_F(SheetFramePathTest, AFrameAskedForByNameKeepsTheFramesKey)
{
    WriteFile("fire.xml", R"(<Frames><frame path="fx/flame.png" x="0" y="0" width="2" height="2" innerX="0" innerY="0"/></Frames>)");
    WriteFile("particles.xml", R"(<Frames><frame path="fx/spark.png" x="2" y="0" width="2" height="2" innerX="0" innerY="0"/></Frames>)");
    describe(R"(<Resources><Sheets>
  <sheet path="fire.png" xml="fire.xml" group="Fire"/>
  <sheet path="particles.png" xml="particles.xml" group="Particles"/>
</Sheets></Resources>)");

    Render::Texture* flame = manager->GetParticleTexture("fx\\flame.png", "Fire", false);
    ASSERT_NE(nullptr, dynamic_cast<Render::PartialTexture*>(flame));
    EXPECT_EQ("fx/flame", flame->path);

    Render::Texture* spark = manager->GetTexture("fx/spark.png");
    ASSERT_NE(nullptr, dynamic_cast<Render::PartialTexture*>(spark));
    EXPECT_EQ("fx/spark", spark->path);

    manager->SaveParticleGroups();
    TiXmlDocument doc("ParticleGroups.xml");
    ASSERT_TRUE(doc.LoadFile());
    TiXmlElement* texture = doc.RootElement()->FirstChildElement("group")->FirstChildElement("texture");
    ASSERT_NE(nullptr, texture);
    EXPECT_STREQ("fx/flame", texture->Attribute("path"));
}

} // namespace
