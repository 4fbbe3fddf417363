// The item property editor over a board of the test's own: the rows it
// builds from the item's element, Apply and what it writes, the type
// chooser, the window drag, and moving the item with the mouse and keys.
#include <algorithm>

#include <tinyxml.h>

#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "Editors/ItemPropertyEditor.h"
#include "ISpy/ISpyItemCoin.h"
#include "ItemEditorTestSupport.h"

namespace {

// The General rows come first, then those of the item's type, then those of TypeDefault. A value
// of "optionality_" marks a row that may stay empty: it is shown blank, and a blank one is not
// written by Apply.
const char* const kTypes =
    "<Types>"
    "<TypeDefault><item name='note' type='string' value='optionality_'/></TypeDefault>"
    "<Type name='General'><item name='objectId' type='string' value=''/>"
    "<item name='name' type='string' value=''/>"
    "<item name='x' type='int' value='0'/><item name='y' type='int' value='0'/>"
    "<item name='angle' type='float' value='optionality_'/></Type>"
    "<Type name='Phone'><item name='freq' type='int' value='30'/><item name='ring' type='string' value=''/></Type>"
    "<Type name='Clock'><item name='speed' type='float' value='1'/></Type>"
    "</Types>";

// Stream printing leaves out line breaks and indentation, so an element can be compared as one
// string and also parsed again.
std::string Printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

class ItemEditor : public EditorTest
{
protected:
    ItemEditor() : board(kTypes), editor(&board)
    {
        // The window position is static and outlives each editor, so a drag in one test would
        // shift the click points of the next. Every click here counts from (200, 100).
        ItemPropertyEditor::windowPosition = math::Vector3(200.0f, 100.0f, 0.0f);
        Core::inputState.reset();
    }
    ~ItemEditor() override { Core::inputState.reset(); }

    // With an empty type the editor takes the type from the item's own element; a given type is
    // used instead of it.
    void load(const std::string& xml, const std::string& type = "")
    {
        item = EditedItem(xml);
        editor.LoadItem(item, type);
    }
    // Each row as "name=value" in display order, so that one comparison covers the order, the
    // names and the values.
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (const PropertyRowView& row : editor.rows)
            names.push_back(row.property.name + "=" + row.property.value);
        return names;
    }
    // Sends a value as the editor's scripts' message would carry it. The text "only_general"
    // limits it to the general rows; with no text the type's rows are reached as well.
    void set(const std::string& name, const std::string& value, const std::string& text = "")
    {
        Message m("SetEValue", text);
        m.getVariables().setString("name", name);
        m.getVariables().setString("value", value);
        editor.AcceptMessage(m);
    }
    void apply()
    {
        // The button has no picture here: it is hit only on its corner line.
        const IPoint p(200 + editor.applyButton.position.x, 100 + editor.applyButton.position.y);
        editor.MouseDown(p);
        editor.MouseUp(p);
    }
    // Counts since the board was made, so a second Apply in one test raises the number to 2.
    int applies() const { return int(std::count_if(board.received.begin(), board.received.end(),
                                                   [](const Message& m) { return m.is("ApplyChange"); })); }

    // The editor is given the board's address when it is built, so the board is declared first and
    // is destroyed after it.
    EditingBoard board;
    ItemPropertyEditor editor;
    ISpyItemPtr item;
};

using Names = std::vector<std::string>;

