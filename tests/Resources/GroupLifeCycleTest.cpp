/*
 * Checks how the number of holds on a group decides when its textures go to the device and when
 * they leave it. Layers hold a group through AddGroupRef and RemoveGroupRef, scripts through
 * UploadGroup and ReleaseGroup, and both work on one count per group. Each test starts from the
 * same three entries, none uploaded, and compares the count, the uploaded flags, the factory's
 * records and the log.
 */
#include "ResourcesTestSupport.h"

namespace {

// Two textures in G, one in Other, none uploaded while reading.
const char* const kTwoGroups = R"(<Resources>
  <Textures group="G" upload="false">
    <texture id="a" path="a.png"/>
    <texture id="b" path="b.png"/>
    <texture id="other" path="other.png" group="Other"/>
  </Textures>
</Resources>)";

class GroupLifeCycleTest : public ResourcesTest
{
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        describe(kTwoGroups);
        // Forgets what reading the description recorded, so that the exact call lists compared in
        // the tests hold only their own calls.
        factory->calls.clear();
    }
};

TEST_F(GroupLifeCycleTest, TwoLayersHoldingAGroupUploadOnceAndReleaseWithTheLast)
{
    manager->AddGroupRef("G");
    EXPECT_TRUE(uploaded("a"));
    EXPECT_TRUE(uploaded("b"));
    EXPECT_FALSE(uploaded("other"));
    EXPECT_EQ(1u, CountOf(logged(), "Automatic upload group: G"));

    // The count goes 1, 2, 1, 0 over this test: only the step from 0 to 1 uploads and logs, and
    // only the step from 1 to 0 releases.
    manager->AddGroupRef("G");
    EXPECT_EQ(2, count("G"));
    EXPECT_EQ(1, factory->uploads["a.png"]);
    EXPECT_EQ(1u, CountOf(logged(), "Automatic upload group: G"));

    manager->RemoveGroupRef("G");
    EXPECT_TRUE(uploaded("a"));
    EXPECT_EQ(0, factory->releases["a.png"]);
    EXPECT_EQ(0u, CountOf(logged(), "Automatic release group: G"));

    manager->RemoveGroupRef("G");
    EXPECT_FALSE(uploaded("a"));
    EXPECT_EQ(0, count("G"));
    EXPECT_EQ(1, factory->releases["a.png"]);
    EXPECT_EQ(1, factory->releases["b.png"]);
    EXPECT_EQ(1u, CountOf(logged(), "Automatic release group: G"));
}

TEST_F(GroupLifeCycleTest, ScriptUploadOutlivesALayerUntilTheScriptReleases)
{
    manager->UploadGroup("G");
    EXPECT_EQ(1, count("G"));
    EXPECT_EQ(1u, CountOf(logged(), "Upload group: G"));

    // The script's upload already counts as one hold, so the layer raises the count to 2 without
    // an automatic upload, and its removal leaves the script's hold in place.
    manager->AddGroupRef("G");
    EXPECT_EQ(2, count("G"));
    EXPECT_EQ(0u, CountOf(logged(), "Automatic upload group: G"));
    manager->RemoveGroupRef("G");
    EXPECT_EQ(1, count("G"));
    EXPECT_TRUE(uploaded("a"));

    manager->ReleaseGroup("G");
    EXPECT_FALSE(uploaded("a"));
    EXPECT_EQ(0, count("G"));
    EXPECT_EQ(1, factory->uploads["a.png"]);
    EXPECT_EQ(1, factory->releases["a.png"]);
    EXPECT_EQ(1u, CountOf(logged(), "Release group: G"));
}

TEST_F(GroupLifeCycleTest, ScriptReleaseWhileALayerHoldsEndsEveryHold)
{
    manager->AddGroupRef("G");
    manager->AddGroupRef("G");
    // Drops the count from 2 straight to 0, where RemoveGroupRef would have left 1.
    manager->ReleaseGroup("G");
    EXPECT_FALSE(uploaded("a"));
    EXPECT_EQ(0, count("G"));

    // The layer goes later: nothing is on the device any more, but the
    // release runs again and is logged.
    manager->RemoveGroupRef("G");
    // The count stops at 0 and does not go to -1, and a.png keeps its single release because it
    // was no longer uploaded.
    EXPECT_EQ(0, count("G"));
    EXPECT_EQ(1, factory->releases["a.png"]);
    EXPECT_EQ(1u, CountOf(logged(), "Automatic release group: G"));
}

