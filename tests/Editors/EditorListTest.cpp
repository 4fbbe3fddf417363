// The editors' column of rows over the owner's strings, and the board's
// object list: selection, scrolling, insertion and deletion with their
// reports, typing into the selected row, and a list with nothing in it.
#include "Core/InputState.h"
#include "EditorsTestSupport.h"
#include "Editors/EditorList.h"
#include "Editors/EditorObjectList.h"

namespace {

// Runs two list widgets without a screen: messages, presses and wheel turns are handed to them
// directly, and results are read from their indexes, the strings and what the owner recorded.
// EditorList edits a vector of strings that belongs to the fixture and reports to its owner by
// message, while EditorObjectList works on the board's selectedIndex. The wheel also depends on
// the mouse position in Core::inputState, so a test that expects movement places the mouse before
// turning it.
const int kDown = -40, kUp = -38;

std::vector<std::string> Names(int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back("n" + std::to_string(i));
    return out;
}

class ListTest : public EditorTest
{
protected:
    ListTest() { Core::inputState.reset(); }
    ~ListTest() override { Core::inputState.reset(); }
    // A column at (100, 500), 10 rows of 20 visible, 150 wide.
    EditorList make(int count, int visible = 10)
    {
        // The lists point at this one vector, so a second make replaces the rows of the first list
        // too; finish with a list before making another of a different length.
        names = Names(count);
        EditorList list("Russian", IPoint(100, 500), Color(), &owner, visible, 150, true);
        list.SetItems(&names);
        return list;
    }
    // A point on row i of an unscrolled list.
    static IPoint onRow(int i) { return IPoint(120, 500 - 20 * i - 10); }
    std::vector<std::string> names;
    RecordingOwner owner;
};

TEST_F(ListTest, TheSelectedRowStaysTheLowestVisibleAfterAnyMessage)
{
    EditorList list = make(25);
    list.AcceptMessage(Message("SetActive", 20));
    EXPECT_EQ(list.selected, 20);
    // 20 - 10 + 1, so rows 11 to 20 are in view.
    EXPECT_EQ(list.scroll, 11);

    Core::inputState.setClientSize(1024, 768);
    Core::inputState.OnMouse(120, 767 - 450);
    list.MouseWheel(1);
    EXPECT_EQ(list.scroll, 10) << "the wheel may scroll";
    list.AcceptMessage(Message("Anything"));
    EXPECT_EQ(list.scroll, 11) << "the next message puts it back";
    EXPECT_EQ(Described(queued()), (std::vector<std::string>{"SetActive//20", "Anything//0"}))
        << "handled messages go on to the queue";

    // Indexes outside the 25 rows are held to the nearest end, and for row 0 the scroll stops at 0
    // rather than going to 0 - 10 + 1.
    list.AcceptMessage(Message("SetActive", 99));
    EXPECT_EQ(list.selected, 24);
    list.AcceptMessage(Message("SetActive", -5));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.scroll, 0);
}

TEST_F(ListTest, TheWheelScrollsOnlyALongListUnderTheMouse)
{
    Core::inputState.setClientSize(1024, 768);
    EditorList shortList = make(3);
    shortList.scroll = 2;
    shortList.MouseWheel(-1);
    EXPECT_EQ(shortList.scroll, 0) << "3 rows of 10 never scroll";

    EditorList list = make(25);
    Core::inputState.OnMouse(120, 767 - 450);
    for (int i = 0; i < 20; ++i)
        list.MouseWheel(-1);
    EXPECT_EQ(list.scroll, 15) << "at most count - visible rows";
    Core::inputState.OnMouse(700, 767 - 450);
    // x 700 lies beyond the right edge at 100 + 150; over the column this turn would have given
    // 12.
    list.MouseWheel(3);
    EXPECT_EQ(list.scroll, 15) << "the mouse beside the column";

    EditorList empty = make(0);
    empty.MouseWheel(-1);
    EXPECT_EQ(empty.scroll, 0);
}

TEST_F(ListTest, InsertGoesAfterTheSelectionAndTellsTheOwner)
{
    EditorList list = make(4);
    list.selected = -1;
    list.AcceptMessage(Message("Command", "cell_insert"));
    EXPECT_EQ(names, (std::vector<std::string>{"n0", "n1", "n2", "n3", ""})) << "without a selection, at the end";
    EXPECT_EQ(list.selected, 4);

    list.AcceptMessage(Message("SetActive", 1));
    // Drops the reports of the first insertion, so that the comparison below holds just those of
    // the second.
    owner.received.clear();
    list.AcceptMessage(Message("Command", "cell_insert"));
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(list.GetCount(), 6);
    // The activation carries the list's unique name, the insertion its title and the new index.
    EXPECT_EQ(Described(owner.received), (std::vector<std::string>{"Activate/" + list.name + "/0",
                                                                   "OnInsertItem/Russian/2"}));
    EXPECT_TRUE(list.rows[2].active) << "the new row is the edited one";
}