TEST_F(ItemEditor, RowsComeFromTheElementThenFromItsAttributesChild)
{
    load("<picture textureId='p' x='12.7' y='30' objectId='phone_1' alpha='255'>"
         "<attributes type='Phone' freq='45'/><text0 value='Telefon'/></picture>");
    // x is cut from 12.7 to 12, the name comes from the text0 child and freq from the attributes
    // child. ring and note are not in the element and take the settings' defaults, and textureId
    // and alpha get no row.
    EXPECT_EQ(rowNames(), (Names{"objectId=phone_1", "name=Telefon", "x=12", "y=30", "angle=", "freq=45", "ring=",
                                 "note="}))
        << "the element is tidied first; the type's rows take the defaults at the end";
    // Rows 0 to 4 are the General section; this number is the border between what belongs to the
    // element and what belongs to its type.
    EXPECT_EQ(editor.generalCount, 5);
    EXPECT_EQ(editor.itemType, "Phone");
    // Rows hang below the window's origin: row i has y = -20 x (i + 1), which gives -20 for the
    // first and -160 for the eighth.
    EXPECT_EQ(editor.rows[0].rect, IRect(100, -20, 100, 20));
    EXPECT_EQ(editor.rows[7].rect, IRect(100, -160, 100, 20));
    EXPECT_FLOAT_EQ(editor.height, 8 * 20 + 24);
    // Eight rows and 24 more make a height of 184. The rect has a border of 3 at each side, 200 +
    // 6 = 206 wide, and starts at 3 - 184 = -181.
    EXPECT_EQ(editor.windowRect, IRect(-3, 3 - 184, 206, 204));
    EXPECT_EQ(editor.applyButton.position.y, -2 - 160 - 20);
    // Clock and Phone only: neither General nor TypeDefault is a type an item can be given.
    ASSERT_EQ(editor.typeChooser.options.size(), 2u) << "every section but General, sorted";
    EXPECT_EQ(editor.typeChooser.options[0].command, "Clock");
    EXPECT_EQ(editor.typeChooser.options[1].command, "Phone");
    EXPECT_TRUE(editor.typeChooser.options[1].state);

    load("<picture textureId='p' x='0' y='0' objectId='q'><attributes type='Unknown'/></picture>");
    // The name "Unknown" is replaced by "Empty", and just the five General rows remain, without
    // even the default note.
    EXPECT_EQ(editor.itemType, "Empty") << "a type the settings do not know";
    EXPECT_EQ(editor.rows.size(), 5u);
}

TEST_F(ItemEditor, AnItemWithoutAttributesGetsThemAndApplyWritesTheType)
{
    load("<picture textureId='p' x='1' y='2' objectId='c'/>");
    ASSERT_TRUE(item->element.FirstChildElement("attributes")) << "appended on loading";
    // Loading the same item again with a type gives it the Phone rows. The element itself gets the
    // type only with Apply.
    editor.LoadItem(item, "Phone");
    set("ring", "");
    set("freq", "");
    apply();
    ASSERT_EQ(applies(), 1);
    const TiXmlElement* attributes = item->element.FirstChildElement("attributes");
    ASSERT_TRUE(attributes);
    // An emptied number does not block Apply and is written as an empty attribute.
    EXPECT_EQ(Printed(*attributes), "<attributes freq=\"\" ring=\"\" type=\"Phone\" />")
        << "empty required values are written empty, the optional note not at all";
}

TEST_F(ItemEditor, AnInvalidRowBlocksApplyAndADoubtfulOneDoesNot)
{
    load("<picture textureId='p' x='1' y='2' objectId='c'><attributes type='Phone' freq='5'/></picture>");
    // The whole element is kept as text, because a refused Apply must leave every attribute and
    // child as it was, not just freq.
    const std::string before = Printed(item->element);
    set("freq", "5x");
    apply();
    EXPECT_EQ(applies(), 0);
    EXPECT_EQ(Printed(item->element), before) << "nothing written";

    set("freq", "6");
    apply();
    EXPECT_EQ(applies(), 1);
    EXPECT_EQ(std::string(item->element.FirstChildElement("attributes")->Attribute("freq")), "6");
}

TEST_F(ItemEditor, ApplyKeepsEveryNameTheGroupAndTheOtherChildren)
{
    // Two names in each language, a group, a parent and a child the editor has no row for: all
    // that an Apply of one changed row could lose.
    load("<picture textureId='p' x='1' y='2' objectId='pot' group='Pots'>"
         "<attributes type='Phone' freq='5' gr0_name='Pots' parentID='shelf'/>"
         "<text0 value='Topf'/><text0 value='Kessel'/><text1 value='Pot'/><text1 value='Saucepan'/>"
         "<hint x='3'/></picture>");
    set("name", "Kochtopf", "only_general");
    apply();
    ASSERT_EQ(applies(), 1);
    // The name row stands for the first name only, so "Topf" is replaced and "Kessel" keeps its
    // place.
    EXPECT_EQ(item->GetTextSlot(0), (Names{"Kochtopf", "Kessel"}));

    // The board rebuilds the item from the element.
    const ISpyItemPtr rebuilt = EditedItem(Printed(item->element));
    // Building a new item from the printed element proves that the names are in the XML and not
    // just in the edited item.
    EXPECT_EQ(rebuilt->GetTextSlot(0), (Names{"Kochtopf", "Kessel"}));
    EXPECT_EQ(rebuilt->GetTextSlot(1), (Names{"Pot", "Saucepan"}));
    EXPECT_EQ(rebuilt->groupName, "Pots");
    EXPECT_EQ(rebuilt->parentName, "shelf");
    EXPECT_EQ(rebuilt->type, "Phone");
    EXPECT_TRUE(rebuilt->element.FirstChildElement("hint"));
    EXPECT_EQ(std::string(rebuilt->element.Attribute("group")), "Pots");

    // An emptied name takes every name away.
    set("name", "", "only_general");
    apply();
    // With no first name the other names go too, in both languages, and the text0 and text1
    // children with them.
    EXPECT_TRUE(item->GetTextSlot(0).empty() && item->GetTextSlot(1).empty());
    EXPECT_FALSE(item->element.FirstChildElement("text0") || item->element.FirstChildElement("text1"));
    EXPECT_FALSE(item->element.Attribute("name"));
}

