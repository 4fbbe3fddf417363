#include "FilesTestSupport.h"

#include "Render/FileAccess.h"
#include "Render/PackedTextures.h"

#include <cstring>

using namespace Render;

using PackedArchives = FilesTest;

namespace {

std::string CurrentText(PackedTextures& packed)
{
    return std::string(reinterpret_cast<const char*>(packed.GetFileData()), packed.GetFileSize());
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

} // namespace

TEST_F(PackedArchives, MembersAreFoundByNormalisedName)
{
    WriteBytes("data.tar", MakeTar({{"textures/", {}, ""},
                                    {"./Textures/Wood.PNG", Text("wood"), ""},
                                    {"empty.txt", {}, ""},
                                    {"big.bin", Bytes(513, 7), ""},
                                    {"after.txt", Text("after"), ""}}));
    PackedTextures& packed = PackedTextures::Instance();
    ASSERT_TRUE(packed.IsLoaded());
    for (const char* path : {"textures\\wood.png", "Textures/Wood.png", "textures//WOOD.png"}) {
        ASSERT_TRUE(packed.Find(path)) << path;
        EXPECT_EQ(CurrentText(packed), "wood");
    }
    EXPECT_FALSE(packed.Exists("textures/"));
    EXPECT_FALSE(packed.Exists("textures"));
    // A 0-byte member takes only its header, a 513-byte one 1 + 2 blocks:
    // the members after them are only found when the walk steps right.
    ASSERT_TRUE(packed.Find("big.bin"));
    EXPECT_EQ(packed.GetFileSize(), 513u);
    const unsigned char* big = packed.GetFileData();
    ASSERT_TRUE(packed.Find("after.txt"));
    EXPECT_EQ(CurrentText(packed), "after");
    EXPECT_EQ(packed.GetFileData() - big, 2 * 512 + 512);

    EXPECT_EQ(packed.ListFiles("Textures\\*.png"), (std::vector<std::string>{"textures/wood.png"}));
    EXPECT_TRUE(FileExists("TEXTURES/wood.png"));
}

TEST_F(PackedArchives, SizeFieldsInOctalWithBlanks)
{
    for (const char* field : {"00000001750", "   1750"}) {
        WriteBytes("data.tar", MakeTar({{"a.bin", Bytes(1000, 1), field}, {"b.txt", Text("b"), ""}}));
        PackedTextures::ResetInstance();
        PackedTextures& packed = PackedTextures::Instance();
        ASSERT_TRUE(packed.Find("a.bin")) << field;
        EXPECT_EQ(packed.GetFileSize(), 1000u);
        ASSERT_TRUE(packed.Find("b.txt")) << field;
        EXPECT_EQ(CurrentText(packed), "b");
    }
}

TEST_F(PackedArchives, LanguageFolderAndArchiveOrder)
{
    Core::localeSettings.setFolder("de/");
    WriteBytes("a.tar", MakeTar({{"a.png", Text("plain a"), ""}, {"de/b.png", Text("german b"), ""},
                                 {"b.png", Text("plain b"), ""}}));
    WriteBytes("b.tar", MakeTar({{"de/a.png", Text("german a"), ""}}));
    PackedTextures& packed = PackedTextures::Instance();

    ASSERT_TRUE(packed.Find("b.png"));
    EXPECT_EQ(CurrentText(packed), "german b");
    // An earlier archive's plain name wins over a later archive's localised one.
    ASSERT_TRUE(packed.Find("a.png"));
    EXPECT_EQ(CurrentText(packed), "plain a");
    EXPECT_TRUE(packed.Exists("b.png"));
    EXPECT_TRUE(packed.Exists("de/b.png"));
    EXPECT_FALSE(packed.Exists("c.png"));
    EXPECT_FALSE(packed.Find("c.png"));
    EXPECT_EQ(CurrentText(packed), "plain a"); // a miss leaves the current file
}

TEST_F(PackedArchives, NoArchivesMeansNothingIsLoaded)
{
    PackedTextures& packed = PackedTextures::Instance();
    EXPECT_FALSE(packed.IsLoaded());
    EXPECT_FALSE(packed.Find("a.png"));
    EXPECT_TRUE(packed.ListFiles("*").empty());
}

// Damaged archives: each is logged and whatever could be indexed safely
// stays usable; nothing is read past the mapped file.
TEST_F(PackedArchives, DamagedArchivesAreLoggedAndCut)
{
    fs::create_directories("folder.tar");
    // A member whose size runs past the end of the archive.
    Bytes overrun = MakeTar({{"good.txt", Text("good"), ""}, {"bad.bin", Bytes(10, 1), "00000077777"}}, false);
    WriteBytes("overrun.tar", overrun);
    // Cut inside the second header, and no closing blocks.
    Bytes cut = MakeTar({{"first.txt", Text("first"), ""}, {"second.txt", Text("second"), ""}}, false);
    cut.resize(1024 + 100);
    WriteBytes("truncated.tar", cut);
    // Garbage in the size field.
    WriteBytes("garbage.tar", MakeTar({{"x.txt", Text("x"), "12x4"}}));
    WriteBytes("zero.tar", Bytes());

    PackedTextures& packed = PackedTextures::Instance();
    EXPECT_TRUE(packed.IsLoaded());
    EXPECT_TRUE(packed.Exists("good.txt"));
    EXPECT_FALSE(packed.Exists("bad.bin"));
    EXPECT_TRUE(packed.Exists("first.txt"));
    EXPECT_FALSE(packed.Exists("second.txt"));
    EXPECT_FALSE(packed.Exists("x.txt"));

    const std::string log = logged();
    EXPECT_NE(log.find("folder.tar"), std::string::npos);
    EXPECT_NE(log.find("zero.tar"), std::string::npos);
    EXPECT_NE(log.find("bad.bin runs past the end of the archive"), std::string::npos);
    EXPECT_NE(log.find("bad size field"), std::string::npos);
}
