// A level edited with the localisation and item property editors, saved
// and read again: the real level reader and the items' own save element,
// with a board of the test's own that writes the level file as the board
// editor does ("SaveGroups", "SaveLevel") and rebuilds an applied item.
#include <array>
#include <map>
#include <ostream>

#include <tinyxml.h>

#include "Editors/ItemPropertyEditor.h"
#include "Editors/LocalEditorWidget.h"
#include "ISpy/ItemClipboard.h"
#include "ISpy/LevelInfo.h"
#include "ItemEditorTestSupport.h"
#include "Support/WorkingFolder.h"

namespace {

const char* const kLevel =
    "<level><pairs><pair objectId1='cup' objectId2='pot'/></pairs>"
    "<groups><group name='Eggs'><numeral value='Ein Ei' value2='One egg'/>"
    "<numeral value='Zwei Eier' value2='Two eggs'/></group></groups>"
    "<objects>"
    "<picture textureId='p' x='10' y='20' objectId='cup'><text0 value='Tasse'/><text1 value='Cup'/></picture>"
    "<picture textureId='p' x='30' y='40' objectId='pot' angle='12'>"
    "<attributes customer_id='2' note='kept'/><hint x='3' y='4'/>"
    "<text0 value='Topf'/><text0 value='Kessel'/><text1 value='Pot'/><text1 value='Saucepan'/></picture>"
    "<picture textureId='p' x='50' y='60' objectId='egg_1' group='Eggs' name='Ei'><text1 value='Egg'/></picture>"
    "<picture textureId='p' x='70' y='60' objectId='egg_2' group='Eggs' name='Ei'><text1 value='Egg'/></picture>"
    "</objects></level>";

const char* const kTypes = "<Types><Type name='General'><item name='objectId' type='string' value=''/>"
                           "<item name='x' type='int' value='0'/><item name='y' type='int' value='0'/></Type>"
                           "<Type name='Empty'><item name='note' type='string' value='optionality_'/></Type>"
                           "</Types>";

// The board's side of the editors as the board editor makes it.
class SavingBoard : public EditingBoard
{
public:
    SavingBoard() : EditingBoard(kTypes) {}

    void AcceptMessage(const Message& message) override
    {
        received.push_back(message);
        if (message.is("SaveGroups"))
            saveGroups();
        else if (message.is("Command", "SaveLevel"))
            saveLevel();
        else if (message.is("ApplyChange"))
            rebuildSelected();
        else
            ISpyField::AcceptMessage(message);
    }

private:
    static TiXmlElement* emptied(TiXmlElement* root, const char* name)
    {
        TiXmlElement* child = root->FirstChildElement(name);
        if (!child)
            child = root->InsertEndChild(TiXmlElement(name))->ToElement();
        child->Clear();
        return child;
    }
    void saveLevel()
    {
        TiXmlDocument document(currentLevel->path);
        ASSERT_TRUE(document.LoadFile());
        TiXmlElement* list = emptied(document.RootElement(), "objects");
        for (const ISpyItemPtr& item : objects) {
            item->StoreTexts();
            list->InsertEndChild(*item->GetSaveElement());
        }
        ASSERT_TRUE(document.SaveFile());
        saveGroups();
    }
    void saveGroups()
    {
        TiXmlDocument document(currentLevel->path);
        ASSERT_TRUE(document.LoadFile());
        TiXmlElement* groups = emptied(document.RootElement(), "groups");
        for (const auto& group : itemGroups[0]) {
            TiXmlElement written("group");
            written.SetAttribute("name", group.first);
            for (std::size_t k = 0; k < group.second.size(); ++k) {
                TiXmlElement numeral("numeral");
                numeral.SetAttribute("value", group.second[k]);
                numeral.SetAttribute("value2", itemGroups[1].at(group.first).at(k));
                written.InsertEndChild(numeral);
            }
            groups->InsertEndChild(written);
        }
        TiXmlElement* pairList = emptied(document.RootElement(), "pairs");
        for (const ItemPair& pair : pairs) {
            TiXmlElement written("pair");
            written.SetAttribute("objectId1", pair.objectId1);
            written.SetAttribute("objectId2", pair.objectId2);
            pairList->InsertEndChild(written);
        }
        ASSERT_TRUE(document.SaveFile());
    }
    void rebuildSelected()
    {
        const ItemClipboard copy(*objects.at(std::size_t(selectedIndex))->GetSaveElement());
        bool findable = false;
        const ISpyItemPtr rebuilt = CreateItem(copy.GetRoot(), findable);
        ASSERT_TRUE(rebuilt);
        objects[std::size_t(selectedIndex)] = rebuilt;
    }
};

// What an item must keep through a save: its names, its group, its kind
// and its own attributes and children.
struct Kept
{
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
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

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
        folder.write("ISpySettings.xml", "<ISpySettings/>");
        folder.write("Level.xml", kLevel);
        level.id = "Level";
        level.path = "Level.xml";
    }
    ~EditorsRoundTrip() override
    {
        board.ClearLevel();
        englishTexts = 1;
    }

