// A level edited with the group, localisation and item property editors,
// saved and read again, all through the live board: its level reader, its
// saves into the level file ("SaveGroups", "SaveLevel") and its rebuild of
// an applied item.
#include <array>
#include <filesystem>
#include <map>
#include <ostream>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "App/UserDataPath.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Editors/GroupEditorWidget.h"
#include "Editors/ItemPropertyEditor.h"
#include "Editors/LocalEditorWidget.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/LevelInfo.h"
#include "EditorsTestSupport.h"
#include "Render/FileAccess.h"
#include "Support/WorkingFolder.h"

namespace {

// Edits one level through three editors and checks that what comes back from the file is the
// original plus exactly those edits. The board loads the level, a snapshot of its items becomes
// the expectation, and each edit is made both in an editor and in that snapshot. Each editor's
// change is saved before the next one starts, and a second board then reads the file afresh. The
// level covers the awkward cases: several names in a language, one language shorter than the
// other, a numeral group, and children with attributes.
const char* const kLevel =
    "<level><pairs><pair objectId1='cup' objectId2='pot'/></pairs>"
    "<groups><group name='Eggs'><numeral value='Ein Ei' value2='One egg'/>"
    "<numeral value='Zwei Eier' value2='Two eggs'/></group></groups>"
    "<objects>"
    "<picture textureId='p' x='10' y='20' objectId='cup'><text0 value='Tasse'/><text1 value='Cup'/></picture>"
    "<picture textureId='p' x='30' y='40' objectId='pot' angle='12'>"
    "<attributes customer_id='2' note='kept'/><hint x='3' y='4'/>"
    "<text0 value='Topf'/><text0 value='Kessel'/><text1 value='Pot'/><text1 value='Saucepan'/></picture>"
    "<picture textureId='p' x='80' y='20' objectId='tea'><text0 value='Tee'/><text1 value='Tee'/></picture>"
    "<picture textureId='p' x='90' y='20' objectId='jug'><text0 value='Krug'/><text1 value='Jug'/>"
    "<text1 value='Pitcher'/></picture>"
    "<picture textureId='p' x='50' y='60' objectId='egg_1' group='Eggs' name='Ei'><text1 value='Egg'/></picture>"
    "<picture textureId='p' x='70' y='60' objectId='egg_2' group='Eggs' name='Ei'><text1 value='Egg'/></picture>"
    "</objects></level>";

const char* const kSettings = "<ISpySettings><Types><Type name='General'><item name='objectId' type='string' value=''/>"
                           "<item name='x' type='int' value='0'/><item name='y' type='int' value='0'/></Type>"
                           "<Type name='Empty'><item name='note' type='string' value='optionality_'/></Type>"
                           "</Types>"
                              "<GroupEditor><cell x='900' y='100' width='40' height='20' command='cell_save_exit' "
                              "text='S'/></GroupEditor></ISpySettings>";

// What an item must keep through a save: its names, its group, its kind
// and its own attributes and children.
struct Kept
{
    // Index 0 holds the text0 names and index 1 the text1 names, in the order of the level.
    std::array<std::vector<std::string>, 2> texts;
    std::string group, attributes, children;
    int customerId = -1;
    IPoint corner;

