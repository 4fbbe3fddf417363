// The pick list and the list editor: filled by "Init" and "AddItem" at the
// mouse, a click picks an entry (also below the drawn rows), "Save" hands
// back only the entries that are not empty, and the editor's own buttons
// answer their hotkeys once.
#include <algorithm>
#include <memory>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/InputState.h"
#include "EditorsTestSupport.h"
#include "Editors/Combobox.h"
#include "Editors/ComboboxEditable.h"
#include "Support/WorkingFolder.h"

namespace {

// A widget as the layer reader makes it, from an element of its own.
template <class Widget>
std::unique_ptr<Widget> Made(const std::string& name)
{
    // rapidxml parses in place and its nodes point into this text, so it has to be writable and
    // outlive the document. Both are gone on return: the widget must take all it needs from the
    // element while it is being constructed.
    std::string xml = "<W name='" + name + "'/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    return std::make_unique<Widget>(name, static_cast<const Core::XmlNode*>(document.first_node()));
}

// Tests below depend on these numbers: key -45 is sent as the insert hotkey, and (80, 310) hits
// the Save cell, which spans x 70 to 110 and y 300 to 320.
const char* const kSettings =
    "<ISpySettings>"
    "<ComboboxEditable>"
    "<cell x='20' y='300' width='40' height='20' command='cell_insert' key='-45' text='+'/>"
    "<cell x='70' y='300' width='40' height='20' command='Save' text='S'/>"
    "<ItemEditor><cell x='0' y='2' width='20' height='20' command='cell_delete' text='-'/></ItemEditor>"
    "</ComboboxEditable>"
    "</ISpySettings>";

// Puts a settings file into the working folder before a test makes its widgets, because they have
// their buttons as soon as they are constructed. The input state is global, so it is reset before
// and after each test.
class ComboboxTest : public EditorTest
{
protected:
    ComboboxTest()
    {
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        folder.write("ISpySettings.xml", kSettings);
    }
    ~ComboboxTest() override { Core::inputState.reset(); }

    // "Init" with the mouse at (100, 600), then one "AddItem" per entry.
    template <class List>
    void fill(List& list, const std::vector<std::string>& entries, const std::string& command = "group")
    {
        // Mouse input counts y from the top of the window, the lists from the bottom: 767 - 600 =
        // 167 goes in, and in a window 768 high 767 - 167 = 600 comes out. This must precede Init,
        // which places the list at the mouse.
        Core::inputState.OnMouse(100, 767 - 600);
        Message init("Init");
        init.getVariables().setWidget("parent", &parent);
        init.getVariables().setString("command", command);
        list.AcceptMessage(init);
        for (const std::string& entry : entries)
            list.AcceptMessage(Message("AddItem", entry));
        // Drops the messages queued so far, so a test sees only what its own actions cause.
        queued();
    }
    // A point on row i of a list whose corner is at (100, 600).
    static IPoint onRow(int i) { return IPoint(150, 600 - 20 * i - 10); }

    WorkingFolder folder;
    RecordingOwner parent;
};

TEST_F(ComboboxTest, APickReportsTheEntryAndAsksToClose)
{
    auto made = Made<Combobox>("Combobox1");
    Combobox& box = *made;
    fill(box, {"", "Fruit", "Tools"});
    EXPECT_EQ(box.list.position, IPoint(100, 600)) << "the list stands at the mouse, not at (20, 540)";
    EXPECT_EQ(box.list.rows.size(), 3u);
    EXPECT_EQ(box.list.rows[0].property.value, "");

    EXPECT_FALSE(box.MouseDown(onRow(1)));
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_TRUE(parent.received[0].is("OnSelectInCombobox", "group"));
    EXPECT_EQ(parent.received[0].getVariables().getString("value"), "Fruit");
    EXPECT_EQ(Described(queued()), std::vector<std::string>{"PopLayer//0"});

    parent.received.clear();
    box.MouseDown(IPoint(150, 610));
    ASSERT_EQ(parent.received.size(), 1u) << "10 above the first row is the first row";
    EXPECT_EQ(parent.received[0].getVariables().getString("value"), "");

    parent.received.clear();
    queued();
    box.MouseDown(IPoint(500, 590));
    EXPECT_TRUE(parent.received.empty()) << "beside the column nothing is picked";
    EXPECT_TRUE(queued().empty()) << "and the list stays";

    fill(box, {"Again"});
    EXPECT_EQ(box.names, std::vector<std::string>{"Again"}) << "Init empties the list";
}

TEST_F(ComboboxTest, EntriesBelowTheTenDrawnRowsCanStillBePicked)
{
    auto made = Made<Combobox>("Combobox1");
    Combobox& box = *made;
    std::vector<std::string> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back("e" + std::to_string(i));
    fill(box, entries);
    EXPECT_EQ(box.list.visibleRows, 10);
    box.MouseWheel(-1);
    EXPECT_EQ(box.list.scroll, 0) << "the pick list takes no wheel";

    // y = 600 - 200 - 10 = 390, so (600 - 390) / 20 = 10: the row follows from the distance to the
    // corner, with no limit at the ten rows drawn.
    box.MouseDown(onRow(10));
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0].getVariables().getString("value"), "e10");
}

