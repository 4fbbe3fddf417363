// The garden's list of foliage: every "Leaves" object its factory makes,
// whichever section it comes from, and never one the loading threw away or
// a reload replaced.
#include "GardenTestSupport.h"

#include "Scene/GardenLeaves.h"

namespace {

using GardenLeavesList = GardenTest;

// Writes the XML of one foliage object in which only the name and x vary, so a test can tell two
// objects of the same name apart by their x. Both tests put such elements into the scene and
// winter sections and then compare garden->leaves, entry by entry, with the objects the garden
// kept.
std::string Leaves(const std::string& name, const std::string& x)
{
    return "<Object name='" + name + "' type='Leaves' texID='' x='" + x +
           "' y='0' yBound='0'><AddParameters amplitude='1' time_scale='1' base_point_x='0' base_point_y='0'/>"
           "</Object>";
}

TEST_F(GardenLeavesList, TheFactoryListsTheLeavesItMakesButNotASecondOfAName)
{
    folder.write("Purchases.xml", SceneFile(Leaves("Oak", "1") + PlainObject("Well") + Leaves("Oak", "2") +
                                                Leaves("Birch", "3"),
                                            "", Leaves("SnowyOak", "4")));
    makeGarden().FirstTimeLoad();
    // Four Leaves elements are read, but the second Oak is dropped, and its entry must go with it
    // or the list would hold a dead pointer. The x of 1 shows that the first Oak stayed.
    ASSERT_EQ(garden->leaves.size(), 3u);
    EXPECT_EQ(garden->leaves[0], object("Oak"));
    EXPECT_FLOAT_EQ(garden->leaves[0]->x, 1.0f);
    EXPECT_EQ(garden->leaves[1], object("Birch"));
    EXPECT_EQ(garden->leaves[2], garden->finishedObjects.at("SnowyOak"));

}

TEST_F(GardenLeavesList, AReloadKeepsTheFoliageItKeepsAndListsWhatItRemakesOnce)
{
    // A leaves child goes with the parent that is remade.
    const std::string hedge = "<Object name='Hedge' type='staticTexture' texID=''><Children>" +
                              Leaves("HedgeTop", "7") + "</Children></Object>";
    folder.write("Purchases.xml", SceneFile(Leaves("Oak", "1") + Leaves("Birch", "3") + hedge, "",
                                            Leaves("SnowyOak", "4")));
    makeGarden().FirstTimeLoad();
    ASSERT_EQ(garden->leaves.size(), 4u);

    XmlText section("<Objects>" + Leaves("Birch", "5") + hedge + "</Objects>");
    garden->ReloadObjects(section.root());
    // Oak and SnowyOak are not in the reloaded section, so they keep their entries and move up to
    // the front. Birch and the hedge's child are remade and join behind them.
    ASSERT_EQ(garden->leaves.size(), 4u);
    EXPECT_EQ(garden->leaves[0], object("Oak"));
    EXPECT_EQ(garden->leaves[1], garden->finishedObjects.at("SnowyOak"));
    EXPECT_EQ(garden->leaves[2], object("Birch"));
    EXPECT_FLOAT_EQ(garden->leaves[2]->x, 5.0f);
    EXPECT_EQ(garden->leaves[3], object("Hedge")->FirstChild());
}

} // namespace