TEST_F(GroupLifeCycleTest, UploadingTwiceUploadsEachEntryOnce)
{
    manager->UploadGroup("G");
    // Unlike a second AddGroupRef, a second UploadGroup leaves the count at 1, so one ReleaseGroup
    // is enough; the repeated release finds nothing uploaded.
    manager->UploadGroup("G");
    EXPECT_EQ(1, factory->uploads["a.png"]);
    EXPECT_EQ(1, count("G"));
    manager->ReleaseGroup("G");
    manager->ReleaseGroup("G");
    EXPECT_EQ(1, factory->releases["a.png"]);
}

TEST_F(GroupLifeCycleTest, FactoryHooksBracketUploadsAndReferencesOnly)
{
    manager->UploadGroup("G");
    // The begin and end calls enclose the uploads, which follow the order of the description.
    EXPECT_EQ((std::vector<std::string>{"begin G", "upload a.png", "upload b.png", "end"}), factory->calls);

    factory->calls.clear();
    manager->AddGroupRef("Other");
    EXPECT_EQ((std::vector<std::string>{"begin Other", "upload other.png", "end"}), factory->calls);

    factory->calls.clear();
    manager->RemoveGroupRef("Other");
    manager->ReleaseGroup("G");
    // Two groups were released, one by reference and one by script, and neither way puts begin or
    // end calls around the releases.
    EXPECT_EQ((std::vector<std::string>{"release other.png", "release a.png", "release b.png"}), factory->calls);
}

TEST_F(GroupLifeCycleTest, AGroupNobodyDeclaredIsCountedAndLogged)
{
    // A group without entries still gets its count, its log lines and a begin and end pair with
    // nothing between them.
    manager->AddGroupRef("Nowhere");
    EXPECT_EQ(1, count("Nowhere"));
    manager->RemoveGroupRef("Nowhere");
    EXPECT_EQ(0, count("Nowhere"));
    EXPECT_EQ((std::vector<std::string>{"begin Nowhere", "end"}), factory->calls);
    EXPECT_EQ(1u, CountOf(logged(), "Automatic upload group: Nowhere"));
    EXPECT_EQ(1u, CountOf(logged(), "Automatic release group: Nowhere"));
}

TEST_F(GroupLifeCycleTest, SingleResourcesLeaveTheCountsAlone)
{
    // Uploading by id sets the entry's flag but adds no hold to its group. The flag also makes the
    // second call do nothing, and releasing an unknown id has to pass quietly.
    manager->UploadResource("a");
    EXPECT_TRUE(uploaded("a"));
    EXPECT_FALSE(uploaded("b"));
    EXPECT_EQ(0, count("G"));
    manager->UploadResource("a");
    EXPECT_EQ(1, factory->uploads["a.png"]);

    manager->ReleaseResource("a");
    manager->ReleaseResource("missing");
    EXPECT_FALSE(uploaded("a"));
    EXPECT_EQ(1, factory->releases["a.png"]);
}

TEST_F(GroupLifeCycleTest, ReadingAnEntryOfAHeldGroupKeepsTheHoldAndUploadsIt)
{
    manager->AddGroupRef("G");
    // The entry says upload="false", yet it is uploaded at once because its group is held; the
    // count stays 1, since reading adds no hold.
    describe(R"(<Resources><Textures group="G" upload="false"><texture id="late" path="late.png"/></Textures></Resources>)",
             "late.xml");
    EXPECT_EQ(1, count("G"));
    EXPECT_TRUE(uploaded("late"));

    // The layer's removal still ends the hold and takes the late entry along.
    manager->RemoveGroupRef("G");
    EXPECT_FALSE(uploaded("late"));
    EXPECT_EQ(1, factory->releases["late.png"]);
}

TEST_F(GroupLifeCycleTest, ShutDownReleasesUploadedTexturesAndDeletesAll)
{
    manager->UploadGroup("G");
    manager->DestroyTextures();
    EXPECT_EQ(1, factory->releases["a.png"]);
    EXPECT_EQ(1, factory->releases["b.png"]);
    // Only what was uploaded is released, and Other never was. The entries themselves stay in the
    // map with a null resource, so code that walks the map after this call must expect null.
    EXPECT_EQ(0, factory->releases["other.png"]);
    for (const auto& entry : manager->textureMap().entries()) {
        EXPECT_EQ(nullptr, entry.second.resource) << entry.first;
        EXPECT_FALSE(entry.second.uploaded) << entry.first;
    }
}

} // namespace
