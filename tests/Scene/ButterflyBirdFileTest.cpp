// The point-set file of butterflies and birds: read into the two lists and
// the flock, each list in Number order, and written back as it was read
// (but for the birds the scene leaves out).
#include <regex>

#include "BirdTestSupport.h"

#include "Scene/ButterflyBirdFile.h"
#include "Support/WorkingFolder.h"

namespace {

const std::string kFixture = std::string(ORCHAVEL_TEST_DIR) + "/Butterfly_Bird.xml";

class PointSetFile : public BirdScene
{
protected:
    std::vector<PointSet> butterflies;
};

TEST_F(PointSetFile, TheFileIsReadIntoBothListsAndTheFlockAndWrittenBackUnchanged)
{
    ASSERT_TRUE(Scene::LoadPointSets(kFixture, butterflies, sets, flock, &branches));
    ASSERT_EQ(butterflies.size(), 1u);
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0].GetName(), "Fence");
    EXPECT_EQ(sets[0].GetPointName(1), "post");
    EXPECT_EQ(sets[1].otherPurchase, std::vector<int>{3});
    EXPECT_EQ(sets[2].GetName(), "");
    EXPECT_EQ(sets[3].GetName(), "Trees");
    ASSERT_EQ(flock.Count(), 2); // the third bird is of the type the scene leaves out
    EXPECT_EQ(flock.GetAt(1)->GetType(), 2);
    EXPECT_FLOAT_EQ(flock.GetAt(0)->size, 0.8f);
    EXPECT_EQ(flock.perches, (std::vector<std::string>{"Fence", "Trees"}));

    const std::string original = ReadAll(kFixture);
    // The fixture less its type-3 bird.
    const std::string kept = std::regex_replace(
        original, std::regex("        <Bird Number=\"1\" type=\"3\"[\\s\\S]*?</Bird>\n"), "");
    ASSERT_NE(kept, original);
    EXPECT_EQ(Scene::PointSetsText(butterflies, sets, flock), kept);
}

TEST_F(PointSetFile, SavingWritesTheWholeFileThatReadsBackTheSame)
{
    ASSERT_TRUE(Scene::LoadPointSets(kFixture, butterflies, sets, flock, &branches));
    // A save goes into the data folder, the working folder.
    WorkingFolder folder;
    const std::string path = "Butterfly_Bird.xml";
    ASSERT_TRUE(Scene::SavePointSets(path, butterflies, sets, flock));
    const std::string first = ReadAll(path);
    std::vector<PointSet> butterflies2, birds2;
    BirdFlock flock2;
    ASSERT_TRUE(Scene::LoadPointSets(path, butterflies2, birds2, flock2, &branches));
    EXPECT_EQ(Scene::PointSetsText(butterflies2, birds2, flock2), first);
}

TEST_F(PointSetFile, SetsAreSortedByNumberAndAMissingFileChangesNothing)
{
    GlobalLogCapture log;
    XmlText text("<Anything><Birds><Points name='b' Number='3'/><Points name='a' Number='1'/></Birds>"
                 "<Butterfly><Points name='z' Number='2'/></Butterfly></Anything>");
    Scene::ReadPointSets(text.root(), butterflies, sets, flock, &branches);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].GetName(), "a");
    EXPECT_EQ(butterflies.size(), 1u);
    EXPECT_FALSE(Scene::LoadPointSets("no-such-file.xml", butterflies, sets, flock, &branches));
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_NE(log.logged().find("no-such-file.xml"), std::string::npos);
}

} // namespace
