// The group editor over a board of the test's own: the pair rows (never
// fewer than 8, never fewer than the level has), what a save writes into
// the board's tables, group names given twice or not at all, Escape, the
// object column's selection, wheel and list editor, all as the board opens
// it ("Clear", then "AddItem" per entry).
#include <memory>

#include <rapidxml.hpp>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "EditorsTestSupport.h"
#include "Editors/ComboboxEditable.h"
#include "Editors/GroupEditorWidget.h"
#include "FakeEditorBoard.h"
#include "Support/WorkingFolder.h"

namespace {

// The settings the editor is built from. The three GroupEditor cells become its own buttons, and
// only the save button has a hotkey, -113. The EditList cell is the "+" of the list columns; its x
// of 180 and width of 20 are why the tests press 185 right of a column's edge.
const char* const kSettings =
    "<ISpySettings>"
    "<GroupEditor>"
    "<cell x='800' y='100' width='40' height='20' command='cell_insert_pair' text='+'/>"
    "<cell x='850' y='100' width='40' height='20' command='cell_delete_pair' text='-'/>"
    "<cell x='900' y='100' width='40' height='20' command='cell_save_exit' text='S' key='-113'/>"
    "</GroupEditor>"
    "<EditList><cell x='180' y='2' width='20' height='20' command='cell_insert' text='+'/></EditList>"
    "</ISpySettings>";

// Enter is -13 here, while the text field's own test sends it as 13.
const int kEscape = -27, kDown = -40, kEnter = -13;

// Builds a widget from a one-element XML text. rapidxml parses in place and its nodes point into
// the string, so the string and the document must outlive the constructor call; both are gone when
// this returns. The caller takes over the new widget.
template <class Widget>
Widget* Made(const std::string& name)
{
    std::string xml = "<W name='" + name + "'/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    return new Widget(name, static_cast<const Core::XmlNode*>(document.first_node()));
}

class GroupEditorTest : public EditorTest
{
protected:
    GroupEditorTest()
    {
        // The settings file has to be in the working folder before the editor is made; an editor
        // made without it has no buttons and shows no rows.
        folder.write("ISpySettings.xml", kSettings);
        // The input state is global, so a mouse position or held key from another test is cleared
        // before the screen size is set.
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        editor.reset(Made<GroupEditorWidget>("EditGroup"));
        // With this pointer set the editor works on the test's board instead of finding the live
        // one itself.
        editor->board = &board;
    }
    ~GroupEditorTest() override
    {
        // This body runs before the members are destroyed, so the layers a test added are cleared
        // while the editor, which a list editor may hold as its parent, still exists.
        Core::inputState.reset();
        Core::guiManager.clear();
    }

    // The board's opening of the editor.
    void open()
    {
        // Clearing makes the editor start again from the board: the object records and pair rows
        // are there after this message alone. The groups come only with the "AddItem" messages
        // that follow.
        editor->AcceptMessage(Message("Clear"));
        // One message goes out per entry, so a group without entries would not reach the editor at
        // all.
        for (const auto& group : board.groups[0])
            for (const std::string& entry : group.second) {
                Message add("AddItem");
                add.getVariables().setString("group_name", group.first);
                add.getVariables().setString("item_name", entry);
                editor->AcceptMessage(add);
            }
        // Drops what the opening itself queued, so that a test counts only the messages of its own
        // steps.
        queued();
    }
    // A point on record k of the unscrolled object column.
    static IPoint onRecord(int k) { return IPoint(12, 490 - 20 * k); }
    // Objects o0 .. o(n-1) and pairs (o0, o1), (o1, o2) ... of them.
    void objectsAndPairs(int objects, int pairs)
    {
        // Pair i joins object i to object i + 1, so the last pair needs the object numbered like
        // the count of pairs. For every pair to name existing objects, there must be more objects
        // than pairs, as in 5 and 3: the last pair is o2-o3.
        for (int i = 0; i < objects; ++i)
            board.AddObject("o" + std::to_string(i), {"name" + std::to_string(i)});
        for (int i = 0; i < pairs; ++i)
            board.pairs.emplace_back("o" + std::to_string(i), "o" + std::to_string(i + 1));
    }
    // Sends the command text a button carries in the settings, without going through the mouse or
    // a hotkey.
    void command(const std::string& text) { editor->AcceptMessage(Message("Command", text)); }
    static std::vector<std::string> PairTexts(const std::vector<ItemPair>& pairs)
    {
        std::vector<std::string> out;
        for (const ItemPair& pair : pairs)
            out.push_back(pair.objectId1 + "-" + pair.objectId2);
        return out;
    }

