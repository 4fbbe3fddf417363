// The localisation editor over a board of the test's own: the rows it builds
// from the objects' names and the group tables, what saving writes back,
// the clearing commands, the wheel's two areas and Escape.
#include <memory>

#include <rapidxml.hpp>

#include "Core/InputState.h"
#include "EditorsTestSupport.h"
#include "Editors/LocalEditorWidget.h"
#include "Support/WorkingFolder.h"

namespace {

// The first cell has a key, so a test can save by hotkey -113 as well as by command. The second
// has none and is reached with the mouse at (660, 710), inside its 40 by 20 area from (650, 700).
const char* const kSettings =
    "<ISpySettings><LocalizationEditor>"
    "<cell x='600' y='700' width='40' height='20' texID='t' command='cell_save_exit' bool='false' state='false' "
    "key='-113'/>"
    "<cell x='650' y='700' width='40' height='20' texID='t' command='Clear Left' bool='false' state='false'/>"
    "</LocalizationEditor></ISpySettings>";

// The editor is not handed the board and must find it by itself, so the board has to exist
// whenever a message is sent. Members are destroyed in reverse order: the editor goes first, then
// the board, and the folder last.
class LocalEditor : public EditorTest
{
protected:
    LocalEditor()
    {
        folder.write("ISpySettings.xml", kSettings);
        // Created here and not as a plain member, because a member would be constructed before
        // this body runs and so before the settings file is written.
        editor = std::make_unique<LocalEditorWidget>("Localization", static_cast<const Core::XmlNode*>(nullptr));
    }