TEST_F(ListTest, DeleteTellsTheOwnerFirstAndKeepsTheIndex)
{
    EditorList list = make(5);
    list.AcceptMessage(Message("SetActive", 4));
    list.AcceptMessage(Message("Command", "cell_delete"));
    // Nothing else reached the owner, so neither SetActive nor the deletion announces an
    // activation. The old index 4 is past the four rows left and falls back to 3.
    EXPECT_EQ(Described(owner.received), std::vector<std::string>{"OnDeleteItem/Russian/4"});
    EXPECT_EQ(names, Names(4));
    EXPECT_EQ(list.selected, 3);

    // make(0) also empties the shared names, so there is no row to delete or step to and the
    // selection stays at -1.
    EditorList empty = make(0);
    empty.AcceptMessage(Message("Command", "cell_delete"));
    empty.AcceptMessage(Key(kDown));
    EXPECT_EQ(empty.selected, -1);
    EXPECT_TRUE(names.empty());
}

TEST_F(ListTest, APressOnARowSelectsAndActivatesTheList)
{
    EditorList list = make(5);
    EXPECT_TRUE(list.MouseDown(onRow(2)));
    EXPECT_EQ(list.selected, 2);
    EXPECT_TRUE(list.active);
    EXPECT_EQ(list.GetActiveSelection(), 2);
    EXPECT_EQ(Described(owner.received), std::vector<std::string>{"Activate/" + list.name + "/0"});

    // y 340 would be row 8 of five: the press still counts as the list's and selects the last row,
    // but the list is no longer active.
    EXPECT_TRUE(list.MouseDown(IPoint(120, 500 - 20 * 8))) << "below the rows, in the column's width";
    EXPECT_EQ(list.selected, 4);
    EXPECT_FALSE(list.active);
    EXPECT_TRUE(list.MouseDown(IPoint(120, 510))) << "just above the top edge";
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(list.HitRow(IPoint(120, 510), 0));
    EXPECT_FALSE(list.MouseDown(IPoint(400, 450))) << "beside the column";
    EXPECT_EQ(list.GetActiveSelection(), -1);
}

TEST_F(ListTest, KeysTypeIntoTheSelectedRowAndArrowsMoveFirst)
{
    EditorList list = make(3);
    list.MouseDown(onRow(1));
    list.MouseUp(onRow(1));
    // The x is expected behind n1, so the insertion point must stand at the end of the text.
    list.rows[1].box.AcceptMessage(Message("EndInsertion"));
    list.AcceptMessage(Key('x'));
    EXPECT_EQ(names[1], "n1x") << "every key is written into the owner's string";

    list.AcceptMessage(Key(kDown));
    list.AcceptMessage(Key(kDown));
    EXPECT_EQ(list.selected, 2) << "down on the last row keeps it";
    list.AcceptMessage(Key(kUp));
    EXPECT_EQ(list.selected, 1);

    state.info.setBool("DevMode", false);
    list.AcceptMessage(Key('y'));
    EXPECT_EQ(names[1], "n1x") << "outside developer mode the rows take no keys";
    // Put back so that the silence checked at the end comes from the lost activation and not from
    // the mode.
    state.info.setBool("DevMode", true);

    list.AcceptMessage(Message("Activate", "Russian999"));
    EXPECT_FALSE(list.active);
    // Empties the queue of earlier messages; otherwise they would be taken for the answer to z.
    queued();
    list.AcceptMessage(Key('z'));
    EXPECT_TRUE(queued().empty()) << "a key without the keyboard ends at once";
}

TEST_F(ListTest, ListsOfOneTitleTellTheirActivationsApart)
{
    EditorList first = make(2), second = make(2);
    EXPECT_NE(first.name, second.name);
    EXPECT_EQ(first.name.rfind("Russian", 0), 0u);
    first.MouseDown(onRow(0));
    second.MouseDown(onRow(0));
    // The owner's latest message is the second list's Activate; passed on to the first, it makes
    // that one let go because the name is not its own.
    first.AcceptMessage(owner.received.back());
    EXPECT_FALSE(first.active) << "the other list's activation";
    EXPECT_TRUE(second.active);
}

