// The field's level file: the choice of level, the items by kind, the
// counter texts and the count handed to the controller, and the draw list.
#include <gtest/gtest.h>

#include "VevezFieldSupport.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyHole.h"
#include "Vevez/VevezISpyTex.h"

namespace {

// Every test here joins short strings into a level file, hands it to writeLevels, loads it into a
// VevezISpyField and reads the field's lists and the controller's count and texts. This helper
// wraps items in a level with the common texts; more adds attributes to the level's own tag, and
// several results joined together make a file of several levels. The file has to be written before
// LoadLevel is called.
std::string level(const std::string& name, const std::string& items, const std::string& more = "")
{
    return "<level name='" + name + "' sound_find='x' last_text='tLast' end_text='tEnd' " + more + ">" + items +
           "</level>";
}

// All of these stand at y 100, so they differ in x alone and tell nothing about sorting by depth.
std::string plain(int x, const std::string& text = "tNail1") { return ItemXml("Thing", "TestPic", x, 100, "name_text='" + text + "'"); }

// Goes in where a level's items would. 25 is high enough to take the plural forms past 20 as well.
// The test of a broken count replaces the first "25" in this string, so no other may stand before
// it.
const std::string kMoles = "<attributes moles='25' name_text_1='tMole1' name_text_2='tMole2' name_text_3='tMole3'"
                           " moleSpeed='1' moleStep='0.5'/>"
                           "<crazy texId='TestMole' effId='' eff_x='0' eff_y='0' mole_x='0' mole_y='0'/>";

using VevezFieldLevel = VevezFieldTest;

// levelName is both the input and the result: an empty name means the level after the one it
// holds.
TEST_F(VevezFieldLevel, AnEmptyNameTakesTheNextLevelAndTheFirstAfterTheLastOrAnUnknownOne)
{
    writeLevels(level("One", plain(100)) + level("Two", plain(100)) + level("Three", plain(100)));
    VevezISpyField field;
    const struct
    {
        std::string before;
        std::string chosen;
    } cases[] = {{"", "One"}, {"One", "Two"}, {"Two", "Three"}, {"Three", "One"}, {"Nowhere", "One"}};
    for (const auto& c : cases) {
        // Set by hand, so that no case depends on the load before it. With "Two" the load gives
        // "Three"; with "Three" it wraps round to "One".
        field.levelName = c.before;
        field.LoadLevel("");
        EXPECT_EQ(field.levelName, c.chosen) << "after " << c.before;
        EXPECT_EQ(controller->GetLevelName(), c.chosen);
    }
}

TEST_F(VevezFieldLevel, ARestartWithoutANameLoadsTheLevelBeingPlayedAgain)
{
    writeLevels(level("One", plain(100)) + level("Two", plain(100)));
    VevezISpyField field;
    field.LoadLevel("One");
    // Without this the idle check below would also pass for an item that was never loaded again.
    field.items[0]->AcceptMessage(Message("Find"));
    // LoadLevel("") would go on from One to Two, so a restart without a name cannot simply pass
    // the empty name along.
    field.AcceptMessage(Message("RestartVevezISpy"));
    EXPECT_EQ(field.levelName, "One");
    ASSERT_EQ(field.items.size(), 1u);
    EXPECT_TRUE(field.items[0]->IsIdle());
    field.AcceptMessage(Message("RestartVevezISpy", "Two"));
    EXPECT_EQ(field.levelName, "Two");
}

// Falling back to the first level is for an empty name only; a name that is given but not found
// leaves the field without items.
TEST_F(VevezFieldLevel, ANamedLevelTheFileLacksIsReportedAndLoadsNothing)
{
    writeLevels(level("One", plain(100)));
    VevezISpyField field;
    field.LoadLevel("Missing");
    EXPECT_TRUE(field.items.empty());
    EXPECT_NE(log.logged().find("No find level: Missing !"), std::string::npos);
}

TEST_F(VevezFieldLevel, MolesTakeThePluralFormOfEachCount)
{
    writeLevels(level("Moles", kMoles));
    VevezISpyField field;
    field.LoadLevel("Moles");
    ASSERT_EQ(field.names.size(), 25u);
    for (int count = 1; count <= 25; ++count) {
        // 1 and 21 take the first form, 2 to 4 and 22 to 24 the second, the rest the third. The
        // last digit alone does not decide: 11 to 14 take the third form.
        const std::string expected = (count == 1 || count == 21)                          ? "tMole1"
                                     : ((count >= 2 && count <= 4) || (count >= 22 && count <= 24)) ? "tMole2"
                                                                                                      : "tMole3";
        // The text for a count stands one place below it, so names[20] is the text for 21.
        EXPECT_EQ(field.names[std::size_t(count - 1)].GetName(), expected) << count;
    }
    // The level has no items at all; its count comes from the moles attribute.
    EXPECT_EQ(controller->GetCount(), 25);
}

TEST_F(VevezFieldLevel, ABrokenMoleCountCountsNoneAndSaysSo)
{
    std::string moles = kMoles;
    moles.replace(moles.find("25"), 2, "-3");
    writeLevels(level("Moles", moles));
    VevezISpyField field;
    field.LoadLevel("Moles");
    // A negative number turned into an unsigned size would be enormous, so -3 has to be caught
    // before the list is filled.
    EXPECT_TRUE(field.names.empty());
    EXPECT_EQ(controller->GetCount(), 0);
    EXPECT_NE(log.logged().find("asks for -3 moles"), std::string::npos);
}

TEST_F(VevezFieldLevel, LeavesOverMagazinesCountTheMagazines)
{
    std::string items;
    for (int i = 0; i < 6; ++i)
        items += ItemXml("Leafs", "TestLeaf", 100 * i, 100, "name_eff='' eff_x='0' eff_y='0'");
    for (int i = 0; i < 3; ++i)
        items += ItemXml("Magazine", "TestMag", 100 * i, 100, "shID='' shX='0' shY='0' name_text='tNail1'");
    writeLevels(level("Leafs", items));
    VevezISpyField field;
    field.LoadLevel("Leafs");
    // Six leaves and three magazines are all items, but only the magazines add to the count.
    EXPECT_EQ(field.items.size(), 9u);
    EXPECT_EQ(field.leafs.size(), 6u);
    EXPECT_EQ(field.names.size(), 3u) << "leaves give no counter text";
    EXPECT_EQ(controller->GetCount(), 3);
}

TEST_F(VevezFieldLevel, OfTwoBoxesTheLastIsTheBoxAndBothAreItems)
{
    const std::string box = "<attributes/>";
    writeLevels(level("Paint", ItemXml("Box", "TestBox", 100, 100, "", box) + ItemXml("Box", "TestBox", 300, 100, "", box),
                      "last_text2='tLast2'"));
    VevezISpyField field;
    field.LoadLevel("Paint");
    EXPECT_EQ(field.items.size(), 2u);
    ASSERT_TRUE(field.box);
    EXPECT_FLOAT_EQ(field.box->x, 300.0f);
    // The shared pointer that other objects see has to be the same box as the field's own, not the
    // first one read.
    EXPECT_EQ(VevezISpy::box, field.box);
}

TEST_F(VevezFieldLevel, APictureIsNeitherHitNorCountedAndDrawsAfterTheItems)
{
    writeLevels(level("Pictures", ItemXml("Texture", "TestPic", 100, 100) + plain(400) + plain(600)));
    VevezISpyField field;
    field.LoadLevel("Pictures");
    EXPECT_EQ(controller->GetCount(), 2);
    std::vector<GardenObject*> list;
    field.CollectDrawItems(list);
    ASSERT_EQ(list.size(), 3u);
    // The picture comes first in the file and still ends the draw list.
    EXPECT_EQ(list.back(), field.textures.front().get());
    panelIn();
    EXPECT_FALSE(field.MouseDown(IPoint(150, 130)));
    EXPECT_EQ(controller->wrongClicks, 1) << "a click on the picture is a miss";
}

TEST_F(VevezFieldLevel, ItemsAreSortedByTheirDepthAndTheTextsOfTheLevelReachTheController)
{
    writeLevels(level("Depth",
                      ItemXml("Thing", "TestPic", 100, 300, "name_text='tNail1'") +
                          ItemXml("Thing", "TestPic", 300, 100, "name_text='tNail2'"),
                      "find_text='tFind' dialogAfter='After'"));
    VevezISpyField field;
    field.LoadLevel("Depth");
    ASSERT_EQ(field.items.size(), 2u);
    // The item at y 100 is second in the file and first after loading: a smaller y comes first.
    EXPECT_FLOAT_EQ(field.items[0]->y, 100.0f);
    EXPECT_EQ(controller->afterDialog, "After");
    EXPECT_EQ(controller->text.getText(), "Find 2 nails");
    // Nothing has been found yet, but this shared list already holds every item, in the sorted
    // order.
    EXPECT_EQ(VevezISpy::flyingItems, field.items);
}

} // namespace
