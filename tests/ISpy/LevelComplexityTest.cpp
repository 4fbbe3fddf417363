// The level complexity tool: the factors, the visibility walk over the field
// behind the frame, the samples and where the file goes.
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "Core/PlayerNotices.h"
#include "Core/StringUtils.h"
#include "Editors/DataFileSave.h"
#include "ISpy/ObjectComplexity.h"
#include "LevelTestSupport.h"
#include "Render/PackedTextures.h"
#include "Scene/DescriptionFile.h"
#include "Support/ReadOnlyFolder.h"
#include "Support/TarArchive.h"

namespace {

// The top byte is the alpha: kOpaque is a solid grey and kClear lets everything behind it show.
// The tests build their pictures from these two, so an expected pixel count is simply the number
// of kOpaque pixels.
const uint32_t kOpaque = 0xFF808080u;
const uint32_t kClear = 0x00000000u;

TEST(ObjectComplexityFactors, SizeAndColourBoundsScaleTheVisibleShare)
{
    // Each row gives the visible points, the area, the picture's size and its colour difference.
    // The rows pin the steps on both sides: size 1499 gives 0.4 and 1500 gives 0.7, difference 39
    // gives 0.6 and 40 gives 0.8. At the top, size 10000 with difference 169 gives 0.1 x 1 x 1.3 =
    // 0.13, and one more of each gives 0.1 x 2.6 x 1.9 = 0.494.
    struct Case
    {
        int visible, area, size, difference;
        float expected;
    };
    const Case cases[] = {
        {800, 1600, 1600, 120, 0.5f * 0.91f}, // 40 x 40 at zoom 1: 0.7 x 1.3
        {800, 1600, 1600, 30, 0.5f * 0.42f},  // 0.7 x 0.6
        {10000, 20000, 20000, 50, 1.0f},      // 0.5 x 2.6 x 0.8 = 1.04, held at 1
        {100, 100, 1499, 39, 0.24f},          // just below both first bounds
        {100, 100, 1500, 40, 0.56f},
        {100, 100, 5000, 100, 1.0f},          // 1 x 1.3 held at 1
        {10, 100, 10000, 169, 0.13f},
        {10, 100, 10001, 170, 0.494f},
        {0, 100, 1600, 120, 0.1f},            // hidden: 0.1
        {5, 0, 1600, 120, 0.1f},              // no area: ratio 0
        {1, 100, 1600, 120, 0.0091f},         // below 0.01: 0.1
    };
    for (const Case& c : cases) {
        // The last row holds the bare product, 0.01 x 0.7 x 1.3 = 0.0091, to show why it falls
        // under the bound; here it becomes the 0.1 that the function returns for it.
        const float expected = c.expected < 0.01f ? 0.1f : c.expected;
        EXPECT_NEAR(ObjectComplexity(c.visible, c.area, c.size, c.difference), expected, 1e-4f)
            << c.visible << "/" << c.area << ", size " << c.size << ", difference " << c.difference;
    }
    // 0.08 x 0.7 x 1.3 = 0.0728. The value lies under 0.1 but not under 0.01, so it must not be
    // raised to 0.1.
    EXPECT_NEAR(ObjectComplexity(8, 100, 1600, 120), 0.0728f, 1e-5f) << "from 0.01 up to 0.1 stays as it is";
}

class LevelComplexity : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The frame leaves the field's corner of 100 x 100 open.
        std::filesystem::create_directories("textures/NewISpy");
        // The frame picture covers the whole 1024 x 768 screen while objects stand in field
        // coordinates, so the hole is shifted by the field's offset. It then opens exactly the
        // field points 0 to 99 in both directions.
        const int offset = GetFieldOffsetX();
        WritePicture(*dev, "textures/NewISpy/frame.png", 1024, 768, [offset](int x, int y) {
            return x >= offset && x < offset + 100 && y < 100 ? kClear : kOpaque;
        });
        std::filesystem::create_directories("pics");
        pictureFile("hint", 20, 20, [](int, int) { return kOpaque; });
        pictureFile("half", 20, 20, [](int x, int) { return x < 10 ? kOpaque : kClear; });
        pictureFile("plank", 40, 20, [](int, int) { return kOpaque; });
        pictureFile("edge", 20, 20, [](int, int) { return kOpaque; });
        pictureFile("stick", 1, 3, [](int, int) { return kOpaque; });
    }

    // Writes the picture and also lists it in the level's resources. level() copies that list when
    // it is called, so a picture must be made before the level text that uses it.
    void pictureFile(const std::string& id, int w, int h, const std::function<uint32_t(int, int)>& argb)
    {
        WritePicture(*dev, "pics/" + id + ".png", w, h, argb);
        resources += "<texture2D id='" + id + "' path='pics/" + id + ".png'/>";
    }

    // The five objects over the open corner, in list order (the first on top).
    std::string level(const std::string& extra = "") const
    {
        // The hint H lies over part of A and B, A's opaque columns lie over B, C sticks out of the
        // open corner by half, and D stands clear of them all. What extra adds comes last in the
        // list and so lies beneath these five.
        return "<level><Resources>" + resources + "</Resources><objects>"
               "<picture objectId='H' textureId='hint' x='0' y='0'><attributes type='ShowHint'/></picture>"
               "<picture objectId='A' textureId='half' x='10' y='0'/>"
               "<picture objectId='B' textureId='plank' x='0' y='0'/>"
               "<picture objectId='C' textureId='edge' x='90' y='0'/>"
               "<picture objectId='D' textureId='stick' x='50' y='50'/>" +
               extra + "</objects></level>";
    }

    // The set drops repeated points while pointCount counts every element read, so comparing the
    // two shows whether a sample was written twice.
    struct Entry
    {
        float complex = 0.0f;
        std::set<std::pair<int, int>> points;
        int pointCount = 0;
    };
    // Gathers the written file by each picture's name, which is the objectId of the level. A file
    // that cannot be read fails the test here and gives an empty map, so the callers' size checks
    // fail as well instead of reading a null root.
    std::map<std::string, Entry> readBack(const std::string& file) const
    {
        std::map<std::string, Entry> entries;
        const DescriptionFile complexity(file);
        EXPECT_TRUE(complexity.root()) << complexity.problem();
        if (!complexity.root())
            return entries;
        for (const Core::XmlNode* p = complexity.root()->first_node("picture"); p; p = p->next_sibling("picture")) {
            Entry& entry = entries[Core::GetStringAttr(p, "name")];
            entry.complex = Core::StrToFloat(Core::GetStringAttr(p, "complex"));
            for (const Core::XmlNode* t = p->first_node("PointInTex"); t; t = t->next_sibling("PointInTex")) {
                entry.points.emplace(Core::GetIntAttr(t, "x"), Core::GetIntAttr(t, "y"));
                entry.pointCount += 1;
            }
        }
        return entries;
    }

    std::string resources;
};

