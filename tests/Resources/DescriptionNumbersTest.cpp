// Description files as data authors write them: numbers with blanks, signs,
// leading zeros and trailing text, and descriptions a data set lacks.
#include "ResourcesTestSupport.h"

#include "Core/SampleDescription.h"
#include "Render/TextureSheet.h"

#include <rapidxml.hpp>

namespace {

using DescriptionNumbersTest = ResourcesTest;

// Numbers are scanned like "%d": the decimal reader would read "04" and " 3" as 0.
TEST(SampleMixTest, MixIsScannedLikeAnInteger)
{
    struct Case
    {
        const char* mix;
        int expected;
    } cases[] = {
        {"04", 4}, {" 3", 3}, {"+6", 6}, {"5voices", 5}, {"-1", -1}, {"none", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        std::string text = std::string("<sample id=\"s\" mix=\"") + c.mix + "\"/>";
        rapidxml::xml_document<char> doc;
        doc.parse<0>(&text[0]);
        SCOPED_TRACE(c.mix);
        EXPECT_EQ(c.expected, Core::ReadSampleDescription(doc.first_node("sample"), "").mix);
    }
}

TEST_F(DescriptionNumbersTest, AlphaLimitOfASheetFrameIsScannedLikeAnInteger)
{
    WriteFile("menu.xml", R"(<Frames>
  <frame path="menu/play.png" x="0" y="0" width="4" height="4" innerX="0" innerY="0"/>
  <frame path="menu/quit.png" x="4" y="0" width="4" height="4" innerX="0" innerY="0"/>
</Frames>)");
    describe(R"(<Resources>
  <Sheets group="Menu"><sheet path="menu.png" xml="menu.xml"/></Sheets>
  <Textures2D group="Menu" basePath="Menu/">
    <texture2D id="play" path="Play.png" alphaLimit="064"/>
    <texture2D id="quit" path="quit.png" alphaLimit=" 20 "/>
  </Textures2D>
</Resources>)");
    auto* play = dynamic_cast<Render::PartialTexture*>(manager->GetTexture("play"));
    auto* quit = dynamic_cast<Render::PartialTexture*>(manager->GetTexture("quit"));
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(play->hitMaskWanted());
    EXPECT_EQ(64, play->alphaLimit());
    EXPECT_EQ(20, quit->alphaLimit());
}

TEST_F(DescriptionNumbersTest, ADescriptionThatCannotBeReadDoesNothingAndLogsNothing)
{
    std::string before = logged();
    manager->LoadDescription("missing.xml");
    WriteFile("empty.xml", "");
    manager->LoadDescription("empty.xml");
    EXPECT_EQ(before, logged());
    EXPECT_TRUE(manager->textureMap().entries().empty());
}

} // namespace
