// The garden's own scene files beside "Purchases.xml": the big tree, the
// point sets and birds, the rain drops and the puddles.
#include "GardenSceneTestSupport.h"

#include "Scene/ButterflyBirdFile.h"
#include "Scene/GardenPuddle.h"

namespace {

using GardenSceneFiles = GardenTest;

// Small XML files are written into the test's own working folder, a garden loads them, and its
// lists are then read directly. The files have to be in place before the load, because the garden
// itself is made without an XML node. The first test checks what one load takes from several
// files. The other two change a file or a list afterwards and load again, to show what a reload
// replaces, what it keeps and what a save writes.
TEST_F(GardenSceneFiles, TheFirstLoadReadsEveryFile)
{
    folder.write("Purchases.xml", SceneFile(PlainObject("Well")));
    folder.write("MegatreeDescription.xml",
                 "<Tree><state><Object name='Megatree1' texID=''/><Object name='Megatree2' texID=''/></state>"
                 "<state><Object name='Other' texID=''/></state></Tree>");
    folder.write(Scene::kButterflyBirdFile, "<Menu><Butterfly><Points Number='2' name='B'/><Points Number='1' "
                                            "name='A'/></Butterfly><Birds/></Menu>");
    folder.write("Puddles.xml", "<P><Puddle texture='' x='10' y='300'><Ring x='1' y='2'/></Puddle>"
                                "<Puddle texture='' x='20' y='100'/></P>");
    makeGarden().FirstTimeLoad();

    // Two branches, although the file names three objects: "Other" stands in the second state and
    // does not join the list.
    ASSERT_EQ(garden->megatreeObjects.size(), 2u);
    EXPECT_EQ(garden->megatreeObjects[1]->GetName(), "Megatree2");
    ASSERT_EQ(garden->butterflyPoints.size(), 2u);
    // The file puts B before A, so finding A in front shows that the loaded list does not keep the
    // file's order.
    EXPECT_EQ(garden->butterflyPoints[0].GetName(), "A");
    ASSERT_EQ(garden->puddles.size(), 2u);
    EXPECT_EQ(garden->puddles[0]->GetName(), "GardenPuddle");
    // The puddle element gives y 300 and no bound, so the 600 is set by the load.
    EXPECT_FLOAT_EQ(garden->puddles[0]->yBound, 600.0f);
    EXPECT_EQ(garden->puddles[0]->rings.size(), 1u);
    EXPECT_FLOAT_EQ(garden->puddles[1]->y, 100.0f);
    // The drops are numbered from 0, so fifty of them end at 49 and 50 must be missing.
    for (int n : {0, 49})
        EXPECT_NE(object("GardenDrop" + std::to_string(n)), nullptr);
    EXPECT_EQ(object("GardenDrop50"), nullptr);

    // The puddles are added again on every read.
    garden->LoadPuddles();
    EXPECT_EQ(garden->puddles.size(), 4u);
}

TEST_F(GardenSceneFiles, ABigTreeFileThatCannotBeReadLeavesTheBranchesThereWere)
{
    folder.write("Purchases.xml", SceneFile(""));
    folder.write("MegatreeDescription.xml",
                 "<Tree><state><Object name='Megatree1' texID=''/><Object name='Megatree2' texID=''/></state></Tree>");
    makeGarden().FirstTimeLoad();
    // The copy holds pointers, so the later comparison proves that the same objects survived, not
    // new ones with equal names.
    const GardenObjectList first = garden->megatreeObjects;
    ASSERT_EQ(first.size(), 2u);

    // The state element is left open, which makes the XML unreadable.
    folder.write("MegatreeDescription.xml", "<Tree><state>");
    garden->FirstTimeLoad();
    EXPECT_EQ(garden->megatreeObjects, first);
    EXPECT_NE(log.logged().find("MegatreeDescription.xml could not be read; the big tree keeps its 2 branches"),
              std::string::npos)
        << log.logged();

    folder.write("MegatreeDescription.xml", "<Tree><state><Object name='Megatree3' texID=''/></state></Tree>");
    garden->FirstTimeLoad();
    // A readable file replaces the branches instead of adding to them: one, not three.
    ASSERT_EQ(garden->megatreeObjects.size(), 1u);
    EXPECT_EQ(garden->megatreeObjects[0]->GetName(), "Megatree3");
}

TEST_F(GardenSceneFiles, ThePointSetsGoBackIntoTheirFile)
{
    folder.write(Scene::kButterflyBirdFile, "<Menu><Butterfly><Points Number='0' name='Bench'/></Butterfly>"
                                            "<Birds><Points Number='0' name='Well'/></Birds></Menu>");
    game.info.setBool("DevMode", true);
    makeGarden().LoadButterflyBirdPoints();
    garden->butterflyPoints[0].AddPoint(math::Vector3(1, 2, 0), math::Vector3(3, 4, 0));
    EXPECT_TRUE(garden->SaveButterflyBirdPoints());
    // Emptying the list means the count of 1 below can come only from the saved file, which began
    // with 0 points.
    garden->butterflyPoints.clear();
    garden->LoadButterflyBirdPoints();
    ASSERT_EQ(garden->butterflyPoints.size(), 1u);
    EXPECT_EQ(garden->butterflyPoints[0].Count(), 1);
    EXPECT_EQ(garden->birdPoints.at(0).GetName(), "Well");

    // Outside developer mode the file is never written.
    game.info.setBool("DevMode", false);
    // The text is taken before the second point is added, so memory and file differ when the save
    // is refused.
    const std::string saved = folder.read(Scene::kButterflyBirdFile);
    garden->butterflyPoints[0].AddPoint(math::Vector3(5, 6, 0), math::Vector3(7, 8, 0));
    EXPECT_FALSE(garden->SaveButterflyBirdPoints());
    EXPECT_EQ(folder.read(Scene::kButterflyBirdFile), saved);

    // An unreadable file leaves the sets as they are.
    folder.write(Scene::kButterflyBirdFile, "");
    garden->LoadButterflyBirdPoints();
    EXPECT_EQ(garden->butterflyPoints.size(), 1u);
}

} // namespace