TEST_F(LevelComplexity, TheFirstOrdinaryObjectShowingAtAnOpenPointTakesIt)
{
    // The level lies in a subfolder to show how the output path is made: "complex" goes in after
    // the first folder, the rest of the path is kept, and the file name gains "_complex".
    write("levels/a/L2.xml", level());
    ISpyWidget widget("ISpyField");
    widget.CalcObjectComplexes("levels/a/L2.xml");
    EXPECT_TRUE(logHas("CalcObjectComplexes ")) << logged();
    EXPECT_TRUE(logHas("file: levels/a/L2.xml")) << logged();
    ASSERT_TRUE(exists("levels/complex/a/L2_complex.xml")) << logged();
    const auto entries = readBack("levels/complex/a/L2_complex.xml");
    ASSERT_EQ(entries.size(), 5u);
    // No background: every colour factor 0.6; every picture under 1500: 0.4.
    const float base = 0.4f * 0.6f;
    // The hint sees all its 400 points, and hides none of them.
    EXPECT_NEAR(entries.at("H").complex, base, 1e-5f);
    // A shows its opaque half (200 of 200 pixels) in front of B.
    EXPECT_NEAR(entries.at("A").complex, base, 1e-5f);
    // B: 800 pixels, of which A hides 200.
    EXPECT_NEAR(entries.at("B").complex, 0.75f * base, 1e-5f);
    // C: only the half over the open corner counts; the frame hides the rest.
    EXPECT_NEAR(entries.at("C").complex, 0.5f * base, 1e-5f);
    // D shows its three points and writes all three, fewer than five.
    EXPECT_EQ(entries.at("D").pointCount, 3);
    // Samples are pixels of the picture, not points of the field: D stands at 50, 50 and still
    // gives 0, 0 to 0, 2.
    EXPECT_EQ(entries.at("D").points, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}}));
    // With 400 visible points to choose from, H still gets five samples, the most that are written
    // for a picture.
    EXPECT_EQ(entries.at("H").pointCount, 5);
    for (const auto& p : entries.at("A").points)
        EXPECT_LT(p.first, 10) << "A's samples lie on its opaque half";
    // C starts at field x 90 and the hole ends at 99, so its own columns 0 to 9 show: 200 of its
    // 400 pixels, the 0.5 expected above.
    for (const auto& p : entries.at("C").points)
        EXPECT_LT(p.first, 10) << "C's samples lie where the frame is open";
}

