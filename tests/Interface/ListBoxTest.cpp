// The game's list box in a layer file with its two scroll buttons (widgets
// that record what they are sent): filling, selecting, scrolling and
// deleting by message, and presses on its rows through the input state.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/ListBox.h"

namespace {

using Strings = std::vector<std::string>;

// Rows of 40 from (500, 600) down, 200 wide.
std::string PlayersLayer(int rows)
{
    return "<Layers><Layer name='Players'><Controls><Recorder name='Up'/><Recorder name='Down'/>"
           "<ListBoxTarvesh name='list' numOfItems='" +
           std::to_string(rows) +
           "' step='40' width='200' changeTime='0.5'><position x='500' y='600'/>"
           "<buttons up='Up' down='Down'/><font normal='lbNormal' active='lbActive'/></ListBoxTarvesh>"
           "</Controls></Layer></Layers>";
}

// Each test calls show before anything else: list, up and down stay null until then. They are
// borrowed from the screen held in kit, so another show replaces the screen and all three pointers
// together.
class ListBoxes : public ::testing::Test
{
protected:
    void show(int rows)
    {
        kit = std::make_unique<KitScreen>(PlayersLayer(rows), "Players");
        list = kit->widget<ListBox>("list");
        up = kit->widget<Recorder>("Up");
        down = kit->widget<Recorder>("Down");
        // ASSERT_TRUE compiles only in a function returning void, so show can't be changed to hand
        // back the list.
        ASSERT_TRUE(list && up && down);
    }
    void send(const std::string& command, const std::string& text = "")
    {
        list->AcceptMessage(Message(command, text));
    }
    void fill(const Strings& items)
    {
        // One message per item: the buttons are told something on each Add, so a fill of three
        // leaves three entries in each recorder.
        for (const std::string& item : items)
            send("Add", item);
    }
    std::string currentItem() { return list->QueryState(Message("CurrentItem")).getData(); }
    // The view as "first..last current".
    std::string view() const
    {
        // Reads the box's own indices into its items, both ends included. A span with last one
        // less than first holds no row, as in -1..-2.
        return std::to_string(list->first) + ".." + std::to_string(list->last) + " " + std::to_string(list->current);
    }
    // What the buttons were last told, as "up down".
    std::string buttons() const
    {
        // A recorder keeps what it was sent in order, so the back is the newest. The dash stands
        // for a button that was told nothing yet and keeps back() off an empty vector.
        auto last = [](const Recorder* r) { return r->seen.empty() ? std::string("-") : r->seen.back(); };
        return last(up) + " " + last(down);
    }