TEST_F(ComboboxTest, WithoutAParentAPickStillAsksToClose)
{
    auto made = Made<Combobox>("Combobox1");
    Combobox& box = *made;
    box.AcceptMessage(Message("Init"));
    box.AcceptMessage(Message("AddItem", "only"));
    EXPECT_EQ(box.parent, nullptr);
    Core::inputState.OnMouse(0, 0);
    // Worked out from the list's own corner, because this test does not set the mouse before Init:
    // 10 below the corner is the middle of row 0.
    box.MouseDown(IPoint(box.list.position.x + 20, box.list.position.y - 10));
    EXPECT_EQ(Described(queued()), std::vector<std::string>{"PopLayer//0"});
}

TEST_F(ComboboxTest, SaveHandsBackTheEntriesThatAreNotEmpty)
{
    auto made = Made<ComboboxEditable>("Combobox2");
    ComboboxEditable& editor = *made;
    fill(editor, {"apple", "", "pear"});
    editor.AcceptMessage(Message("Save"));
    EXPECT_EQ(Described(parent.received),
              (std::vector<std::string>{"NamesClear//0", "NamesAdd/apple/0", "NamesAdd/pear/0", "NamesEnd//0"}));
    const std::vector<Message> sent = queued();
    EXPECT_EQ(CountNamed(sent, "Save"), 2) << "the script handler hears of it from the list and from the editor";

    parent.received.clear();
    // This Init names no parent and so must also forget the one from fill; otherwise Save would
    // still report x to it.
    editor.AcceptMessage(Message("Init"));
    editor.AcceptMessage(Message("AddItem", "x"));
    editor.AcceptMessage(Message("Save"));
    EXPECT_TRUE(parent.received.empty()) << "without a parent nothing is sent";
}

TEST_F(ComboboxTest, TheEditorsButtonsComeFromTheSettingsAndAnswerTheirHotkeyOnce)
{
    auto made = Made<ComboboxEditable>("Combobox2");
    ComboboxEditable& editor = *made;
    ASSERT_EQ(editor.buttons.size(), 2u);
    ASSERT_EQ(editor.list.buttons.size(), 1u) << "the \"ItemEditor\" cells replace the shared list buttons";
    EXPECT_EQ(editor.list.buttons[0].command, "cell_delete");

    fill(editor, {"a", "b"});
    // Row 0 is selected after filling, so the empty entry goes in at index 1. Handling the key
    // twice would give four entries.
    editor.AcceptMessage(Key(-45));
    EXPECT_EQ(editor.names, (std::vector<std::string>{"a", "", "b"})) << "one insertion, after the selected row";

    // A press and release on the "S" button: its command reaches the scripts.
    editor.MouseDown(IPoint(80, 310));
    editor.MouseUp(IPoint(80, 310));
    const std::vector<Message> sent = queued();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const Message& m) { return m.is("Command", "Save"); }), 2)
        << "once from the list, once from the editor";
}

TEST_F(ComboboxTest, TheTinyXmlFormsAreBuiltAlike)
{
    // The element is bare, so title, corner and size are the widgets' own defaults, while the
    // buttons come from the settings file. The corner (20, 540) holds only until Init moves the
    // list to the mouse.
    const TiXmlElement element("W");
    ComboboxEditable editor("Combobox2", &element);
    EXPECT_EQ(editor.buttons.size(), 2u);
    EXPECT_EQ(editor.list.buttons.size(), 1u);
    EXPECT_EQ(editor.list.title, "Edit this list:");
    Combobox box("Combobox1", &element);
    EXPECT_EQ(box.list.title, "Select from list:");
    EXPECT_EQ(box.list.position, IPoint(20, 540));
    EXPECT_EQ(box.list.visibleRows, 10);
    EXPECT_EQ(box.list.width, 200);
}

TEST_F(ComboboxTest, TheListEditorTypesIntoTheEntries)
{
    auto made = Made<ComboboxEditable>("Combobox2");
    ComboboxEditable& editor = *made;
    fill(editor, {"pea"});
    // The click makes the list active for typing. The letter then has to land behind the last one
    // for "pea" to become "pear", which is why key -35 is sent before it.
    editor.MouseDown(onRow(0));
    editor.MouseUp(onRow(0));
    EXPECT_TRUE(editor.list.active);
    editor.AcceptMessage(Key(-35));
    editor.AcceptMessage(Key('r'));
    EXPECT_EQ(editor.names[0], "pear");
}

} // namespace