TEST_F(LevelComplexity, BadObjectsAndPathsAreReportedAndSkippedAndTheBoardsPicturesServe)
{
    // Three objects join the usual five: G has a picture with nothing opaque in it, M names a
    // texture that is neither listed nor found, and P names one that is missing only from the
    // level's resources. G and M are logged and left out, so six entries remain.
    pictureFile("glass", 4, 4, [](int, int) { return kClear; });
    write("levels/L3.xml", level("<picture objectId='G' textureId='glass' x='0' y='0'/>"
                                 "<picture objectId='M' textureId='missing' x='0' y='0'/>"
                                 "<picture objectId='P' textureId='p' x='60' y='60'/>"));
    ISpyWidget widget("ISpyField");
    widget.CalcObjectComplexes("levels/L3.xml");
    const auto entries = readBack("levels/complex/L3_complex.xml");
    EXPECT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.count("P"), 1u) << "an unlisted picture of the board's folder serves, as on the board";
    EXPECT_EQ(entries.count("G"), 0u);
    EXPECT_TRUE(logHas("has no opaque pixel")) << logged();
    EXPECT_TRUE(logHas("\"missing\", which has no picture")) << logged();

    // The same level text is valid here; only the paths are refused. The first has no folder at
    // all, the second climbs out of the data folder.
    write("L4.xml", level());
    widget.CalcObjectComplexes("L4.xml");
    widget.CalcObjectComplexes("../levels/L4.xml");
    EXPECT_TRUE(logHas("\"L4.xml\" is not a file of a folder inside the data folder")) << logged();
    EXPECT_TRUE(logHas("\"../levels/L4.xml\" is not a file of a folder inside the data folder")) << logged();
}

// The archives are indexed again for the next test, whatever this one did.
struct ArchivesIndexedAgain
{
    // The reset sits in a destructor because a failed ASSERT returns from the test at once, and a
    // plain call at the end would then be skipped.
    ~ArchivesIndexedAgain() { Render::PackedTextures::ResetInstance(); }
};

// Reads in binary so that two runs are compared byte for byte. A file that cannot be opened gives
// an empty string, which the callers take as a sign that nothing was written.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(LevelComplexity, TheLevelIsReadAsTheBoardReadsItAndGivesTheSameFileEveryRun)
{
    // An older build packed the level before its objects were placed.
    const ArchivesIndexedAgain again;
    // The packed level has the same pictures but no objects. Had the tool read this copy, the
    // result would have no entries, so the five entries further down show that the file on the
    // disk was used.
    const std::vector<unsigned char> tar =
        MakeTar({TarText("levels/L8.xml", "<level><Resources>" + resources + "</Resources><objects/></level>")});
    write("old.tar", std::string(tar.begin(), tar.end()));
    write("levels/L8.xml", level());
    // The index is dropped after the archive is written, so that the next use finds it. The check
    // that follows makes sure the packed level is really known, as the test would otherwise show
    // nothing about which copy wins.
    Render::PackedTextures::ResetInstance();
    ASSERT_TRUE(Render::PackedTextures::Instance().Exists("levels/L8.xml"));

    ISpyWidget widget("ISpyField");
    widget.CalcObjectComplexes("levels/L8.xml");
    EXPECT_EQ(readBack("levels/complex/L8_complex.xml").size(), 5u) << "the file on the disk, as the board reads it";
    const std::string first = FileText("levels/complex/L8_complex.xml");
    // The game's own draws stand elsewhere at the next start.
    math::SeedRandom(4242);
    // The shared random generator has been moved on purpose: the sample points must not depend on
    // it, or the file would differ from one start to the next.
    widget.CalcObjectComplexes("levels/L8.xml");
    EXPECT_EQ(FileText("levels/complex/L8_complex.xml"), first);
}