    std::unique_ptr<KitScreen> kit;
    ListBox* list = nullptr;
    Recorder* up = nullptr;
    Recorder* down = nullptr;
};

TEST_F(ListBoxes, WhileEveryItemFitsBothButtonsAreOffAfterEveryAdd)
{
    show(5);
    fill({"Ann", "Bob", "Cleo"});
    // Three entries for three adds: the state is sent again on each Add even when it hasn't
    // changed.
    EXPECT_EQ(up->seen, (Strings{"Active/0", "Active/0", "Active/0"}));
    EXPECT_EQ(down->seen, (Strings{"Active/0", "Active/0", "Active/0"}));
    EXPECT_EQ(list->QueryState(Message("size")).getIntegerParam(), 3);
    EXPECT_EQ(view(), "-1..-2 0") << "adding alone places no view";
}

TEST_F(ListBoxes, SetAndTheScrollsMoveTheViewAndTheButtonsFollowTheCurrentRow)
{
    show(3);
    fill({"a", "b", "c", "d", "e"});
    EXPECT_EQ(buttons(), "Active/0 Active/1");
    // "e" is index 4 of five. With three rows the view that ends on it is 2..4, and with no item
    // after it the down button goes off.
    send("Set", "e");
    EXPECT_EQ(view(), "2..4 4");
    EXPECT_EQ(buttons(), "Active/1 Active/0");
    send("ScrollDown");
    EXPECT_EQ(view(), "2..4 4") << "the last item is shown already";
    // The view moves from 2..4 to 1..3, which would leave current 4 outside, so current is pulled
    // to the new last row, 3.
    send("ScrollUp");
    EXPECT_EQ(view(), "1..3 3") << "the current row stays in view";
    send("ScrollUp");
    EXPECT_EQ(view(), "1..3 3") << "refused while the scroll runs";
    // The layer's changeTime is 0.5 s, so 0.6 s ends the scroll and the next one is accepted.
    kit->update(0.6f);
    send("ScrollUp");
    EXPECT_EQ(view(), "0..2 2");
    kit->update(0.6f);
    // Row 0 is already inside 0..2, so the view stays and current alone changes.
    send("Set", "a");
    EXPECT_EQ(view(), "0..2 0");
    EXPECT_EQ(buttons(), "Active/0 Active/1");
    // The same pull at the other end: the view becomes 1..3 and current 0 is raised to 1.
    send("ScrollDown");
    EXPECT_EQ(view(), "1..3 1");
    EXPECT_EQ(currentItem(), "b");
}

TEST_F(ListBoxes, DeletingTheBottomRowAtTheEndMovesTheViewUp)
{
    show(3);
    // "e" is there twice, at 4 and 5, to show that Set takes the first match and Delete removes
    // both.
    fill({"a", "b", "c", "d", "e", "e"});
    send("Set", "d");
    EXPECT_EQ(view(), "1..3 3");
    send("ScrollDown");
    kit->update(0.6f);
    send("Set", "e");
    ASSERT_EQ(view(), "2..4 4");
    // Four items are left, with 3 as the last index. The view 2..4 would run past it, so it moves
    // up one to 1..3 and current falls on "d".
    send("Delete", "e");
    EXPECT_EQ(list->items, (Strings{"a", "b", "c", "d"})) << "every equal item goes";
    EXPECT_EQ(view(), "1..3 3");
    EXPECT_EQ(currentItem(), "d");
    // Removing an item above the current one shifts "d" from 3 to 2, and the view follows to stay
    // full.
    send("Delete", "b");
    EXPECT_EQ(view(), "0..2 2");
    EXPECT_EQ(currentItem(), "d");
}

TEST_F(ListBoxes, DeletingAnotherRowKeepsTheCurrentItemByNameAndTellsTheButtons)
{
    show(3);
    fill({"a", "b", "c", "d"});
    send("Set", "b");
    // "b" has one item before it and two after, so both buttons are on.
    ASSERT_EQ(buttons(), "Active/1 Active/1");
    send("Delete", "a");
    // Deleting "a" moves "b" from 1 to 0. Had current stayed 1 it would now name "c".
    EXPECT_EQ(currentItem(), "b") << "not the row that moved into its place";
    EXPECT_EQ(view(), "0..2 0");
    EXPECT_EQ(buttons(), "Active/0 Active/0") << "three rows now fit";
}

TEST_F(ListBoxes, WithNoCurrentRowCurrentItemAnswersEmpty)
{
    show(3);
    EXPECT_EQ(currentItem(), "") << "a new, empty list";
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).getPublisher(), "list");
    fill({"a", "b", "c", "d", "e"});
    send("Set", "zzz");
    // A name that isn't found sets current to the item count, one past the last index 4, so code
    // that reads the current item must check the range first.
    EXPECT_EQ(list->current, 5);
    EXPECT_EQ(currentItem(), "");
    EXPECT_EQ(buttons(), "Active/1 Active/0");

    send("Set", "c");
    // Starting with "c" current, this deletes items before it, the current one itself, those after
    // it, and at last the only one left.
    for (const char* item : {"a", "b", "c", "d", "e"})
        send("Delete", item);
    EXPECT_EQ(list->QueryState(Message("size")).getIntegerParam(), 0);
    EXPECT_EQ(currentItem(), "");
    EXPECT_EQ(list->QueryState(Message("other")).getPublisher(), "");
}

TEST_F(ListBoxes, RenameReplacesEveryEqualItemAndNeedsBothNames)
{
    show(3);
    fill({"Ann", "Bob", "Ann"});
    // Rename carries two named values, so it can't go through send, which passes a single text.
    Message rename("Rename");
    rename.getVariables().setString("oldItem", "Ann");
    rename.getVariables().setString("newItem", "Anna");
    list->AcceptMessage(rename);
    EXPECT_EQ(list->items, (Strings{"Anna", "Bob", "Anna"}));

    // Opened after the complete rename, so what is searched below comes from the incomplete one.
    GlobalLogCapture log;
    Message half("Rename");
    half.getVariables().setString("oldItem", "Bob");
    list->AcceptMessage(half);
    EXPECT_EQ(list->items, (Strings{"Anna", "Bob", "Anna"}));
    EXPECT_NE(log.logged().find("newItem"), std::string::npos) << log.logged();
}

