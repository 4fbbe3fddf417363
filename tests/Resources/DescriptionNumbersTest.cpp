// Description files as data authors write them: numbers with blanks, signs,
// leading zeros and trailing text, and descriptions a data set lacks.
#include "ResourcesTestSupport.h"

#include "Core/SampleDescription.h"
#include "Render/Font.h"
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

// A font's spacing keys go through the same scanning: " 2" is a track of 2
// and "07" a space of 7, not the garbage a plain decimal reading made of them.
TEST_F(DescriptionNumbersTest, FontTrackAndSpaceSizeAreScannedLikeIntegers)
{
    // height 24: a space is 6 wide unless the description says otherwise;
    // the glyph "a" advances 4.
    WriteFile("font/plain.txt", "ascent = 1\ndescent = 0\nheight = 24\nxOffset = 0\nyOffset = 0\nnumChars = 1\n"
                                "char = 97; A = 0; B = 4; C = 0; x = 0; y = 0; \n");
    struct Case
    {
        const char* name;
        const char* keys;
        int track;
        int space;
    } cases[] = {
        {"TrackBlank", R"(track=" 2")", 2, 6},   {"TrackPlain", R"(track="2")", 2, 6},
        {"TrackMinus", R"(track="-3")", -3, 6},  {"TrackWord", R"(track="x")", 0, 6},
        {"SpaceZero7", R"(spaceSize="07")", 0, 7}, {"SpaceBlank7", R"(spaceSize=" 7")", 0, 7},
        {"SpaceNone", R"(spaceSize="0")", 0, 6},
    };
    std::string fonts;
    for (const Case& c : cases)
        fonts += std::string("<font name=\"") + c.name + "\" path=\"font/plain\" upload=\"false\" " + c.keys + "/>";
    describe("<Resources><Fonts>" + fonts + "</Fonts></Resources>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Render::Font* font = Render::GetFont(c.name);
        ASSERT_NE(nullptr, font);
        // "a a": two glyphs and a space, each followed by the track.
        EXPECT_FLOAT_EQ(Render::MeasureString("a a", font), float(2 * (4 + c.track) + c.space + c.track));
    }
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
