// The editors' tool buttons, the drop-down list and the question box: what a
// press and a release on them report, the grid of options, and the box that
// takes every press while it is shown.
#include <rapidxml.hpp>

#include "EditorsTestSupport.h"
#include "Editors/EditorButton.h"
#include "Editors/EditorDropDown.h"
#include "Editors/EditorQuestionBox.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"

namespace {

// Loads buttons from single settings cells. The text and the document are members because rapidxml
// parses inside the text and its nodes point into it; the next load replaces both.
class ButtonTest : public EditorTest
{
protected:
    // One "cell" of the editor settings.
    EditorButton load(const std::string& attributes)
    {
        xml = "<cell " + attributes + "/>";
        document.parse<0>(xml.data());
        EditorButton button;
        button.Load(document.first_node());
        return button;
    }
    std::string xml;
    rapidxml::xml_document<char> document;
};

TEST_F(ButtonTest, ACellReadsItsPlaceCommandToggleStateCaptionAndKey)
{
    EditorButton b = load("x='10' y='20' width='30' height='40' texID='#cell_button_type' command='move_object' "
                          "bool='true' state='true' text='Move' key='77'");
    EXPECT_EQ(b.rect, IRect(10, 20, 30, 40));
    EXPECT_EQ(b.command, "move_object");
    EXPECT_TRUE(b.toggle);
    EXPECT_TRUE(b.state) << "the default stands while the game has no value";
    EXPECT_EQ(b.caption, "Move");
    EXPECT_EQ(b.hotkey, 77);

    // "state" is the game's info from the base fixture and not the button's own state. Once a
    // value is stored under the command's name, the cell's state='true' no longer counts.
    state.info.setBool("move_object", false);
    EXPECT_FALSE(load("texID='t' command='move_object' bool='true' state='true'").state)
        << "the game's global of the command's name wins";
    EditorButton plain = load("texID='t' command='DeleteObject' bool='false' state='false'");
    EXPECT_FALSE(plain.toggle);
    EXPECT_EQ(plain.hotkey, EditorButton::kNoHotkey);
    // Place attributes missing from the cell read as zero, which gives an empty rectangle.
    EXPECT_EQ(plain.rect, IRect(0, 0, 0, 0));
}

TEST_F(ButtonTest, APressThatEndsOutsideGivesNoAndSendsNothing)
{
    EditorButton b = load("x='0' y='0' width='50' height='20' texID='t' command='c' bool='false' state='false'");
    EXPECT_TRUE(b.MouseDown(IPoint(10, 10)));
    // The button covers x 0 to 50, so a release at 80 lies outside. It answers "No", clears the
    // press and leaves the state alone, which is why the next release on the button finds no press
    // to complete.
    EXPECT_TRUE(b.MouseUp(IPoint(80, 10)).is("No"));
    EXPECT_FALSE(b.pressed);
    EXPECT_FALSE(b.state);
    EXPECT_TRUE(b.MouseUp(IPoint(10, 10)).is("No")) << "a release without a press on it";
    EXPECT_FALSE(b.MouseDown(IPoint(60, 10)));
}

TEST_F(ButtonTest, AMomentaryButtonFlipsOnEveryCommandAndPressCarriesIt)
{
    EditorButton b =
        load("x='0' y='0' width='50' height='20' texID='t' command='cell_insert' bool='false' state='false' key='45'");
    // Even with bool='false' the state turns over with each command, and "press" carries the new
    // state: true, false, true for three clicks.
    std::vector<bool> pressed;
    for (int i = 0; i < 3; ++i) {
        b.MouseDown(IPoint(10, 10));
        Message m = b.MouseUp(IPoint(10, 10));
        ASSERT_TRUE(m.is("Command", "cell_insert"));
        pressed.push_back(m.getVariables().getBool("press"));
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true}));
    // The hotkey acts at once, without a press and release, and shares the state with the mouse.
    // This is the fourth command in a row, so it carries false.
    Message byKey = b.AcceptMessage(Key(45));
    EXPECT_TRUE(byKey.is("Command", "cell_insert"));
    EXPECT_FALSE(byKey.getVariables().getBool("press"));
    EXPECT_EQ(b.AcceptMessage(Key(46)).getPublisher(), "") << "another key";
}

TEST_F(ButtonTest, TheOptionsOfADropDownHangInColumnsBelowTheHeader)
{
    EditorDropDown list("Select level", IRect(130, 570, 60, 30), 150);
    auto names = [](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back("L" + std::to_string(i));
        return out;
    };
    list.SetItems("L3", names(24));
    ASSERT_EQ(list.options.size(), 24u);
    // Options are 18 high and as wide as the last constructor argument. The first hangs right
    // below the header at 570 - 18 = 552, and the 24th ends the column at 570 - 432 = 138.
    EXPECT_EQ(list.options[0].rect, IRect(130, 552, 150, 18));
    EXPECT_EQ(list.options[23].rect, IRect(130, 570 - 18 * 24, 150, 18)) << "one column of 24";
    EXPECT_TRUE(list.options[3].state);
    EXPECT_FALSE(list.options[4].state);

    // One option more than a single column takes, so the list splits in two. The options fill it
    // row by row: option 0 at x 130, option 1 beside it at 130 + 150 = 280, and option 24 alone in
    // the 13th row at 570 - 234 = 336.
    list.SetItems("", names(25));
    ASSERT_EQ(list.options.size(), 25u) << "the second set replaces the first";
    int firstColumn = 0, secondColumn = 0;
    for (const EditorButton& option : list.options)
        (option.rect.x == 130 ? firstColumn : secondColumn) += 1;
    EXPECT_EQ(firstColumn, 13);
    EXPECT_EQ(secondColumn, 12);
    EXPECT_EQ(list.options[1].rect, IRect(280, 552, 150, 18));
    EXPECT_EQ(list.options[24].rect, IRect(130, 570 - 18 * 13, 150, 18));
}