TEST_F(ListBoxes, APressMakesItsRowCurrentADoubleClickReportsIt)
{
    show(3);
    fill({"a", "b", "c", "d"});
    send("Set", "a");
    // Row i spans x 400..600 and y 580 - 40 i .. 619 - 40 i, edges included.
    const struct
    {
        // The order matters: the last three points miss the rows by one pixel, to the left, above
        // and below, and expect the 2 set by the press before them. The points at 580 and 579 fall
        // on either side of the border between rows 0 and 1.
        int x, y;
        int current;
    } cases[] = {{400, 580, 0}, {600, 619, 0}, {500, 579, 1}, {450, 500, 2}, {399, 600, 2}, {500, 620, 2},
                 {500, 499, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        kit->click(c.x, c.y);
        EXPECT_EQ(list->current, c.current);
    }
    EXPECT_TRUE(TakeReports().empty()) << "a press alone reports nothing";
    kit->doubleClick(500, 560);
    // Taking the reports also empties them, so the later check sees the second double click alone.
    // The first, at y 560, lies in row 1 (540 to 579), which is "b".
    EXPECT_EQ(TakeReports(), (Strings{"list/DoubleClick"}));
    EXPECT_EQ(currentItem(), "b");
    kit->doubleClick(500, 300);
    EXPECT_TRUE(TakeReports().empty()) << "below the rows";

    send("ScrollDown");
    kit->click(500, 600);
    EXPECT_EQ(currentItem(), "b") << "presses wait for the scroll";
}

TEST_F(ListBoxes, AScrollSlidesTheRowsByOneStepAndFadesTheEndRows)
{
    show(3);
    fill({"a", "b", "c", "d"});
    send("Set", "a");
    send("ScrollDown");
    kit->update(0.05f);
    // The offset is the step times the part of changeTime gone by: 40 x 0.05 / 0.5 = 4. After 0.45
    // s it is 36.
    EXPECT_NEAR(list->offset, 4.0f, 1e-3);
    EXPECT_GT(list->alphaFrom, 0.6f) << "the row leaving at the top is still there";
    EXPECT_LT(list->alphaTo, 0.1f) << "the row coming in at the bottom is not yet";
    kit->update(0.4f);
    EXPECT_NEAR(list->offset, 36.0f, 1e-3);
    EXPECT_LT(list->alphaFrom, 0.1f);
    EXPECT_GT(list->alphaTo, 0.6f);
    // The total is now 0.55 s, past the 0.5 s of the scroll. It ends and the offset returns to 0,
    // which also lets the ScrollUp below be accepted.
    kit->update(0.1f);
    EXPECT_EQ(list->scrolling, 0);
    EXPECT_EQ(list->offset, 0.0f);

    send("ScrollUp");
    kit->update(0.05f);
    // Upwards the offset counts down from the step: 40 - 4 = 36. alphaFrom still belongs to the
    // top row and alphaTo to the bottom one, whatever the direction.
    EXPECT_NEAR(list->offset, 36.0f, 1e-3) << "up: the rows start a step high and come down";
    EXPECT_LT(list->alphaFrom, 0.1f) << "the row coming in at the top";
    EXPECT_GT(list->alphaTo, 0.6f) << "the row leaving at the bottom";
}

TEST(ListBoxKeys, DefaultsAndBothReaders)
{
    // Only the fonts are given, so the numbers checked are the ones the box falls back on.
    XmlText bare("<ListBoxTarvesh><font normal='n' active='a'/></ListBoxTarvesh>");
    ListBox plain("plain", bare.root());
    EXPECT_EQ(plain.rows, 5);
    EXPECT_EQ(plain.step, 50);
    EXPECT_EQ(plain.width, 128);
    EXPECT_FLOAT_EQ(plain.changeTime, 1.0f);
    EXPECT_FLOAT_EQ(plain.glowFrequency, 4.0f);
    EXPECT_EQ(plain.upName, "");

    // Each number differs from its default above (300 against 128, 30 against 50), so a key that
    // isn't read shows up.
    const std::string text = "<ListBoxTarvesh width='300' step='30' numOfItems='4' changeTime='0.25'>"
                             "<buttons up='U' down='D'/><font normal='n' active='a'/>"
                             "<glow maxAlpha='0.8' minAlpha='0.2' frequency='2.5'/></ListBoxTarvesh>";
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    XmlText rapid(text);
    ListBox fromTiny("t", doc.RootElement());
    ListBox fromRapid("r", rapid.root());
    // The constructor takes a node of either XML library. Both boxes get the same text, so a key
    // added to one reader and forgotten in the other fails here.
    for (const ListBox* l : {&fromTiny, &fromRapid}) {
        EXPECT_EQ(l->width, 300);
        EXPECT_EQ(l->step, 30);
        EXPECT_EQ(l->rows, 4);
        EXPECT_FLOAT_EQ(l->changeTime, 0.25f);
        EXPECT_EQ(l->upName, "U");
        EXPECT_EQ(l->downName, "D");
        EXPECT_EQ(l->normalFont, "n");
        EXPECT_EQ(l->activeFont, "a");
        EXPECT_FLOAT_EQ(l->minAlpha, 0.2f);
        EXPECT_FLOAT_EQ(l->maxAlpha, 0.8f);
        EXPECT_FLOAT_EQ(l->glowFrequency, 2.5f);
    }
}

} // namespace
