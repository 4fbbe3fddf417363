// The level editor's save: every item of every kind written back into the
// level file with what the editor does not know (the crazy mole, the text
// places, an item's own attributes), the same bytes on a second round.
#include <gtest/gtest.h>

#include <filesystem>

#include <tinyxml.h>

#include "Core/TempFolder.h"
#include "VevezFieldSupport.h"

namespace {

// Each test here has the field load a level file from the test's folder and save it again, then
// reads the result back as text or parsed XML. levels() supplies the shared five-level file, which
// SetUp writes and whose bytes it keeps in original. saveEveryLevel takes one field through it by
// the same key a developer would press, while other tests call SaveLevel directly. DevMode has to
// be set before that key is sent, because without it the file stays as it was.
const char* const kNail = "texID_Down='TestNailDown' name_eff_up='BankaEff' name_eff_down='CoverEff' eff_x='1' "
                          "eff_y='2' holdTime='10' startTime='3' state='down' sticky='1' name_text='tNail1'";
const char* const kMole = "texId='TestMole' effId='BankaEff' eff_x='3' eff_y='4' mole_x='10' mole_y='5'";

// Returns sibling level elements without a common root. Values that the tests search for are kept
// distinct: mirror='true' stands on one nail only, and effId is 'CoverEff' on the crazy mole but
// 'BankaEff' on the moles of the hole, so a hit in the saved text tells which element it came
// from.
std::string levels()
{
    // Four of the levels share these places and Garden has none, so the comparison of text_pos_0
    // meets both a level that must keep it and one that must not gain it.
    const std::string places = "<text_pos_0 x='1' y='2'/><text_pos_1 x='3' y='4'/>";
    return "<level name='Nails' sound_find='NailHit' last_text='tLast'>" + places +
           ItemXml("Nail", "TestNail", 100, 100, kNail) +
           ItemXml("Nail", "TestNail", 200, 100, std::string(kNail) + " mirror='true'") +
           ItemXml("Thing", "TestPic", 300, 300, "name_text='tNail2'") + "</level>"
           "<level name='Leafs' sound_find='x' last_text='tLast'>" + places +
           ItemXml("Leafs", "TestLeaf", 100, 100, "name_eff='BankaEff' eff_x='5' eff_y='6'") +
           ItemXml("Magazine", "TestMag", 100, 100, "shID='TestMag' shX='2' shY='-3' name_text='tNail1'") +
           "</level>"
           "<level name='Paint' sound_find='x' last_text='tLast' last_text2='tLast2'>" + places +
           ItemXml("Box", "TestBox", 600, 100, "",
                   "<attributes><tin texID='TestTin' x='5' y='6'/><tin_eff name_eff='BankaEff' x='1.5' y='2'/>"
                   "</attributes>") +
           ItemXml("Tin", "TestTin", 100, 300, "shID='TestTin' shX='1' shY='1' name_text='tNail1'") +
           ItemXml("Spot", "TestSpot", 100, 500, "name_eff='BankaEff' eff_x='0' eff_y='0' name_text='tSpot'") +
           ItemXml("Texture", "TestPic", 0, 0) + "</level>"
           "<level name='Moles' sound_find='x' last_text='tLast'>" + places +
           "<attributes moles='3' name_text_1='tMole1' name_text_2='tMole2' name_text_3='tMole3' moleSpeed='1.5'"
           " moleStep='0.25'/>"
           "<crazy texId='TestMole' effId='CoverEff' eff_x='1' eff_y='1' mole_x='0' mole_y='0'/>" +
           ItemXml("Hole", "TestHole", 100, 100, "tex_fID='TestFront' fx='0' fy='-4'",
                   std::string("<mole ") + kMole + "/><mole " + kMole + "/>") +
           "<unknown keep='me'/></level>"
           "<level name='Garden' sound_find='x' last_text='tLast'>" + ItemXml("Texture", "TestPic", 5, 5) +
           ItemXml("Thing", "TestPic", 100, 100, "name_text='tNail1'") +
           ItemXml("Magazine", "TestMag", 300, 100, "shID='' shX='0' shY='0' name_text='tNail1'") + "</level>";
}

class VevezFieldEditor : public VevezFieldTest
{
protected:
    // The bytes are read back from disk instead of being taken from levels(), because the tests
    // need the whole file, with the root element around the levels.
    void SetUp() override
    {
        VevezFieldTest::SetUp();
        writeLevels(levels());
        original = ReadAll(folder.file("VevezISpy_Settings.xml"));
    }
    // Each level loaded, F9 pressed.
    void saveEveryLevel()
    {
        // One field serves all five levels, so anything left over from one load would turn up in
        // the next level's save. The helper returns void because ASSERT_EQ leaves through a bare
        // return.
        VevezISpyField field;
        for (const char* name : {"Nails", "Leafs", "Paint", "Moles", "Garden"}) {
            field.LoadLevel(name);
            // A save goes by levelName, so a wrong name here would put the items into another
            // level.
            ASSERT_EQ(field.levelName, name);
            field.AcceptMessage(Message("KeyPress", "-120"));
        }
    }
    // Counts direct children only: the Paint level gives 4, and the tin inside the box's
    // attributes is not among them.
    static int itemsOf(const TiXmlElement* level)
    {
        int n = 0;
        for (const TiXmlElement* item = level->FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
            ++n;
        return n;
    }

    UserFolder user;
    std::string original;
};

// Compares the saved file with the original level by level, then looks for single values in the
// text, and at last saves everything again.
TEST_F(VevezFieldEditor, F9WritesEveryItemOfEveryLevelBackAndTheSameBytesAgain)
{
    state.info.setBool("DevMode", true);
    saveEveryLevel();
    const std::string first = ReadAll(folder.file("VevezISpy_Settings.xml"));
    EXPECT_FALSE(std::filesystem::exists(user.file("DeveloperLevels"))) << "the level file itself, no copy";

    TiXmlDocument saved;
    saved.Parse(first.c_str());
    ASSERT_FALSE(saved.Error()) << first;
    TiXmlDocument read;
    read.Parse(original.c_str());
    ASSERT_FALSE(read.Error());
    // The two lists are walked in step. A surplus level in the saved file makes was null, and the
    // ASSERT_NE leaves the test before it is used.
    const TiXmlElement* was = read.RootElement()->FirstChildElement("level");
    for (const TiXmlElement* level = saved.RootElement()->FirstChildElement("level"); level;
         level = level->NextSiblingElement("level"), was = was->NextSiblingElement("level")) {
        SCOPED_TRACE(level->Attribute("name"));
        ASSERT_NE(was, nullptr);
        EXPECT_EQ(itemsOf(level), itemsOf(was));
        EXPECT_EQ(level->FirstChildElement("text_pos_0") != nullptr, was->FirstChildElement("text_pos_0") != nullptr);
    }
    // The level strings use single quotes, but TinyXML writes these values in double quotes, so
    // the searches do too. They also depend on the order in which attributes are written.
    EXPECT_NE(first.find("<crazy texId=\"TestMole\" effId=\"CoverEff\""), std::string::npos);
    EXPECT_NE(first.find("effId=\"BankaEff\""), std::string::npos) << "the moles' effects";
    EXPECT_NE(first.find("<unknown keep=\"me\""), std::string::npos);
    EXPECT_NE(first.find("moleSpeed=\"1.5\""), std::string::npos);
    EXPECT_NE(first.find("holdTime=\"10\""), std::string::npos) << "the hold time as read";
    EXPECT_NE(first.find("mirror=\"true\""), std::string::npos);
    // levels() puts name_eff first and here it comes last, so this element's attributes are not
    // simply passed through. The fraction of 1.5 survives, and 2 gains no decimals.
    EXPECT_NE(first.find("<tin_eff x=\"1.5\" y=\"2\" name_eff=\"BankaEff\""), std::string::npos);

    // The second round loads what the first one saved. A number that drifts or an element added at
    // each save would change the bytes.
    saveEveryLevel();
    EXPECT_EQ(ReadAll(folder.file("VevezISpy_Settings.xml")), first);
}

TEST_F(VevezFieldEditor, AnItemKeepsWhatItsKindDoesNotWriteAndLosesAMirrorTakenOff)
{
    state.info.setBool("DevMode", true);
    // Only the first item has a mirror, a note and a remark, so anything that slips over to its
    // neighbour can be seen there.
    writeLevels("<level name='Garden' sound_find='x' last_text='tLast'>" +
                ItemXml("Thing", "TestPic", 100, 100, "name_text='tNail1' mirror='true' note='kept'",
                        "<remark text='kept too'/>") +
                ItemXml("Thing", "TestPic", 300, 100, "name_text='tNail2'") + "</level>");
    VevezISpyField field;
    field.LoadLevel("Garden");
    ASSERT_EQ(field.loaded.size(), 2u);
    // Attributes the editor does not know stay on the item, so the mirror has to be removed
    // outright. Merely not writing it would leave the file's mirror='true' in place.
    field.loaded[0]->mirror = false;
    field.loaded[1]->x = 310.0f;
    ASSERT_TRUE(field.SaveLevel());
    // A second save without a new load finds each item where the first put it.
    ASSERT_TRUE(field.SaveLevel());

    TiXmlDocument saved;
    ASSERT_TRUE(saved.LoadFile(folder.file("VevezISpy_Settings.xml").c_str()));
    const TiXmlElement* first = saved.RootElement()->FirstChildElement("level")->FirstChildElement("item");
    ASSERT_NE(first, nullptr);
    const TiXmlElement* second = first->NextSiblingElement("item");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->Attribute("note"), "kept");
    EXPECT_NE(first->FirstChildElement("remark"), nullptr);
    EXPECT_EQ(first->Attribute("mirror"), nullptr);
    EXPECT_STREQ(second->Attribute("x"), "310");
    EXPECT_EQ(second->Attribute("note"), nullptr) << "nothing of the first item reaches the second";
}

// Garden has two entries in items, the Thing and the Magazine; its Texture is held in textures.
TEST_F(VevezFieldEditor, EditsAreSavedAndADeletedItemIsLeftOut)
{
    state.info.setBool("DevMode", true);
    VevezISpyField field;
    field.LoadLevel("Garden");
    field.AcceptMessage(Message("KeyPress", "-116"));
    ASSERT_EQ(field.editIndex, 0);
    // This item is deleted next, so 42 must not reach the file.
    field.items[0]->x = 42.0f;
    field.AcceptMessage(Message("KeyPress", "-46"));
    // The deleted item leaves the list by this update, and index 0 then means the other item.
    field.Update(0.01f);
    ASSERT_EQ(field.items.size(), 1u);
    field.items[0]->x = 77.0f;
    ASSERT_TRUE(field.SaveLevel());

    // A second field reads the file, so the values cannot come from the first one's memory.
    VevezISpyField again;
    again.LoadLevel("Garden");
    ASSERT_EQ(again.items.size(), 1u);
    EXPECT_FLOAT_EQ(again.items[0]->x, 77.0f);
    EXPECT_EQ(again.textures.size(), 1u);
}

TEST_F(VevezFieldEditor, F9OutsideDeveloperModeAndALevelTheFileLacksSaveNothing)
{
    VevezISpyField field;
    field.LoadLevel("Nails");
    field.AcceptMessage(Message("KeyPress", "-120"));
    // Whole bytes are compared, so even a save that altered no value but rewrote the quotes would
    // show.
    EXPECT_EQ(ReadAll(folder.file("VevezISpy_Settings.xml")), original);

    field.levelName = "Elsewhere";
    EXPECT_FALSE(field.SaveLevel());
    EXPECT_EQ(ReadAll(folder.file("VevezISpy_Settings.xml")), original);
}

} // namespace