    bool operator==(const Kept& other) const
    {
        return texts == other.texts && group == other.group && attributes == other.attributes &&
               children == other.children && customerId == other.customerId && corner == other.corner;
    }
};

std::string Printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    // Leaves out line breaks and indentation, so that a child prints as the one-line text the test
    // compares with.
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

// Lets the test library show a mismatch. The corner is compared but not printed; a moved item is
// seen by the x and y among its attributes.
std::ostream& operator<<(std::ostream& out, const Kept& kept)
{
    for (const auto& language : kept.texts) {
        for (const std::string& name : language)
            out << name << ";";
        out << " | ";
    }
    return out << kept.group << " | " << kept.attributes << " | " << kept.children << " | " << kept.customerId;
}

class EditorsRoundTrip : public EditorTest
{
protected:
    EditorsRoundTrip()
    {
        UserDataPath = folder.file("user") + "/";
        folder.write("ISpySettings.xml", kSettings);
        Render::CreateDirectoryPath("levels");
        folder.write("levels/Level.xml", kLevel);
        level.id = "Level";
        level.path = "levels/Level.xml";
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        moveObjectMode = false;
        ISpyEditorMode = true; // the board editor is on, as F2 leaves it
        // The board reads this test's editor settings, not an earlier test's.
        board.LoadEditorSettings();
    }
    ~EditorsRoundTrip() override
    {
        // These are globals that outlive the test, so each is put back by hand; the board lets its
        // level go while the folder still exists.
        ISpyEditorMode = false;
        editorButtons.clear();
        propertyTypes.clear();
        board.ClearLevel();
        englishTexts = 1;
        moveObjectMode = false;
        Core::inputState.reset();
        Core::guiManager.clear();
        UserDataPath.clear();
    }

    static std::map<std::string, Kept> kept(const std::vector<ISpyItemPtr>& objects)
    {
        std::map<std::string, Kept> out;
        for (const ISpyItemPtr& item : objects) {
            // Keyed by objectId: two items of one id would run together in one entry, so the
            // level's ids must differ.
            Kept& k = out[item->objectId];
            k.texts = item->texts;
            // Attribute returns null when there is none, which a std::string cannot be made from.
            k.group = item->element.Attribute("group") ? item->element.Attribute("group") : "";
            // The name attribute is left out of the comparison; the order of the others counts,
            // and each one adds a trailing space.
            for (const TiXmlAttribute* a = item->element.FirstAttribute(); a; a = a->Next())
                if (std::string(a->Name()) != "name")
                    k.attributes += std::string(a->Name()) + "=" + a->Value() + " ";
            // Only these two kinds of child are kept as text, in file order; the names are
            // compared through texts.
            for (const TiXmlElement* child = item->element.FirstChildElement(); child;
                 child = child->NextSiblingElement())
                if (std::string(child->Value()) == "hint" || std::string(child->Value()) == "attributes")
                    k.children += Printed(*child);
            k.customerId = item->customerId;
            k.corner = item->GetTopLeft();
        }
        return out;
    }
    int indexOf(const std::string& objectId) const
    {
        for (std::size_t i = 0; i < board.objects.size(); ++i)
            if (board.objects[i]->objectId == objectId)
                return int(i);
        return -1;
    }
    // The group editor as the board opens it: its groups' entries one by one.
    void editGroups(GroupEditorWidget& editor)
    {
        // Clearing comes first and the entries are then sent in again, since the test later
        // expects both numerals of Eggs in the saved file.
        editor.AcceptMessage(Message("Clear"));
        for (const auto& group : board.GetGroup(0))
            for (const std::string& entry : group.second) {
                Message add("AddItem");
                add.getVariables().setString("group_name", group.first);
                add.getVariables().setString("item_name", entry);
                editor.AcceptMessage(add);
            }
    }