TEST_F(ItemEditor, SetEValueOnlyGeneralReachesTheGeneralRowsAlone)
{
    load("<picture textureId='p' x='1' y='2' objectId='c'><attributes type='Phone'/></picture>");
    // Row 6 is the type's ring row. Renamed to "x", it matches the general x in row 2, so a
    // message for "x" could reach both.
    editor.rows[6].property.name = "x"; // a type row of the same name
    set("x", "9", "only_general");
    EXPECT_EQ(editor.rows[2].property.value, "9");
    EXPECT_EQ(editor.rows[6].property.value, "");
    set("x", "7");
    EXPECT_EQ(editor.rows[6].property.value, "7");
}

TEST_F(ItemEditor, ChoosingAnotherTypeRebuildsTheRowsAndKeepsTheGeneralValuesOfTheElement)
{
    load("<picture textureId='p' x='1' y='2' objectId='c'><attributes type='Phone' freq='5'/></picture>");
    set("freq", "8");
    // The chooser's header, then its first option ("Clock") below it.
    const IPoint header(200 + 185, 100 + 10), clock(200 + 185, 100 - 5);
    // Press and release on the header open the chooser; the same two steps on an option choose it.
    editor.MouseDown(header);
    editor.MouseUp(header);
    ASSERT_TRUE(editor.typeChooser.open);
    editor.MouseMove(clock);
    EXPECT_FALSE(editor.typeChooser.options[0].hover) << "only the rows hear the window's mouse moves";
    editor.MouseDown(clock);
    editor.MouseUp(clock);
    EXPECT_EQ(editor.itemType, "Clock");
    // The general values are read from the element again, and speed starts at its default of 1.
    // The unapplied freq of 8 is gone with the Phone rows.
    EXPECT_EQ(rowNames(), (Names{"objectId=c", "name=", "x=1", "y=2", "angle=", "speed=1", "note="}));

    // The type already shown changes nothing.
    set("speed", "3");
    editor.MouseDown(header);
    editor.MouseUp(header);
    editor.MouseDown(clock);
    editor.MouseUp(clock);
    // A rebuild would have brought back the default of 1.
    EXPECT_EQ(editor.rows[5].property.value, "3") << "the rows were not rebuilt";
}

TEST_F(ItemEditor, ArrowKeysAndTheMouseMoveTheItemWhileMoveObjectIsOn)
{
    load("<picture textureId='p' x='10' y='20' objectId='c' angle='5'/>");
    // With the switch on, arrow keys and mouse drags move the item instead of working on the rows
    // or the window.
    board.moving = true;
    const struct
    {
        int key;
        // Each corner follows from the one before: right, up, left and down by one pixel lead back
        // to (10, 20). Up adds to y.
        IPoint corner;
    } keys[] = {{-39, {11, 20}}, {-38, {11, 21}}, {-37, {10, 21}}, {-40, {10, 20}}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        editor.AcceptMessage(Key(k.key));
        EXPECT_EQ(item->GetTopLeft(), k.corner);
        EXPECT_EQ(editor.rows[2].property.value, std::to_string(k.corner.x));
        EXPECT_EQ(editor.rows[3].property.value, std::to_string(k.corner.y));
    }

    // The press need not hit the item: a drag may start anywhere, as only the way the mouse goes
    // counts.
    EXPECT_TRUE(editor.MouseDown(IPoint(500, 500)));
    EXPECT_EQ(editor.dragState, ItemPropertyEditor::MovingItem);
    editor.MouseMove(IPoint(507, 497));
    // The mouse went 7 right and 3 down, so the item goes from (10, 20) to (17, 17).
    EXPECT_EQ(item->GetTopLeft(), IPoint(17, 17));
    EXPECT_EQ(editor.rows[2].property.value, "17");
    editor.MouseUp(IPoint(507, 497));
    EXPECT_EQ(editor.dragState, ItemPropertyEditor::Idle);

    // A plain item does not turn, and its angle row keeps its angle.
    editor.AcceptMessage(Key(-100));
    EXPECT_EQ(editor.rows[4].property.value, "5");
    EXPECT_EQ(applies(), 0) << "keys never apply";
}

