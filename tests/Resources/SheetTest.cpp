/*
 * Covers texture sheets from the frames file up to the textures cut from them. ReadFrames fills a
 * table of frames that ignores case, GetFrameTexture and GetFrameByIndex make pieces from it, and
 * the registry files each sheet under its group so that texture entries of that group can use its
 * frames. The group also decides whether the atlas is an entry of the texture map, uploaded with
 * its group, or is private to the sheet and goes up at once. One test puts the engine's own
 * factory back to see which kind of texture it makes.
 */
#include "ResourcesTestSupport.h"

#include "Render/TextureSheet.h"

namespace {

using SheetTest = ResourcesTest;

TEST_F(SheetTest, FramesAreNamedWithoutExtensionAndFoundWithoutCase)
{
    // Three cases in one file: the first frame takes its full size of 32 by 16 from the root, the
    // second overrides it with 10 by 12, and the third lacks a height and is dropped. That leaves
    // a count of two.
    WriteFile("frames.xml", R"(<Frames frameWidth="32" frameHeight="16" atlasWidth="64" atlasHeight="64">
  <frame path="Fx\Spark.PNG" x="1" y="2" width="3" height="4" innerX="5" innerY="6"/>
  <frame path="other.png" x="0" y="0" width="8" height="8" innerX="0" innerY="0" frameWidth="10" frameHeight="12"/>
  <frame path="broken.png" x="0" y="0" width="8" innerX="0" innerY="0"/>
</Frames>)");
    Render::TextureSheet sheet("atlas.png", "");
    sheet.ReadFrames("frames.xml");

    EXPECT_EQ(2, sheet.FrameCount());
    EXPECT_EQ(64, sheet.atlasWidth);
    EXPECT_TRUE(sheet.HasFrame("fx/spark"));
    EXPECT_TRUE(sheet.HasFrame("FX\\SPARK"));
    // Extensions are cut when the file is read, not when a frame is asked for here, so callers
    // must strip them first.
    EXPECT_FALSE(sheet.HasFrame("fx/spark.png"));
    EXPECT_FALSE(sheet.HasFrame("broken"));

    const Render::SheetFrame& spark = sheet.frames.at("fx/spark");
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 32, 16}),
              (std::vector<int>{spark.x, spark.y, spark.width, spark.height, spark.innerX, spark.innerY,
                                spark.frameWidth, spark.frameHeight}));
    EXPECT_EQ(10, sheet.frames.at("OTHER").frameWidth);

    // The caller owns this piece, hence the unique_ptr. Its path keeps the spelling of the
    // request, not that of the table.
    std::unique_ptr<Render::PartialTexture> piece(sheet.GetFrameTexture("FX/spark"));
    ASSERT_NE(nullptr, piece);
    EXPECT_EQ("FX/spark", piece->path);
    EXPECT_EQ(nullptr, sheet.GetFrameTexture("none"));
}

TEST_F(SheetTest, UnnamedFramesAreNumberedAndKeptByIndex)
{
    WriteFile("frames.xml", R"(<Frames frameWidth="4" frameHeight="4">
  <frame x="0" y="0" width="4" height="4" innerX="0" innerY="0"/>
  <frame x="4" y="0" width="4" height="4" innerX="0" innerY="0"/>
</Frames>)");
    Render::TextureSheet sheet("atlas.png", "");
    sheet.ReadFrames("frames.xml");
    // Numbering starts at 0, so the name of an unnamed frame equals its index.
    EXPECT_TRUE(sheet.HasFrame("0"));
    EXPECT_TRUE(sheet.HasFrame("1"));

    Render::PartialTexture* second = sheet.GetFrameByIndex(1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(4, second->pieceX());
    // The root gives no atlasWidth, which leaves it at 0.
    EXPECT_EQ(0, second->atlasWidth());
    // The sheet keeps the piece it made for an index and hands out the same one again, so it must
    // not be deleted here, unlike a piece from GetFrameTexture.
    EXPECT_EQ(second, sheet.GetFrameByIndex(1));
    EXPECT_EQ(nullptr, sheet.GetFrameByIndex(2));
}

TEST_F(SheetTest, UnreadableFramesFilesLeaveNoFrames)
{
    // Three failures: a root of another name around a complete frame, a file that breaks off, and
    // missing.xml, which is not written at all.
    WriteFile("wrong.xml", R"(<Sprites><frame x="0" y="0" width="1" height="1" innerX="0" innerY="0"/></Sprites>)");
    WriteFile("bad.xml", R"(<Frames><frame x="0")");
    for (const char* file : {"missing.xml", "wrong.xml", "bad.xml"}) {
        Render::TextureSheet sheet("atlas.png", "");
        sheet.ReadFrames(file);
        EXPECT_EQ(0, sheet.FrameCount()) << file;
        EXPECT_EQ(nullptr, sheet.GetFrameByIndex(0)) << file;
    }
}

TEST_F(SheetTest, AnAlphaPictureBesideGivesACombinedTexture)
{
    // The counting factory makes only plain textures, so it could not show the difference tested
    // here.
    InstallResourceFactory(nullptr); // the engine's own factory
    // The name with "!a" before the extension is what makes tree a combined texture. The contents
    // are no picture and pics/tree.png itself does not exist, so creation must neither decode nor
    // need the main file.
    WriteFile("pics/tree!a.png", "not decoded here");
    WriteFile("pics/bush.png", "not decoded here");
    std::unique_ptr<Render::Texture> tree(TheResourceFactory().CreateTextureFromPath("pics/tree.png"));
    std::unique_ptr<Render::Texture> bush(TheResourceFactory().CreateTextureFromPath("pics/bush.png"));
    EXPECT_NE(nullptr, dynamic_cast<Render::CombinedTexture*>(tree.get()));
    EXPECT_EQ(nullptr, dynamic_cast<Render::CombinedTexture*>(bush.get()));
    EXPECT_EQ("pics/tree.png", tree->path);
    EXPECT_EQ("", tree->id);
}

const char* const kTwoFrames = R"(<Frames>
  <frame path="menu/play.png" x="0" y="0" width="4" height="4" innerX="0" innerY="0"/>
  <frame path="menu/quit.png" x="4" y="0" width="4" height="4" innerX="0" innerY="0"/>
</Frames>)";

