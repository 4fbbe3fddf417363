/*
 * Checks how an XML description turns into the manager's texture entries, aliases and created
 * resources, and into samples of the sound manager. The fixture's tests pass text to describe and
 * then read back the maps, the factory's records or the log. The attributes of a sample are tested
 * without the manager, by handing a parsed node straight to the reader.
 */
#include "ResourcesTestSupport.h"

#include "Core/SampleDescription.h"
#include "MM/Manager.h"

#include <rapidxml.hpp>

namespace {

using DescriptionTest = ResourcesTest;

TEST_F(DescriptionTest, TextureEntriesAreFiledByIdGroupAndJoinedPath)
{
    describe(R"(<Resources>
  <Textures group="Menu" upload="false" basePath="pics">
    <texture id="#logo" path="/logo.png"/>
    <texture id="glued" path="glued.png"/>
    <texture id="mine" path="/mine.png" group="Own" upload="true"/>
  </Textures>
</Resources>)");

    auto& map = manager->textureMap();
    ASSERT_TRUE(map.Contains("logo"));
    EXPECT_FALSE(map.Contains("#logo"));
    // The base and the path are joined as plain text, "pics" + "/logo.png", so the slash comes
    // from the entry itself; the id has lost its leading hash.
    EXPECT_EQ("pics/logo.png", map.Find("logo")->path);
    EXPECT_EQ("Menu", map.Find("logo")->group);
    EXPECT_EQ("logo", map.Find("logo")->resource->id);
    EXPECT_EQ("Menu", map.Find("logo")->resource->group);
    // No separator is put between the base and the path.
    EXPECT_EQ("picsglued.png", map.Find("glued")->path);
    EXPECT_FALSE(map.Find("logo")->uploaded);
    // An entry's own group and upload attributes win over those of its section: "mine" is filed
    // under Own and uploaded while the description is read, although the section says false.
    EXPECT_EQ("Own", map.Find("mine")->group);
    EXPECT_TRUE(map.Find("mine")->uploaded);
    EXPECT_EQ(1, factory->uploads["pics/mine.png"]);
}

TEST_F(DescriptionTest, AnIdAlreadyFiledKeepsItsEntryAndJoinsTheNewGroup)
{
    describe(R"(<Resources><Textures group="A" upload="false"><texture id="t" path="first.png"/></Textures></Resources>)");
    // The second description reuses the id "t" with another path and group. Path and group stay
    // those of the first, but the entry also becomes a member of B, so uploading B uploads
    // first.png and second.png is not touched.
    describe(R"(<Resources><Textures group="B" upload="false"><texture id="t" path="second.png"/></Textures></Resources>)");

    auto* entry = manager->textureMap().Find("t");
    EXPECT_EQ("first.png", entry->path);
    EXPECT_EQ("A", entry->group);
    manager->UploadGroup("B");
    EXPECT_TRUE(entry->uploaded);
    EXPECT_EQ(1, factory->uploads["first.png"]);
    EXPECT_EQ(0, factory->uploads["second.png"]);
}

TEST_F(DescriptionTest, EverySectionOfEveryResourcesElementIsRead)
{
    // The text has two top-level Resources elements, and both must be read. Shaders accepts a
    // child of whatever tag, here even "anything", while Animations takes "animation" and passes
    // over "other"; that leaves three created resources, in document order.
    describe(R"(<Resources>
  <Textures upload="false"><texture id="one" path="one.png"/></Textures>
</Resources>
<Resources>
  <Textures upload="false"><texture id="two" path="two.png"/></Textures>
  <Shaders><Skinning id="s1"/><anything id="s2"/></Shaders>
  <Animations><animation id="walk"/><other id="no"/></Animations>
</Resources>)");

    EXPECT_TRUE(manager->textureMap().Contains("one"));
    EXPECT_TRUE(manager->textureMap().Contains("two"));
    EXPECT_EQ((std::vector<std::string>{"shader:Skinning", "shader:anything", "animation:animation"}),
              factory->created);
}

TEST_F(DescriptionTest, BadDescriptionsAreLoggedAndReadingGoesOn)
{
    // An unknown section is logged and the next one is still read. Of the three textures, one
    // lacks an id and one a path, so the log has two "is skipped" lines and the map a single
    // entry.
    describe(R"(<Resources>
  <Meshes><mesh id="m"/></Meshes>
  <Textures upload="false">
    <texture path="noid.png"/>
    <texture id="nopath"/>
    <texture id="good" path="good.png"/>
  </Textures>
</Resources>)");
    std::string log = logged();
    EXPECT_NE(std::string::npos, log.find("Unknown resource: Meshes"));
    EXPECT_FALSE(manager->textureMap().Contains("nopath"));
    EXPECT_TRUE(manager->textureMap().Contains("good"));
    EXPECT_EQ(1u, manager->textureMap().entries().size());
    EXPECT_EQ(2u, CountOf(log, "is skipped"));

    // The tag is cut off before it closes: the log must name the file, and no entry "x" may come
    // out of it.
    describe("<Resources><Textures><texture id=\"x\"", "broken.xml");
    EXPECT_NE(std::string::npos, logged().find("broken.xml"));
    EXPECT_FALSE(manager->textureMap().Contains("x"));
}

TEST_F(DescriptionTest, AliasesDropTheHashAndTheFirstAliasStays)
{
    // The hash is dropped from both the id and the target, so both elements define the alias
    // "short"; the second is a duplicate, and "long" stays.
    describe(R"(<Resources><Textures upload="false">
  <texture id="#short" aliasOf="#long"/>
  <texture id="short" aliasOf="other"/>
</Textures></Resources>)");
    ASSERT_EQ(1u, manager->aliasMap().size());
    EXPECT_EQ("long", manager->aliasMap().at("short"));
}

// Parses in place: rapidxml writes into the text and its nodes point into it, so the caller must
// keep both the text and the document alive, and the text unchanged, while using the node. The
// result is null when no top-level "sample" exists.
rapidxml::xml_node<char>* firstSample(rapidxml::xml_document<char>& doc, std::string& text)
{
    doc.parse<0>(&text[0]);
    return doc.first_node("sample");
}

TEST(SampleDescriptionTest, AttributesAndDefaults)
{
    // The first row shows the defaults: mode 0, mix 2, volume mode 0, full volume, centred,
    // pausable, and the group passed in. In the last row "Stream" with a capital and the unknown
    // volume mode "x" both fall back to 0, so mode names are case-sensitive.
    struct Case
    {
        const char* xml;
        int mode, mix, volumeMode;
        float volumeFactor, pan;
        bool pausable;
        const char* group;
    } cases[] = {
        {R"(<sample id="a" path="a.ogg"/>)", 0, 2, 0, 1.0f, 0.0f, true, "section"},
        {R"(<sample mode="stream" volumeMode="sound"/>)", 1, 2, 1, 1.0f, 0.0f, true, "section"},
        {R"(<sample mode="cache" volumeMode="music" mix="5"/>)", 2, 5, 2, 1.0f, 0.0f, true, "section"},
        {R"(<sample mode="stream+cache" volumeMode="ambience" group="own"/>)", 3, 2, 3, 1.0f, 0.0f, true, "own"},
        {R"(<sample mode="Stream" volumeMode="x" pausable="false" pan="-0.5" volumeFactor="0.25"/>)", 0, 2, 0,
         0.25f, -0.5f, false, "section"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh copy, because parsing needs a buffer it may write to and the XML
        // here is a literal.
        std::string text = c.xml;
        rapidxml::xml_document<char> doc;
        Core::SampleDescription d = Core::ReadSampleDescription(firstSample(doc, text), "section");
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(c.mode, d.mode);
        EXPECT_EQ(c.mix, d.mix);
        EXPECT_EQ(c.volumeMode, d.volumeMode);
        EXPECT_FLOAT_EQ(c.volumeFactor, d.volumeFactor);
        EXPECT_FLOAT_EQ(c.pan, d.pan);
        EXPECT_EQ(c.pausable, d.pausable);
        EXPECT_EQ(c.group, d.group);
    }
}

TEST_F(DescriptionTest, SoundsAreRegisteredWithTheSoundManager)
{
    MM::Manager& sound = MM::Manager::Instance();
    // The sound manager is shared by the process and may already hold samples, so the test
    // compares the growth of the count and not its total.
    std::size_t before = sound.sampleCount();
    describe(R"(<Resources><Sounds group="Garden">
  <sample id="ResTestBird" path="bird.ogg" mode="stream"/>
  <sample id="ResTestBee" path="bee.ogg"/>
  <other id="ResTestNot"/>
</Sounds></Resources>)");
    // Only "sample" elements are samples.
    EXPECT_EQ(before + 2, sound.sampleCount());
}

} // namespace