TEST_F(ItemEditor, NumpadFourAndSixTurnATurningKindOneStepOrTenWithNumpadFiveHeld)
{
    std::string xml = "<picture textureId='p' x='10' y='20' objectId='coin'><attributes angle='5'/></picture>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    // Built by hand because the EditedItem helper makes plain items, and those do not turn.
    item = ISpyItemPtr(new ISpyItemCoin(document.first_node(), nullptr));
    editor.LoadItem(item, "");
    board.moving = true;

    // One step is 0.1 and a step with numpad 5 held is 1. The turns build on each other: 5, 5.1,
    // 5.0, 6.0 and back to 5.0.
    const struct
    {
        int key;
        bool numpad5;
        float angle;
    } turns[] = {{-100, false, 5.1f}, {-102, false, 5.0f}, {-100, true, 6.0f}, {-102, true, 5.0f}};
    for (const auto& t : turns) {
        SCOPED_TRACE(std::to_string(t.key) + (t.numpad5 ? " with numpad 5" : ""));
        // Whether numpad 5 is held comes from the input state, not from the key message, so it is
        // set before each key is sent.
        Core::inputState.SetKeyDown(101, t.numpad5);
        editor.AcceptMessage(Key(t.key));
        EXPECT_NEAR(item->angle, t.angle, 1e-4);
        EXPECT_NEAR(Core::StrToFloat(editor.rows[4].property.value), t.angle, 1e-4) << "the angle row follows";
        EXPECT_EQ(item->GetTopLeft(), IPoint(10, 20)) << "turning does not move it";
    }
}

TEST_F(ItemEditor, APressOnASecondRowDropsTheUnsavedTypingOfTheFirst)
{
    load("<picture textureId='p' x='1' y='2' objectId='c'/>");
    // Row i's value box stands 100 right of the window and 20 (i + 1) below it.
    EXPECT_TRUE(editor.MouseDown(IPoint(350, 90)));
    EXPECT_EQ(editor.selectedRow, 0);
    editor.AcceptMessage(Key('A'));
    EXPECT_EQ(editor.rows[0].box.editText, "Ac") << "typed where the press put the caret";
    // The second press, 20 lower, hits row 1. Leaving row 0 without confirming puts its box back
    // to the stored value, which typing alone had not changed.
    EXPECT_TRUE(editor.MouseDown(IPoint(350, 70)));
    EXPECT_EQ(editor.selectedRow, 1);
    EXPECT_EQ(editor.rows[0].box.editText, "c") << "back to the stored value";
    EXPECT_EQ(editor.rows[0].property.value, "c");

    // Up and down only move the selection, within the rows.
    editor.rows[1].setActive(false);
    editor.AcceptMessage(Key(-38));
    // The first Up goes from row 1 to row 0, and the second has to stay there.
    editor.AcceptMessage(Key(-38));
    EXPECT_EQ(editor.selectedRow, 0);
}

TEST_F(ItemEditor, AWindowDragStopsOutsideTheScreenAndJumpsBackToTheMouse)
{
    load("<picture textureId='p' x='1' y='2' objectId='c'/>");
    // The title strip, right of the rows and left of the chooser.
    const IPoint strip(200 + 150, 100 + 10);
    // The mouse has to move over the window before the press, since that is what sets hover.
    editor.MouseMove(strip);
    ASSERT_TRUE(editor.hover);
    EXPECT_TRUE(editor.MouseDown(strip));
    EXPECT_EQ(editor.dragState, ItemPropertyEditor::DraggingWindow);
    editor.MouseMove(strip + IPoint(10, -5));
    EXPECT_EQ(editor.windowPosition, math::Vector3(210.0f, 95.0f, 0.0f));
    // x = 1100 is off the screen, so neither the window nor the remembered mouse position of (360,
    // 105) changes.
    editor.MouseMove(IPoint(1100, 300));
    EXPECT_EQ(editor.windowPosition, math::Vector3(210.0f, 95.0f, 0.0f)) << "outside the screen it waits";
    editor.MouseMove(IPoint(1000, 300));
    // Counted from that remembered point the mouse has gone 640 right and 195 up, which takes the
    // window from (210, 95) to (850, 290).
    EXPECT_EQ(editor.windowPosition, math::Vector3(210.0f + 1000 - 360, 95.0f + 300 - 105, 0.0f))
        << "and jumps by the whole way back";
    editor.MouseUp(IPoint(1000, 300));
    EXPECT_EQ(editor.dragState, ItemPropertyEditor::Idle);
}

} // namespace