    static std::map<std::string, Kept> kept(const std::vector<ISpyItemPtr>& objects)
    {
        std::map<std::string, Kept> out;
        for (const ISpyItemPtr& item : objects) {
            Kept& k = out[item->objectId];
            k.texts = item->texts;
            k.group = item->element.Attribute("group") ? item->element.Attribute("group") : "";
            for (const TiXmlAttribute* a = item->element.FirstAttribute(); a; a = a->Next())
                if (std::string(a->Name()) != "name")
                    k.attributes += std::string(a->Name()) + "=" + a->Value() + " ";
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

    WorkingFolder folder;
    SavingBoard board;
    LevelInfo level;
};

TEST_F(EditorsRoundTrip, EveryItemKeepsBothLanguagesItsAttributesAndChildren)
{
    board.InitForEditor(&level);
    ASSERT_EQ(board.objects.size(), 4u);
    std::map<std::string, Kept> expected = kept(board.objects);

    // One name changed in the localisation editor, and saved.
    LocalEditorWidget names("Localization", static_cast<const Core::XmlNode*>(nullptr));
    names.AcceptMessage(Message("Init"));
    ASSERT_EQ(names.objectEnglish, (std::vector<std::string>{"Cup", "Pot", "Saucepan"}));
    names.objectEnglish[0] = "Mug";
    names.AcceptMessage(Message("Command", "cell_save_exit"));
    expected["cup"].texts[1] = {"Mug"};

    // The pot moved by a key in the item window and applied, then the level
    // saved once more.
    board.selectedIndex = indexOf("pot");
    ItemPropertyEditor window(&board);
    window.LoadItem(board.objects[std::size_t(board.selectedIndex)], "");
    board.moving = true;
    window.AcceptMessage(Message("KeyPress", "-39"));
    board.moving = false;
    window.applyButton.pressed = true;
    window.MouseUp(IPoint(int(ItemPropertyEditor::windowPosition.x) + window.applyButton.position.x,
                          int(ItemPropertyEditor::windowPosition.y) + window.applyButton.position.y));
    ASSERT_EQ(board.received.back().getPublisher(), "ApplyChange");
    board.AcceptMessage(Message("Command", "SaveLevel"));
    expected["pot"].corner.x += 1;
    expected["pot"].attributes = "textureId=p x=31 y=40 objectId=pot angle=12 ";
    expected["pot"].children = "<hint x=\"3\" y=\"4\" /><attributes customer_id=\"2\" note=\"kept\" type=\"Empty\" />";

    SavingBoard reader;
    reader.InitForEditor(&level);
    const std::map<std::string, Kept> read = kept(reader.objects);
    for (const auto& item : expected) {
        SCOPED_TRACE(item.first);
        ASSERT_TRUE(read.count(item.first));
        EXPECT_EQ(read.at(item.first), item.second);
    }
    EXPECT_EQ(reader.itemGroups[0].at("Eggs"), (std::vector<std::string>{"Ein Ei", "Zwei Eier"}));
    EXPECT_EQ(reader.itemGroups[1].at("Eggs"), (std::vector<std::string>{"One egg", "Two eggs"}));
    ASSERT_EQ(reader.pairs.size(), 1u);
    EXPECT_EQ(reader.pairs[0].objectId1, "cup");
    reader.ClearLevel();
}

} // namespace