    // Declared first and so destroyed last, after the board that works in it.
    WorkingFolder folder;
    ISpyField board;
    LevelInfo level;
};

TEST_F(EditorsRoundTrip, EveryItemKeepsBothLanguagesItsAttributesAndChildren)
{
    board.InitForEditor(&level);
    ASSERT_EQ(board.objects.size(), 6u);
    // Taken before the first edit; from here on each edit is entered by hand, so an unwanted
    // change to another item shows up as a difference.
    std::map<std::string, Kept> expected = kept(board.objects);

    // A second pair typed into the group editor, and saved.
    std::string xml = "<W name='EditGroup'/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    GroupEditorWidget groups("EditGroup", static_cast<const Core::XmlNode*>(document.first_node()));
    editGroups(groups);
    // Row 0 is the pair from the level. The new pair needs a blank row 1 to go into, as at throws
    // without one.
    ASSERT_EQ(groups.pairNames1.at(0), "cup");
    groups.pairNames1.at(1) = "tea";
    groups.pairNames2.at(1) = "jug";
    groups.AcceptMessage(Message("Command", "cell_save_exit"));
    ASSERT_EQ(board.pairs.size(), 2u);

    // One name changed in the localisation editor, and saved. Its rows pad
    // the shorter language of an object with empty names.
    LocalEditorWidget names("Localization", static_cast<const Core::XmlNode*>(nullptr));
    names.AcceptMessage(Message("Init"));
    // One flat list over the objects: the pot takes indexes 1 and 2, and the two eggs, which
    // belong to a group, are absent. Index 0 is the cup.
    ASSERT_EQ(names.objectEnglish, (std::vector<std::string>{"Cup", "Pot", "Saucepan", "Tee", "Jug", "Pitcher"}));
    names.objectEnglish[0] = "Mug";
    names.AcceptMessage(Message("Command", "cell_save_exit"));
    expected["cup"].texts[1] = {"Mug"};
    expected["jug"].texts[0] = {"Krug", ""};

    // The pot moved by a key in the item window and applied, then the level
    // saved once more.
    board.selectedIndex = indexOf("pot");
    ItemPropertyEditor window(&board);
    window.LoadItem(board.objects[std::size_t(board.selectedIndex)], "");
    // In this mode the key moves the item by one, here x from 30 to 31.
    moveObjectMode = true;
    window.AcceptMessage(Message("KeyPress", "-39"));
    moveObjectMode = false;
    // The press is set directly, so a release on the button is enough to apply; the button's
    // position counts from the window's corner.
    window.applyButton.pressed = true;
    // Holding the old item keeps its address in use, so a rebuilt one cannot come out with the
    // same pointer.
    const ISpyItemPtr before = board.objects[std::size_t(board.selectedIndex)];
    window.MouseUp(IPoint(int(ItemPropertyEditor::windowPosition.x) + window.applyButton.position.x,
                          int(ItemPropertyEditor::windowPosition.y) + window.applyButton.position.y));
    ASSERT_NE(board.objects[std::size_t(board.selectedIndex)], before) << "Apply rebuilt the pot";
    Message save("Command", "SaveLevel");
    save.getVariables().setBool("press", true);
    board.AcceptMessage(save);
    // The expectation follows the rebuild: x is 31, and hint now stands before attributes, which
    // has gained the type Empty.
    expected["pot"].corner.x += 1;
    expected["pot"].attributes = "textureId=p x=31 y=40 objectId=pot angle=12 ";
    expected["pot"].children = "<hint x=\"3\" y=\"4\" /><attributes customer_id=\"2\" note=\"kept\" type=\"Empty\" />";

    EXPECT_NE(ReadAll(level.path), kLevel) << "the level file itself holds the edits";
    // A fresh board starts from the file, so an edit left only in the first board's objects cannot
    // pass for saved.
    ISpyField reader;
    reader.InitForEditor(&level);
    const std::map<std::string, Kept> read = kept(reader.objects);
    for (const auto& item : expected) {
        SCOPED_TRACE(item.first);
        ASSERT_TRUE(read.count(item.first));
        EXPECT_EQ(read.at(item.first), item.second);
    }
    // Index 0 takes the numerals' value, index 1 their value2.
    EXPECT_EQ(reader.itemGroups[0].at("Eggs"), (std::vector<std::string>{"Ein Ei", "Zwei Eier"}));
    EXPECT_EQ(reader.itemGroups[1].at("Eggs"), (std::vector<std::string>{"One egg", "Two eggs"}));
    ASSERT_EQ(reader.pairs.size(), 2u);
    EXPECT_EQ(reader.pairs[0].objectId1, "cup");
    EXPECT_EQ(reader.pairs[1].objectId1, "tea");
    EXPECT_EQ(reader.pairs[1].objectId2, "jug");
    reader.ClearLevel();
}

} // namespace