TEST_F(ButtonTest, ADropDownOpensOnItsHeaderAndReportsTheChosenOption)
{
    EditorDropDown list("T", IRect(0, 500, 60, 30), 100);
    list.SetItems("b", {"a", "b", "c"});
    // The options hang below y 500 in steps of 18, so 470 would fall on "b", which spans 464 to
    // 482. While the list is closed, that area must stay free for whatever lies beneath.
    EXPECT_FALSE(list.MouseDown(IPoint(20, 470))) << "closed, the options take nothing";
    EXPECT_TRUE(list.MouseDown(IPoint(10, 510)));
    EXPECT_TRUE(list.open);
    // The list opens on the press, so the release on the header sends nothing and must not close
    // it again.
    EXPECT_EQ(list.MouseUp(IPoint(10, 510)).getPublisher(), "") << "the header acted on the press";
    EXPECT_TRUE(list.open);

    // "c" lies at y 446 to 464.
    EXPECT_TRUE(list.MouseDown(IPoint(20, 450)));
    const Message chosen = list.MouseUp(IPoint(20, 450));
    EXPECT_TRUE(chosen.is("Command", "c"));
    EXPECT_EQ(list.value, "c");
    EXPECT_FALSE(list.open);
    // The mark moves from "b", set by SetItems, to the chosen "c"; exactly one option stays
    // marked.
    EXPECT_EQ((std::vector<bool>{list.options[0].state, list.options[1].state, list.options[2].state}),
              (std::vector<bool>{false, false, true}));

    list.MouseDown(IPoint(10, 510));
    EXPECT_TRUE(list.MouseUp(IPoint(900, 100)).is("No"));
    EXPECT_FALSE(list.open) << "a release outside closes it";
    EXPECT_EQ(list.value, "c");

    // Moves only the mark among the options. A caller that reads "value" after this message still
    // gets the last choice.
    list.AcceptMessage(Message("SetCurrentValue", "a"));
    EXPECT_TRUE(list.options[0].state);
    EXPECT_FALSE(list.options[2].state);
    EXPECT_EQ(list.value, "c") << "the value itself stays";
}

// Puts a recording widget named "ISpyField" into a layer of the same name, where the box's
// confirmed command arrives, so the tests can see what was sent.
class QuestionTest : public ButtonTest
{
protected:
    QuestionTest()
    {
        Layer* layer = new Layer("ISpyField");
        field = new RecordingOwner;
        field->name = "ISpyField";
        layer->addWidget(field);
        Core::guiManager.addLayer(layer);
    }
    // The GUI manager is a global, so the layer has to go before another test adds one of the same
    // name.
    ~QuestionTest() override { Core::guiManager.clear(); }
    RecordingOwner* field = nullptr;
};

TEST_F(QuestionTest, TheBoxIsAsWideAsItsQuestionAndTakesEveryPress)
{
    EditorQuestionBox box;
    EXPECT_FALSE(box.MouseDown(IPoint(20, 20))) << "hidden, it takes nothing";
    box.Show("DeleteObject", std::string(25, 'A'), IPoint(300, 400), Color(255, 0, 0, 255));
    EXPECT_EQ(box.rect, IRect(300, 400, 210, 100));
    ASSERT_EQ(box.buttons.size(), 2u);
    // Button places count from the box's corner. Each button is 50 wide and centred on a quarter
    // and on three quarters of the width: 210 / 4 = 52, less 25, is 27, and 157 less 25 is 132.
    EXPECT_EQ(box.buttons[0].rect, IRect(27, 10, 50, 20));
    EXPECT_EQ(box.buttons[1].rect, IRect(132, 10, 50, 20));
    EXPECT_EQ(box.buttons[0].command, "Yes");
    EXPECT_EQ(box.buttons[1].command, "Cancel");

    // While shown, the box claims a press anywhere, so nothing beneath it can be changed before
    // the question is answered.
    EXPECT_TRUE(box.MouseDown(IPoint(900, 20))) << "a press far outside";
    EXPECT_TRUE(box.MouseDown(IPoint(350, 450))) << "a press on the box between the buttons";
    box.MouseUp(IPoint(350, 450));
    EXPECT_TRUE(box.visible);

    // 440 and 415 less the box's corner give 140 and 15, which is on Cancel, spanning 132 to 182
    // and 10 to 30.
    box.MouseDown(IPoint(440, 415));
    box.MouseUp(IPoint(440, 415));
    EXPECT_FALSE(box.visible) << "Cancel hides it";
    EXPECT_TRUE(field->received.empty()) << "and sends nothing";

    box.Show("DeleteObject", "AAAA", IPoint(300, 400), Color());
    EXPECT_EQ(box.rect.width, 42);
    // With a box only 42 wide, "Yes" starts at 42 / 4 - 25 = -15, left of the box itself. The
    // press at x 290 is outside the box's rectangle but 5 inside the button, and it must still
    // count.
    box.MouseDown(IPoint(300 + 42 / 4 - 25 + 5, 415));
    box.MouseUp(IPoint(300 + 42 / 4 - 25 + 5, 415));
    EXPECT_FALSE(box.visible);
    ASSERT_EQ(field->received.size(), 1u);
    Message sent = field->received[0];
    // The command is the one given to Show, not the button's own "Yes", so the receiver sees the
    // same message as from a tool button.
    EXPECT_TRUE(sent.is("Command", "DeleteObject"));
    EXPECT_TRUE(sent.getVariables().getBool("press"));
}

} // namespace