TEST_F(SheetTest, ASheetOfANamedGroupFilesItsAtlasWithTheGroup)
{
    WriteFile("menu.xml", kTwoFrames);
    // With upload="false" the atlas is filed under Menu but stays off the device until the group
    // gets its first reference below.
    describe(R"(<Resources><Sheets group="Menu"><sheet path="menu.png" xml="menu.xml" upload="false"/></Sheets></Resources>)");
    ASSERT_TRUE(manager->textureMap().Contains("menu.png"));
    EXPECT_EQ("Menu", manager->textureMap().Find("menu.png")->group);
    EXPECT_FALSE(uploaded("menu.png"));
    ASSERT_EQ(1u, manager->sheetsOf("Menu").size());
    // The sheet and the texture map share one atlas object, so uploading the map's entry also
    // serves the sheet.
    EXPECT_EQ(manager->GetTexture("menu.png"), manager->sheetsOf("Menu")[0]->atlas);

    manager->AddGroupRef("Menu");
    EXPECT_TRUE(uploaded("menu.png"));
    EXPECT_EQ(1, factory->uploads["menu.png"]);
}

TEST_F(SheetTest, PrivateAtlasesGoOnTheDeviceAtOnce)
{
    WriteFile("menu.xml", kTwoFrames);
    // An empty group and a left-out group, which means Common, both give a private atlas: a.png
    // goes up despite upload="false", and neither path enters the texture map. The last entry has
    // no path and adds no sheet, so each group still has one.
    describe(R"(<Resources><Sheets>
  <sheet path="a.png" xml="menu.xml" upload="false" group=""/>
  <sheet path="b.png" xml="menu.xml"/>
  <sheet xml="menu.xml"/>
</Sheets></Resources>)");
    EXPECT_EQ(1, factory->uploads["a.png"]);
    EXPECT_EQ(1, factory->uploads["b.png"]);
    EXPECT_FALSE(manager->textureMap().Contains("a.png"));
    EXPECT_FALSE(manager->textureMap().Contains("b.png"));
    EXPECT_EQ(1u, manager->sheetsOf("").size());
    EXPECT_EQ(1u, manager->sheetsOf("Common").size());
}

TEST_F(SheetTest, TextureEntriesOfTheSheetsGroupUseItsFrames)
{
    WriteFile("menu.xml", kTwoFrames);
    // The base path is put in front first: "Menu/" and "Play.png" give "Menu/Play.png", which
    // matches the frame menu/play.png without regard to case or extension. No frame fits
    // Menu/file.png, so that entry becomes an ordinary texture.
    describe(R"(<Resources>
  <Sheets group="Menu"><sheet path="menu.png" xml="menu.xml"/></Sheets>
  <Textures2D group="Menu" basePath="Menu/">
    <texture2D id="play" path="Play.png"/>
    <texture2D id="quit" path="quit.png" alphaLimit="128"/>
    <texture2D id="file" path="file.png"/>
  </Textures2D>
</Resources>)");
    auto* play = dynamic_cast<Render::PartialTexture*>(manager->GetTexture("play"));
    auto* quit = dynamic_cast<Render::PartialTexture*>(manager->GetTexture("quit"));
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, quit);
    EXPECT_EQ("Menu/Play.png", play->path);
    // Only the entry with an alphaLimit asks for a hit mask.
    EXPECT_FALSE(play->hitMaskWanted());
    EXPECT_TRUE(quit->hitMaskWanted());
    EXPECT_EQ(128, quit->alphaLimit());
    EXPECT_EQ(nullptr, dynamic_cast<Render::PartialTexture*>(manager->GetTexture("file")));
}

TEST_F(SheetTest, TheSheetCacheKeepsTheFirstSheetOfAFramesFile)
{
    WriteFile("menu.xml", kTwoFrames);
    Render::TextureSheet* first = manager->GetSheet("menu.xml", "one.png", "", false, "default");
    // The cache goes by the frames file, so the other picture path is ignored and the first sheet
    // comes back with one.png and its two frames.
    Render::TextureSheet* second = manager->GetSheet("menu.xml", "two.png", "", false, "default");
    EXPECT_EQ(first, second);
    EXPECT_EQ("one.png", second->path);
    EXPECT_EQ(2, second->FrameCount());
    EXPECT_TRUE(first->loaded);
}

} // namespace