TEST_F(ListTest, ToolButtonsOfAnEditableListInsertAndDelete)
{
    std::string xml = "<EditList><cell x='0' y='0' width='20' height='20' texID='t' command='cell_insert' "
                      "bool='false' state='false' key='45'/><cell x='30' y='0' width='20' height='20' texID='t' "
                      "command='cell_delete' bool='false' state='false'/></EditList>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    // Loaded before the list is made, which is expected to have both buttons from the start. Cell
    // positions count from the list's corner, so (110, 510) is 10 into the first button and (140,
    // 510) 10 into the second.
    EditorList::LoadSharedListButtons(document.first_node());
    EditorList list = make(2);
    EditorList fixed("Fixed", IPoint(0, 0), Color(), &owner, 5, 100, false);
    fixed.SetItems(&names);
    EXPECT_TRUE(fixed.buttons.empty()) << "a list that is not editable has none";
    ASSERT_EQ(list.buttons.size(), 2u);

    EXPECT_TRUE(list.MouseDown(IPoint(110, 510)));
    EXPECT_TRUE(list.MouseUp(IPoint(110, 510)).is("Command", "cell_insert"));
    EXPECT_EQ(names.size(), 3u);
    list.AcceptMessage(Key(45));
    EXPECT_EQ(names.size(), 4u) << "the hotkey";
    list.MouseDown(IPoint(140, 510));
    list.MouseUp(IPoint(140, 510));
    EXPECT_EQ(names.size(), 3u);
    // Static state, cleared so that lists of later tests get no buttons.
    EditorList::sharedListButtons.clear();
}

class ObjectListTest : public EditorTest
{
protected:
    ObjectListTest()
    {
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
    }
    ~ObjectListTest() override { Core::inputState.reset(); }
    void fill(int n)
    {
        board.objects.assign(std::size_t(n), ISpyItemPtr());
        list.Init(&board.objects, &board);
    }
    RecordingBoard board;
    EditorObjectList list;
};

TEST_F(ObjectListTest, AJumpingSelectionIsFollowedByTenRowsAFrame)
{
    fill(30);
    board.selectedIndex = 25;
    list.Update();
    // Row 25 is the last in view with first at 25 - 10 + 1 = 16; a frame moves at most ten, so 0
    // goes to 10 and then 16. Upwards the goal is the selected row itself: 16, 6, 2.
    EXPECT_EQ(list.first, 10);
    list.Update();
    EXPECT_EQ(list.first, 16);
    board.selectedIndex = 2;
    list.Update();
    EXPECT_EQ(list.first, 6);
    list.Update();
    EXPECT_EQ(list.first, 2);
    list.AcceptMessage(Message("CaretDown"));
    list.first = 20;
    list.AcceptMessage(Message("CaretDown"));
    EXPECT_EQ(list.first, 20) << "never past the last ten";
}

TEST_F(ObjectListTest, APressOnARowSelectsItsObjectAndAnEmptyRowTakesItOnly)
{
    fill(4);
    board.selectedIndex = 1;
    EXPECT_TRUE(list.MouseDown(IPoint(50, 250 - 20 * 3 + 5)));
    EXPECT_EQ(board.selectedIndex, 3);
    EXPECT_TRUE(list.MouseDown(IPoint(50, 250 - 20 * 7 + 5))) << "row 7 is empty";
    EXPECT_EQ(board.selectedIndex, 3);
    EXPECT_FALSE(list.MouseDown(IPoint(300, 200)));
}

TEST_F(ObjectListTest, TheWheelOverTheAreaMovesTheSelection)
{
    fill(5);
    board.selectedIndex = 3;
    // MouseDown was given a point local to the list, but the wheel takes the mouse from the input
    // state, so the field's offset has to be added here.
    Core::inputState.OnMouse(int(fieldOffsetX) + 50, 767 - 150);
    list.MouseWheel(-1);
    EXPECT_EQ(board.selectedIndex, 4);
    list.MouseWheel(-1);
    EXPECT_EQ(board.selectedIndex, 4) << "the last object stays";
    list.MouseWheel(10);
    EXPECT_EQ(board.selectedIndex, 0);
    Core::inputState.OnMouse(int(fieldOffsetX) + 500, 767 - 150);
    list.MouseWheel(-1);
    EXPECT_EQ(board.selectedIndex, 0);

    fill(0);
    board.selectedIndex = -1;
    Core::inputState.OnMouse(int(fieldOffsetX) + 50, 767 - 150);
    list.MouseWheel(-1);
    EXPECT_EQ(board.selectedIndex, -1) << "an empty list ignores the wheel";
}

} // namespace