    // An object of the board, made from its level element.
    ISpyItemPtr add(const std::string& objectId, const std::string& children, const std::string& attributes = "")
    {
        // The children and attributes are pasted in unescaped, so callers pass ready XML. "text0"
        // fills name slot 0, the Russian column, and "text1" fills slot 1, the English one.
        std::string xml = "<picture textureId='p' x='0' y='0' objectId='" + objectId + "' " + attributes + ">" +
                          children + "</picture>";
        rapidxml::xml_document<char> document;
        // rapidxml parses in place and writes into the buffer, hence the mutable data(). Buffer
        // and document both end with this function while the item lives on in the board, so the
        // item must not keep pointers into them.
        document.parse<0>(xml.data());
        ISpyItemPtr item(new ISpyItem(document.first_node(), nullptr));
        board.objects.push_back(item);
        return item;
    }
    // The rows are built on "Init" from what the board holds at that moment, so a test adds its
    // objects and group tables before calling this.
    void init()
    {
        editor->AcceptMessage(Message("Init"));
        queued();
    }
    WorkingFolder folder;
    RecordingBoard board;
    std::unique_ptr<LocalEditorWidget> editor;
};

using Names = std::vector<std::string>;

// Rows run per object from the first index with a name in either language. The pot has two Russian
// names and one English, giving two rows with "" for the missing one. The late object is empty at
// index 0 in both slots, so it gives a single row. The bare and the grouped object give none,
// which makes three.
TEST_F(LocalEditor, ObjectRowsStartAtTheFirstNameAndKeepEveryIndexAfterIt)
{
    const auto pot = add("pot", "<text0 value='R1'/><text0 value='R2'/><text1 value='E1'/>");
    const auto late = add("late", "<text0 value=''/><text0 value='R'/><text1 value=''/><text1 value='E'/>");
    const auto bare = add("bare", "");
    const auto grouped = add("egg", "<text0 value='Ei'/>", "group='Eggs'");
    init();

    EXPECT_EQ(editor->objectEnglish, (Names{"E1", "", "E"}));
    EXPECT_EQ(editor->objectRussian, (Names{"R1", "R2", "R"}));
    ASSERT_EQ(editor->objectRowItems.size(), 3u);
    EXPECT_EQ(editor->objectRowItems[0], pot);
    EXPECT_EQ(editor->objectRowItems[1], pot);
    EXPECT_EQ(editor->objectRowItems[2], late);
    EXPECT_EQ(editor->objectRowCount, 3);
    EXPECT_EQ(editor->objectEnglishList.GetCount(), 3) << "the lists show the rows";

    // Row 1 is the pot's second name, which had no English text. Saving therefore lengthens the
    // pot's slot 1 from one name to two.
    editor->objectEnglish[1] = "E2";
    editor->AcceptMessage(Message("Command", "cell_save_exit"));
    EXPECT_EQ(pot->GetTextSlot(0), (Names{"R1", "R2"}));
    EXPECT_EQ(pot->GetTextSlot(1), (Names{"E1", "E2"}));
    EXPECT_EQ(late->GetTextSlot(0), (Names{"R"})) << "names only at index 1 move to index 0";
    EXPECT_EQ(late->GetTextSlot(1), (Names{"E"}));
    EXPECT_TRUE(bare->GetTextSlot(0).empty() && bare->GetTextSlot(1).empty()) << "no names, no row, unchanged";
    EXPECT_EQ(grouped->GetTextSlot(0), (Names{"Ei"})) << "grouped objects keep their names";
    // The whole list is compared, so an additional message or the reverse order would fail too.
    EXPECT_EQ(Described(board.received), (std::vector<std::string>{"SaveGroups//0", "Command/SaveLevel/0"}));
}

TEST_F(LocalEditor, GroupRowsPairTheTwoTablesAndMatchTheKthObjectOfTheGroup)
{
    // Table 0 is the Russian one and table 1 the English one. The groups are given with Eggs first
    // but shown with Apples first: row 0 is the apple and rows 1 to 3 are the eggs.
    board.itemGroups[0] = {{"Eggs", {"Ein Ei", "Zwei Eier", "Drei Eier"}}, {"Apples", {"Apfel"}}};
    board.itemGroups[1] = {{"Eggs", {"One egg", "Two eggs", "Three eggs"}}, {"Apples", {"Apple"}}};
    const auto egg1 = add("egg_1", "", "group='Eggs'");
    // This object without a group stands between the two eggs to show that the count runs over the
    // group's own members: egg_2 is the second egg although it is the third object.
    add("plain", "<text0 value='P'/>");
    const auto egg2 = add("egg_2", "", "group='Eggs'");
    const auto apple = add("apple", "", "group='Apples'");
    init();

    EXPECT_EQ(editor->rowGroups, (Names{"Apples", "Eggs", "Eggs", "Eggs", ""})) << "names ascending, one closing";
    EXPECT_EQ(editor->groupRussian, (Names{"Apfel", "Ein Ei", "Zwei Eier", "Drei Eier"}));
    EXPECT_EQ(editor->groupEnglish, (Names{"Apple", "One egg", "Two eggs", "Three eggs"}));
    ASSERT_EQ(editor->groupRowItems.size(), 4u);
    EXPECT_EQ(editor->groupRowItems[0], apple);
    EXPECT_EQ(editor->groupRowItems[1], egg1);
    EXPECT_EQ(editor->groupRowItems[2], egg2);
    EXPECT_FALSE(editor->groupRowItems[3]) << "three entries, two objects";
    EXPECT_EQ(editor->groupRowCount, 4);

    // Row 3 holds the third Eggs text. It is changed before the Russian column is cleared, so the
    // save below also shows that the clearing leaves the English column alone.
    editor->groupEnglish[3] = "3 eggs";
    editor->AcceptMessage(Message("Command", "Clear Right Gr"));
    EXPECT_EQ(editor->groupRussian, (Names{"", "", "", ""})) << "the rows stay, empty";
    editor->AcceptMessage(Message("Command", "cell_save_exit"));
    EXPECT_EQ(board.itemGroups[0].at("Eggs"), (Names{"", "", ""})) << "all three texts kept";
    EXPECT_EQ(board.itemGroups[1].at("Eggs"), (Names{"One egg", "Two eggs", "3 eggs"}));
    EXPECT_EQ(board.itemGroups[1].at("Apples"), (Names{"Apple"}));
}

TEST_F(LocalEditor, TablesThatDisagreeShowEmptyTextsInsteadOfReadingPastTheEnd)
{
    // Russian has two texts and English one. The longer list sets the number of rows, and the
    // missing English text becomes "". The save writes that filler back, so both lists then have
    // two entries.
    board.itemGroups[0] = {{"Eggs", {"Ein Ei", "Zwei Eier"}}};
    board.itemGroups[1] = {{"Eggs", {"One egg"}}};
    init();
    EXPECT_EQ(editor->groupEnglish, (Names{"One egg", ""}));
    editor->AcceptMessage(Message("Command", "cell_save_exit"));
    EXPECT_EQ(board.itemGroups[1].at("Eggs"), (Names{"One egg", ""})) << "saved in step again";
}

TEST_F(LocalEditor, ClearLeftEmptiesEveryEnglishNameButKeepsTheRows)
{
    const auto pot = add("pot", "<text0 value='R1'/><text0 value='R2'/><text1 value='E1'/><text1 value='E2'/>");
    init();
    // The second button's place: a release there runs "Clear Left".
    editor->MouseDown(IPoint(660, 710));
    editor->MouseUp(IPoint(660, 710));
    EXPECT_EQ(editor->objectEnglish, (Names{"", ""}));
    EXPECT_EQ(editor->objectRussian, (Names{"R1", "R2"}));
    // The first button's hotkey saves.
    editor->AcceptMessage(Key(-113));
    EXPECT_EQ(pot->GetTextSlot(1), (Names{"", ""}));
    EXPECT_EQ(pot->GetTextSlot(0), (Names{"R1", "R2"}));
    // These two are the messages of the save itself, as in the first test, so clearing the column
    // has sent nothing to the board.
    EXPECT_EQ(board.received.size(), 2u);
}

// One wheel step moves 30 and a row is 20 high. Scrolling stops when one row is left: five objects
// give 4 * 20 = 80, three group texts give 2 * 20 = 40. A delta of -5 would be 150 and is cut to
// these limits, and a positive delta at 0 stays at 0. An x of exactly 0 counts for the groups.
TEST_F(LocalEditor, TheWheelScrollsTheObjectsLeftOf400AndTheGroupsFromThere)
{
    for (int i = 0; i < 5; ++i)
        add("o" + std::to_string(i), "<text0 value='R'/>");
    board.itemGroups[0] = {{"G", {"a", "b", "c"}}};
    board.itemGroups[1] = {{"G", {"a", "b", "c"}}};
    init();

    const struct
    {
        int x;
        int delta;
        int left;
        int right;
    } cases[] = {
        {399, -1, 30, 0}, {399, -5, 80, 0}, {400, -1, 0, 30}, {400, -5, 0, 40}, {0, -1, 0, 30}, {200, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Scrolling adds to the present value, so each case has to start from 0.
        editor->leftScroll = 0;
        editor->rightScroll = 0;
        // MouseWheel gets only the delta. The place of the mouse comes from the shared input state
        // and must be set before the call.
        Core::inputState.OnMouse(c.x, 400);
        editor->MouseWheel(c.delta);
        EXPECT_EQ(editor->leftScroll, c.left);
        EXPECT_EQ(editor->rightScroll, c.right);
    }
}

TEST_F(LocalEditor, APressOnARowShowsItsObjectAndTheScrollIsTakenOut)
{
    add("a", "<text0 value='Ra'/>");
    const auto b = add("b", "<text0 value='Rb'/>");
    init();
    // Row 1 of the English column lies from y 560 down to 540 unscrolled.
    EXPECT_TRUE(editor->MouseDown(IPoint(50, 550)));
    EXPECT_EQ(editor->selectedItem, b);
    // With 20 scrolled, a press at y 570 counts as 550, which is row 1. Without the scroll, 570
    // would lie in row 0.
    editor->leftScroll = 20;
    EXPECT_TRUE(editor->MouseDown(IPoint(50, 570)));
    EXPECT_EQ(editor->selectedItem, b) << "the area moved up by one row";
    EXPECT_FALSE(editor->MouseDown(IPoint(350, 550))) << "right of both columns";
    EXPECT_FALSE(editor->selectedItem);
}

TEST_F(LocalEditor, TypingGoesIntoThePressedRowAndShowsItsObject)
{
    add("a", "<text0 value='Ra'/><text1 value='Ea'/>");
    const auto b = add("b", "<text0 value='Rb'/><text1 value='Eb'/>");
    init();
    editor->MouseDown(IPoint(180, 550)); // the Russian column, row 1
    editor->MouseUp(IPoint(180, 550));
    // The press has already selected the object. Dropping the selection proves that the key sets
    // it again.
    editor->selectedItem.reset();
    editor->AcceptMessage(Key('X'));
    EXPECT_EQ(editor->selectedItem, b) << "the key picks the object of the active row";
    ASSERT_EQ(editor->objectRussian.size(), 2u);
    EXPECT_NE(editor->objectRussian[1].find('X'), std::string::npos) << editor->objectRussian[1];
    EXPECT_EQ(editor->objectEnglish[1], "Eb");
    EXPECT_EQ(b->GetTextSlot(0), (Names{"Rb"})) << "nothing reaches the object before saving";
}

TEST_F(LocalEditor, EscapeAsksToCloseAndSavesNothing)
{
    add("a", "<text0 value='Ra'/>");
    init();
    // The row is changed first, so that a save by mistake would show up as "changed" in the
    // object.
    editor->objectRussian[0] = "changed";
    editor->AcceptMessage(Key(-27));
    const std::vector<Message> sent = queued();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent.back().is("PopLayer"));
    EXPECT_EQ(board.objects[0]->GetTextSlot(0), (Names{"Ra"}));
    EXPECT_TRUE(board.received.empty());

    // Every other message also reaches the layer's script.
    editor->AcceptMessage(Message("Command", "Clear Right"));
    EXPECT_TRUE(queued().back().is("Command", "Clear Right"));
}

TEST_F(LocalEditor, WithoutItsSettingsTheEditorShowsNothing)
{
    // The fixture has already written the file and built its own editor with it, so a second
    // editor is made after the removal. The board gets an object with a name, so that the count of
    // 0 cannot come from an empty board.
    folder.remove("ISpySettings.xml");
    LocalEditorWidget bare("Localization", static_cast<const Core::XmlNode*>(nullptr));
    add("a", "<text0 value='Ra'/>");
    bare.AcceptMessage(Message("Init"));
    EXPECT_TRUE(bare.buttons.empty());
    EXPECT_EQ(bare.objectRussianList.GetCount(), 0) << "the lists are not attached";
}

} // namespace