TEST_F(LevelComplexity, AReadOnlyInstallIsToldOnceNotAtEveryStart)
{
    write("levels/L9.xml", level());
    const std::string output = "levels/complex/L9_complex.xml";
    ISpyWidget widget("ISpyField");
    widget.CalcObjectComplexes("levels/L9.xml");
    // The first run, with the folder still writable, gives the reference text that the copy is
    // compared with later.
    const std::string computed = FileText(output);
    ASSERT_FALSE(computed.empty()) << logged();
    const std::filesystem::path top = std::filesystem::current_path();
    const std::vector<std::string> working = {top.string(),
                                              std::filesystem::path(Core::globalLog.fileName()).parent_path().string()};
    const auto told = [] { return Core::PlayerNotices::Instance().Raised(); };
    // Counts the red lines of the whole log. The checks compare it with a count taken just before,
    // since earlier steps may have logged some already.
    const auto errors = [this] { return GlobalLogCapture::count(logged(), "Color = Red"); };
    Core::PlayerNotices::Instance().Clear();

    // The install holds the file the tool makes: nothing to write, nothing to tell.
    std::size_t before = errors();
    {
        // The folder is read-only as long as this object lives. The block ends it before the older
        // file is written below, which needs the folder writable again.
        ReadOnlyFolder readOnly((top / "levels/complex").string(), working);
        if (!readOnly.holds())
            GTEST_SKIP() << "the folder cannot be made read-only for this test";
        widget.CalcObjectComplexes("levels/L9.xml");
    }
    EXPECT_TRUE(told().empty());
    EXPECT_EQ(errors(), before) << logged();

    // An install with an older file: the copy and one notice at the first
    // start, at the next ones neither again.
    write(output, "<root/>");
    // The copy's place is asked of the saving code instead of being spelled out, so the test
    // follows it if the naming changes.
    const std::string copy = DataFileSave::CopyPath(output);
    {
        ReadOnlyFolder readOnly((top / "levels/complex").string(), working);
        widget.CalcObjectComplexes("levels/L9.xml");
        EXPECT_EQ(told().size(), 1u);
        EXPECT_EQ(FileText(copy), computed);
        EXPECT_TRUE(logHas("is saved to " + copy + " instead")) << logged();

        for (int start = 0; start < 2; ++start) {
            // Clearing the notices stands for a new start of the game. The copy from the first
            // start already holds what the tool computes, so there is nothing new to save or to
            // tell.
            Core::PlayerNotices::Instance().Clear();
            before = errors();
            widget.CalcObjectComplexes("levels/L9.xml");
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(told().empty()) << told().front();
            EXPECT_EQ(errors(), before) << logged();
        }
    }
    EXPECT_EQ(FileText(output), "<root/>");
    Core::PlayerNotices::Instance().Clear();
}

TEST_F(LevelComplexity, TheLevelListRunsTheToolForTheLevelsThatAskForItSoTheyPlayOnTheirFirstStart)
{
    // Without this the files could come from developer mode and not from the level's own
    // needComplex mark.
    ASSERT_FALSE(state.info.getBool("DevMode"));
    write("levels/L6.xml", level());
    write("levels/L7.xml", level());
    // The two levels differ only in id, path and needComplex, so the mark alone decides which one
    // gets its file and can be played.
    write("Levels.xml", "<Levels><LevelMap>"
                        "<level id='six' path='levels/L6.xml' soundFile='s' musicFile='m' needComplex='true'/>"
                        "<level id='seven' path='levels/L7.xml' soundFile='s' musicFile='m'/>"
                        "</LevelMap><LevelVariant/><IterLevel/></Levels>");
    ISpyWidget widget("ISpyField");
    widget.LoadLevels();
    EXPECT_TRUE(exists("levels/complex/L6_complex.xml")) << "no developer mode needed; " << logged();
    EXPECT_FALSE(exists("levels/complex/L7_complex.xml"));

    widget.field.Init(&widget.levels.at("six"));
    EXPECT_EQ(widget.field.objects.size(), 5u) << logged();
    widget.field.ClearLevel();
    widget.field.Init(&widget.levels.at("seven"));
    EXPECT_TRUE(widget.field.objects.empty()) << "a level without its file and not marked for one is refused";
}

} // namespace
