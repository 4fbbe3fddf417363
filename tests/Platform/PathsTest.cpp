#include "Platform/Paths.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScratchFolder;

// A small tree where names differ from the data paths only by case, and one
// folder holds two names that differ only by case.
class ResolveDataPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.path().empty());
        root.write("fsdata/Splash.PNG");
        root.write("Textures/Wood.png");
        root.write("Data/Item.txt");
        root.write("Data/item.txt");
        root.mkdir("Sub/Deep");
    }
    ScratchFolder root;
};

struct ResolveCase
{
    const char* dataPath;
    const char* expected;
};

TEST_F(ResolveDataPathTest, MatchesEachComponentWithoutCase)
{
    const ResolveCase cases[] = {
        {"fsdata/Splash.PNG", "fsdata/Splash.PNG"},
        {"fsdata\\splash.png", "fsdata/Splash.PNG"},
        {"FSDATA/SPLASH.png", "fsdata/Splash.PNG"},
        {"textures\\WOOD.PNG", "Textures/Wood.png"},
        {"Textures\\\\wood.png", "Textures/Wood.png"},
        // An exact name wins over one that differs by case; among names that
        // differ only by case the byte-wise first is taken.
        {"Data/item.txt", "Data/item.txt"},
        {"Data/Item.txt", "Data/Item.txt"},
        {"DATA/ITEM.TXT", "Data/Item.txt"},
        // From the first missing component on, the rest stays as written.
        {"Missing\\New.png", "Missing/New.png"},
        {"textures\\New\\File.PNG", "Textures/New/File.PNG"},
        {"fsdata/splash.png/inside", "fsdata/Splash.PNG/inside"},
        // "." and ".." are kept and the lookup goes on through them.
        {"sub\\..\\FSDATA\\splash.png", "Sub/../fsdata/Splash.PNG"},
        {"./sub/deep", "./Sub/Deep"},
        {"sub\\deep\\", "Sub/Deep/"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.dataPath);
        // Absolute: the fixture's own path has exact case, so only our part changes.
        EXPECT_EQ(Platform::ResolveDataPath(root.path() + "\\" + c.dataPath), root / c.expected);
        EXPECT_EQ(Platform::ResolveDataPath(root.path() + "/" + c.dataPath), root / c.expected);
    }
}

TEST_F(ResolveDataPathTest, RelativePathsResolveFromTheWorkingFolder)
{
    testsupport::WorkingFolder cwd(root / "Sub");
    EXPECT_EQ(Platform::ResolveDataPath("..\\fsdata\\SPLASH.png"), "../fsdata/Splash.PNG");
    EXPECT_EQ(Platform::ResolveDataPath("deep"), "Deep");
    EXPECT_EQ(Platform::ResolveDataPath("..\\nowhere\\a.txt"), "../nowhere/a.txt");
    EXPECT_TRUE(Platform::IsRegularFile(Platform::ResolveDataPath("../FSDATA/splash.png")));
}

TEST(ResolveDataPath, EmptyAndRootPaths)
{
    EXPECT_EQ(Platform::ResolveDataPath(""), "");
    EXPECT_EQ(Platform::ResolveDataPath("\\"), "/");
    EXPECT_EQ(Platform::ResolveDataPath("/"), "/");
}

TEST(PathHelpers, NormalizeAndJoin)
{
    EXPECT_EQ(Platform::NormalizeSeparators("..\\a//b\\\\c"), "../a/b/c");
    EXPECT_EQ(Platform::NormalizeSeparators("\\\\x"), "/x");

    const struct { const char* a; const char* b; const char* joined; } joins[] = {
        {"a", "b", "a/b"},
        {"a/", "/b", "a/b"},
        {"a\\", "b\\c", "a/b\\c"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"/", "b", "/b"},
    };
    for (const auto& j : joins)
        EXPECT_EQ(Platform::JoinPath(j.a, j.b), j.joined) << j.a << " + " << j.b;
}

TEST(PathHelpers, ExistenceChecksUseThePathAsGiven)
{
    ScratchFolder root;
    const std::string file = root.write("File.txt");
    EXPECT_TRUE(Platform::PathExists(file));
    EXPECT_TRUE(Platform::IsRegularFile(file));
    EXPECT_FALSE(Platform::IsDirectory(file));
    EXPECT_TRUE(Platform::IsDirectory(root.path()));
    EXPECT_FALSE(Platform::IsRegularFile(root.path()));
    // No case matching here: that is ResolveDataPath's job.
    EXPECT_FALSE(Platform::PathExists(root / "file.txt"));
    EXPECT_FALSE(Platform::PathExists(""));
}

} // namespace

TEST(SplitPathComponents, DropsEmptyPiecesForEitherSeparator)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(Platform::SplitPathComponents("/a//b/c/"), (Parts{"a", "b", "c"}));
    EXPECT_EQ(Platform::SplitPathComponents("Software\\\\Maker\\Game", '\\'), (Parts{"Software", "Maker", "Game"}));
    EXPECT_EQ(Platform::SplitPathComponents(""), Parts{});
}