    // Members are destroyed in reverse order, so the editor goes first, while the board it points
    // to and the folder are still there.
    WorkingFolder folder;
    FakeEditorBoard board;
    std::unique_ptr<GroupEditorWidget> editor;
};

TEST_F(GroupEditorTest, ThreePairsShowEightRowsAndSaveExactlyThree)
{
    objectsAndPairs(5, 3);
    open();
    // pairCount equals the number of objects, 5, and not the number of pairs, 3.
    EXPECT_EQ(editor->pairCount, 5);
    EXPECT_EQ(editor->pairNames1, (std::vector<std::string>{"o0", "o1", "o2", "", "", "", "", ""}));
    EXPECT_EQ(editor->pairNames2, (std::vector<std::string>{"o1", "o2", "o3", "", "", "", "", ""}));
    EXPECT_EQ(editor->pairList1.GetCount(), 8);

    // Rows 4 to 6 each break a different rule for a pair, and rows 3 and 7 stay empty. A save must
    // leave out all five and keep the order of the three good rows.
    editor->pairNames1[4] = "o4";
    editor->pairNames2[4] = "o4"; // a pair of one object
    editor->pairNames1[5] = "o4";
    editor->pairNames2[5] = "nobody"; // no such object
    editor->pairNames1[6] = "o4"; // the other half empty
    command("cell_save_exit");
    EXPECT_EQ(PairTexts(board.pairs), (std::vector<std::string>{"o0-o1", "o1-o2", "o2-o3"}));
    EXPECT_EQ(CountNamed(board.received, "SaveGroups"), 1);
    EXPECT_EQ(CountNamed(queued(), "Command"), 3) << "the scripts hear of the save from both pair columns and the editor";
}

TEST_F(GroupEditorTest, PairsPastTheEighthRowAreKept)
{
    objectsAndPairs(13, 8);
    open();
    // All eight rows are taken, so the insertion adds a ninth at index 8. Eight rows fit in the
    // column, so a scroll of 1 shows rows 1 to 8.
    command("cell_insert_pair");
    ASSERT_EQ(editor->pairNames1.size(), 9u);
    ASSERT_EQ(editor->pairNames2.size(), 9u);
    EXPECT_EQ(editor->pairList1.selected, 8);
    EXPECT_EQ(editor->pairList2.selected, 8);
    EXPECT_EQ(editor->pairList1.scroll, 1) << "both columns scroll to show the new row";
    EXPECT_EQ(editor->pairList2.scroll, 1);
    // Both names must belong to objects of the board, or the save would drop the row. The 13
    // objects run from o0 to o12.
    editor->pairNames1[8] = "o11";
    editor->pairNames2[8] = "o12";
    command("cell_save_exit");
    ASSERT_EQ(board.pairs.size(), 9u);
    EXPECT_EQ(board.pairs[8].objectId1, "o11");

    // The next opening shows all nine, and a level of twelve keeps twelve.
    open();
    EXPECT_EQ(editor->pairNames1.size(), 9u);
    // Adds o9-o10, o10-o11 and o11-o12 straight to the board, behind the editor's back, so the
    // rows change only with the next opening.
    for (int i = 9; i < 12; ++i)
        board.pairs.emplace_back("o" + std::to_string(i), "o" + std::to_string(i + 1));
    open();
    EXPECT_EQ(editor->pairList1.GetCount(), 12);
    command("cell_save_exit");
    EXPECT_EQ(board.pairs.size(), 12u);

    // Saving leaves the rows in the editor, so this deletion starts from twelve. The two columns
    // must lose a row together, since a pair is read from the same index in both.
    command("cell_delete_pair");
    EXPECT_EQ(editor->pairNames1.size(), 11u) << "both columns lose their last row";
    EXPECT_EQ(editor->pairNames2.size(), 11u);
}

TEST_F(GroupEditorTest, APairCommandOnEmptyColumnsEndsAtOnce)
{
    objectsAndPairs(2, 0);
    open();
    // A level without pairs still opens with eight empty rows, so eight deletions empty both
    // columns.
    for (int i = 0; i < 8; ++i)
        command("cell_delete_pair");
    EXPECT_EQ(editor->pairList1.GetCount(), 0);
    queued();
    command("cell_delete_pair");
    // A command that is carried out is heard three times, the third time from the editor itself.
    // With no row left to delete, that third message is missing.
    EXPECT_EQ(CountNamed(queued(), "Command"), 2) << "only the pair columns pass it on";
}

TEST_F(GroupEditorTest, SavingKeepsTheSecondTextsAlignedWithTheGroups)
{
    objectsAndPairs(2, 0);
    // Table 0 holds the entries the editor shows and table 1 their second texts, matched by group
    // name and position. Fruit is one second text short, Tools has one too many, and Gone has no
    // group in table 0.
    board.groups[0] = {{"Fruit", {"apple", "pear", "plum"}}, {"Tools", {"saw"}}};
    board.groups[1] = {{"Fruit", {"Apple", "Pear"}}, {"Tools", {"Saw", "Hammer"}}, {"Gone", {"x"}}};
    open();
    EXPECT_EQ(editor->groupNames, (std::vector<std::string>{"Fruit", "Tools"}));
    command("cell_save_exit");
    EXPECT_EQ(board.groups[0], (IEditorBoard::GroupTable{{"Fruit", {"apple", "pear", "plum"}}, {"Tools", {"saw"}}}));
    EXPECT_EQ(board.groups[1], (IEditorBoard::GroupTable{{"Fruit", {"Apple", "Pear", ""}}, {"Tools", {"Saw"}}}))
        << "earlier texts at their places, padded or cut to the entries, other names gone";

    // The second texts are looked up under the new name. Table 1 has no "Kit", so its single entry
    // gets one empty text.
    editor->groupNames[1] = "Kit";
    command("cell_save_exit");
    EXPECT_EQ(board.groups[1], (IEditorBoard::GroupTable{{"Fruit", {"Apple", "Pear", ""}}, {"Kit", {""}}}))
        << "a renamed group loses its second texts";
}

TEST_F(GroupEditorTest, AGroupNamedTwiceIsRefusedWithAQuestion)
{
    GlobalLogCapture log;
    objectsAndPairs(2, 1);
    board.groups[0] = {{"Fruit", {"apple"}}, {"Tools", {"saw"}}};
    board.groups[1] = board.groups[0];
    open();
    // The name is written past the list control, so the list is refreshed before the save. In the
    // board's tables a second "Fruit" could not stand beside the first, because the group name is
    // their key.
    editor->groupNames[1] = "Fruit";
    editor->groupList.Refresh();
    command("cell_save_exit");
    EXPECT_EQ(CountNamed(board.received, "SaveGroups"), 0);
    // The check for doubled names must come before the first write to the board, or a refused save
    // would leave the tables half changed.
    EXPECT_EQ(board.groups[0].size(), 2u) << "the board's tables are untouched";
    EXPECT_TRUE(editor->question.visible);
    EXPECT_NE(editor->question.question.find("\"Fruit\""), std::string::npos);
    EXPECT_NE(log.logged().find("the group name \"Fruit\" is given twice: nothing is saved"), std::string::npos);
    EXPECT_EQ(CountNamed(queued(), "Command"), 2) << "only the pair columns pass it on";

    // "Yes" takes the user to the second name.
    const IRect box = editor->question.rect;
    // The button's rect is relative to the question's box, so the box's corner is added. The point
    // lies 5 pixels inside the button's left edge.
    const IPoint yes(box.x + editor->question.buttons[0].rect.x + 5, box.y + 15);
    EXPECT_TRUE(editor->MouseDown(yes));
    editor->MouseUp(yes);
    EXPECT_FALSE(editor->question.visible);
    // Of the two equal names the later one, index 1, is selected, and mode 0 sends the keys to the
    // group column.
    EXPECT_EQ(editor->groupList.GetActiveSelection(), 1);
    EXPECT_EQ(editor->currentGroup, 1);
    EXPECT_EQ(editor->mode, 0);
    // End moves the caret behind "Fruit" first, so the letter typed next gives "Fruits" wherever
    // the caret was.
    editor->AcceptMessage(Key(-35));
    editor->AcceptMessage(Key('s'));
    EXPECT_EQ(editor->groupNames[1], "Fruits") << "typing renames it";
    command("cell_save_exit");
    EXPECT_EQ(CountNamed(board.received, "SaveGroups"), 1);
    EXPECT_EQ(board.groups[0].count("Fruits"), 1u);
}

TEST_F(GroupEditorTest, AGroupWithoutANameIsSkippedAndLogged)
{
    GlobalLogCapture log;
    objectsAndPairs(2, 0);
    board.groups[0] = {{"Fruit", {"apple"}}, {"Tools", {"saw", "axe"}}};
    open();
    // Emptying the name stands for a group that was never named. Its two entries are lost with it,
    // and the log gives their number.
    editor->groupNames[1] = "";
    command("cell_save_exit");
    EXPECT_EQ(board.groups[0], (IEditorBoard::GroupTable{{"Fruit", {"apple"}}}));
    EXPECT_EQ(board.groups[1].count(""), 0u);
    EXPECT_NE(log.logged().find("a group without a name is not saved (2 entries)"), std::string::npos);
}

TEST_F(GroupEditorTest, EscapeAsksToCloseAndSavesNothing)
{
    objectsAndPairs(3, 1);
    board.groups[0] = {{"Fruit", {"apple"}}};
    open();
    // A changed group name and a second complete pair are left unsaved, so a save on the way out
    // would show in the board's tables.
    editor->groupNames[0] = "Veg";
    editor->pairNames1[1] = "o1";
    editor->pairNames2[1] = "o2";
    editor->AcceptMessage(Key(kEscape));
    // The editor answers Escape with a request to close its layer and keeps the key to itself, so
    // "PopLayer" is the whole queue.
    EXPECT_EQ(Described(queued()), std::vector<std::string>{"PopLayer//0"}) << "the key itself goes no further";
    EXPECT_TRUE(board.received.empty());
    EXPECT_EQ(board.groups[0].count("Fruit"), 1u);
    EXPECT_EQ(board.pairs.size(), 1u);
}

TEST_F(GroupEditorTest, TheButtonsAnswerTheirHotkeysOnlyWithoutASelectedObject)
{
    objectsAndPairs(3, 1);
    open();
    // The save button's key from the settings. With no object selected it works like a press on
    // the button.
    editor->AcceptMessage(Key(-113));
    EXPECT_EQ(CountNamed(board.received, "SaveGroups"), 1);

    // A press on a record selects its object. From then on the same key goes to the selection, so
    // the number of saves stays at 1.
    editor->MouseDown(onRecord(0));
    ASSERT_NE(editor->selectedPair, nullptr);
    editor->AcceptMessage(Key(-113));
    EXPECT_EQ(CountNamed(board.received, "SaveGroups"), 1) << "the selected object takes the keys";
}

TEST_F(GroupEditorTest, ThePairColumnsStayOnOneRow)
{
    objectsAndPairs(4, 3);
    open();
    // Rows are 20 high and run downwards from y = 545, while y grows upwards. Two rows and half a
    // row below the top is the middle of row 2.
    editor->MouseDown(IPoint(550, 545 - 2 * 20 - 10));
    EXPECT_EQ(editor->pairList1.GetActiveSelection(), 2);
    // The press lands in the first column, and the second must follow it, because the two halves
    // of a pair are edited on one row.
    EXPECT_EQ(editor->pairList2.selected, 2);
}

TEST_F(GroupEditorTest, ArrowsMoveTheObjectSelectionWithinTheColumn)
{
    objectsAndPairs(3, 0);
    open();
    editor->MouseDown(onRecord(1));
    ASSERT_EQ(editor->selectedPairIndex, 1);
    EXPECT_TRUE(editor->pairRecords[1].marked);
    // From object 1 the first Down reaches object 2, the last of three, and the other three
    // presses must change nothing.
    for (int i = 0; i < 4; ++i)
        editor->AcceptMessage(Key(kDown));
    EXPECT_EQ(editor->selectedPairIndex, 2) << "never past the last object";
    // selectedPair points into pairRecords and has to agree with selectedPairIndex; the mark moves
    // along with both.
    EXPECT_EQ(editor->selectedPair, &editor->pairRecords[2]);
    EXPECT_FALSE(editor->pairRecords[1].marked);
    EXPECT_TRUE(editor->pairRecords[2].marked);

    // At the height of the selected record but right of its box, so the press hits no record and
    // clears the selection.
    editor->MouseDown(IPoint(230, onRecord(2).y));
    EXPECT_EQ(editor->selectedPair, nullptr) << "a record's box is 200 wide although 250 are drawn";
}

TEST_F(GroupEditorTest, TheObjectColumnScrollsOnlyUnderTheMouseAndNoFurtherThanTheLastRecord)
{
    objectsAndPairs(6, 0);
    open();
    // The wheel message carries no position, so the editor takes it from the input state. At x =
    // 100 the mouse is over the object column, at x = 300 beside it.
    Core::inputState.OnMouse(100, 400);
    editor->MouseWheel(-1);
    EXPECT_EQ(editor->pairScroll, 30);
    // Together with the first notch that is six times 30 = 180, held at 100, where the last of the
    // six records is the first one shown.
    for (int i = 0; i < 5; ++i)
        editor->MouseWheel(-1);
    EXPECT_EQ(editor->pairScroll, 100) << "(6 - 1) x 20";
    // Ten notches back would be 300, far more than the 100 scrolled, so the scroll stops at 0.
    editor->MouseWheel(10);
    EXPECT_EQ(editor->pairScroll, 0);
    Core::inputState.OnMouse(300, 400);
    editor->MouseWheel(-1);
    EXPECT_EQ(editor->pairScroll, 0);
}

TEST_F(GroupEditorTest, EnterOpensTheListEditorOnTheObjectsNamesAndSaveWritesThemBack)
{
    objectsAndPairs(4, 0);
    board.AddObject("cup", {"cup", "mug"}, {"Cup", "Mug"});
    // The editor reaches the list editor by name through the GUI manager, so the layer and its
    // widget must be registered before Enter is pressed. The test keeps a plain pointer; the
    // layers are cleared in the fixture's destructor.
    Layer* layer = new Layer("Combobox2");
    auto* names = Made<ComboboxEditable>("Combobox2");
    layer->addWidget(names);
    Core::guiManager.addLayer(layer);
    open();

    // The cup was added after o0 to o3, so it is record 4.
    editor->MouseDown(onRecord(4));
    ASSERT_EQ(editor->selectedPairIndex, 4);
    EXPECT_EQ(editor->pairRecords[4].label, "cup(cup;mug;)");
    editor->AcceptMessage(Key(kEnter));
    EXPECT_EQ(names->names, (std::vector<std::string>{"cup", "mug"}));
    EXPECT_EQ(names->parent, editor.get());
    EXPECT_EQ(CountNamed(queued(), "PushCombobox2"), 1);

    // Four entries with one empty: the save leaves the empty one out and writes three names.
    names->names = {"beaker", "", "tumbler", "glass"};
    // The list editor passes the save on to its parent, which the editor set to itself when it
    // opened the list.
    names->AcceptMessage(Message("Save"));
    const ISpyItemPtr cup = board.objects[4];
    EXPECT_EQ(cup->GetTextSlot(0), (std::vector<std::string>{"beaker", "tumbler", "glass"}));
    // There were two second-language names for what are now three names, so one empty text is
    // added to keep the positions matched.
    EXPECT_EQ(cup->GetTextSlot(1), (std::vector<std::string>{"Cup", "Mug", ""}))
        << "the second language as long as the first";
    EXPECT_EQ(editor->pairRecords[4].label, "cup(beaker;tumbler;glass;)");
    ASSERT_EQ(CountNamed(board.received, "InitEditWindow"), 1);
    EXPECT_EQ(board.received.back().getIntegerParam(), 4) << "the board shows that object";
    EXPECT_NE(cup->element.FirstChildElement("text0"), nullptr) << "the names are in the object's element";
}

TEST_F(GroupEditorTest, AnObjectWithoutNamesOpensOneEmptyEntry)
{
    board.AddObject("bare");
    Layer* layer = new Layer("Combobox2");
    auto* names = Made<ComboboxEditable>("Combobox2");
    layer->addWidget(names);
    Core::guiManager.addLayer(layer);
    open();
    // A double click opens the list without a selection made beforehand. An object with no names
    // gets one empty entry, so that there is a line to type into.
    editor->MouseDoubleClick(onRecord(0));
    EXPECT_EQ(names->names, std::vector<std::string>{""});
}

TEST_F(GroupEditorTest, NewGroupsAndEntriesAreTypedIn)
{
    objectsAndPairs(2, 0);
    board.groups[0] = {{"Fruit", {"apple"}}};
    open();
    // A press on the group, then its "+" button inserts a group after it.
    editor->MouseDown(IPoint(350, 300));
    editor->MouseUp(IPoint(350, 300));
    EXPECT_EQ(editor->currentGroup, 0);
    // The group column starts at x = 302 and its "+" covers 180 to 200 from there, so 185 falls
    // inside it. The entry column is hit in the same way from x = 505.
    const IPoint plus(302 + 185, 310 + 10);
    editor->MouseDown(plus);
    editor->MouseUp(plus);
    ASSERT_EQ(editor->groupNames.size(), 2u);
    // groupNames and groupItems are matched by index, so inserting a group has to insert an empty
    // entry list at the same place.
    ASSERT_EQ(editor->groupItems.size(), 2u) << "an entry list for the new group";
    EXPECT_EQ(editor->currentGroup, 1);
    EXPECT_EQ(editor->mode, 0);
    // The new group takes keys at once, unlike a new entry, which must be pressed first.
    editor->AcceptMessage(Key('t'));
    EXPECT_EQ(editor->groupNames[1], "t");

    // The entry column's "+" adds an entry to the new group.
    const IPoint entryPlus(505 + 185, 310 + 10);
    editor->MouseDown(entryPlus);
    editor->MouseUp(entryPlus);
    // Mode 1 means that the entry column is in use. The entry goes to group 1 because that is the
    // current group.
    EXPECT_EQ(editor->mode, 1);
    ASSERT_EQ(editor->groupItems[1], std::vector<std::string>{""});
    // The new entry takes keys once it is pressed.
    editor->MouseDown(IPoint(600, 300));
    editor->MouseUp(IPoint(600, 300));
    editor->AcceptMessage(Key('x'));
    EXPECT_EQ(editor->groupItems[1], std::vector<std::string>{"x"});
    command("cell_save_exit");
    EXPECT_EQ(board.groups[0], (IEditorBoard::GroupTable{{"Fruit", {"apple"}}, {"t", {"x"}}}));
}

TEST_F(GroupEditorTest, ByDefaultTheEditorWorksOnTheLiveBoard)
{
    // This board is not handed to the editor, whose board pointer is left alone. It must exist
    // before the editor is told to open.
    RecordingBoard live;
    std::unique_ptr<GroupEditorWidget> onLive(Made<GroupEditorWidget>("EditGroup"));
    std::string xml = "<picture objectId='hat'/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    live.objects.push_back(ISpyItemPtr(new ISpyItem(document.first_node(), nullptr)));
    // A pair of one object is still shown on opening; only the save drops it.
    live.pairs.emplace_back("hat", "hat");
    live.itemGroups[0]["Hats"] = {"hat"};
    onLive->AcceptMessage(Message("Clear"));
    ASSERT_EQ(onLive->pairRecords.size(), 1u);
    EXPECT_EQ(onLive->pairNames1.front(), "hat");
    // Both lists are replaced together because they are matched by index. The old group "Hats"
    // must not survive the save.
    onLive->groupNames = {"Caps"};
    onLive->groupItems = {{"cap"}};
    onLive->AcceptMessage(Message("Command", "cell_save_exit"));
    EXPECT_EQ(live.itemGroups[0], (IEditorBoard::GroupTable{{"Caps", {"cap"}}}));
    EXPECT_TRUE(live.pairs.empty()) << "a pair of one object is dropped";
    ASSERT_EQ(live.received.size(), 1u);
    EXPECT_TRUE(live.received[0].is("SaveGroups"));
}

TEST_F(GroupEditorTest, WithoutTheSettingsTheColumnsShowNothing)
{
    folder.remove("ISpySettings.xml");
    GlobalLogCapture log;
    std::unique_ptr<GroupEditorWidget> bare(Made<GroupEditorWidget>("EditGroup"));
    // The board is set and holds objects and a pair, so the empty columns come from the lack of
    // settings alone. Not even the usual eight empty rows appear.
    bare->board = &board;
    objectsAndPairs(2, 1);
    bare->AcceptMessage(Message("Clear"));
    EXPECT_TRUE(bare->buttons.empty());
    EXPECT_EQ(bare->pairList1.GetCount(), 0);
    EXPECT_NE(log.logged().find("the group editor has no buttons and shows nothing"), std::string::npos);
}

} // namespace
