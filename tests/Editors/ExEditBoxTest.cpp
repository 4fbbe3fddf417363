// The editors' text field: caret editing by code points in developer mode,
// the engine box's behaviour outside it, Enter's report and the double click.
#include "EditorsTestSupport.h"
#include "Editors/ExEditBox.h"

namespace {

// Keys go in as decimal numbers in the message text. A positive code is a character's code point,
// with Backspace and Enter as 8 and 13, while the keys that only move or delete are negative here.
const int kRight = -39, kLeft = -37, kEnd = -35, kHome = -36, kDelete = -46, kBackspace = 8, kEnter = 13;

class ExEditBoxTest : public EditorTest
{
protected:
    ExEditBox box{"default", EditorBoxDescription()};

    // The caret is set after the text because "Set" may itself move it: a text shorter than the
    // caret's position pulls it back.
    void start(const std::string& text, int caret)
    {
        box.AcceptMessage(Message("Set", text));
        box.caretPos = caret;
    }
};

struct KeyCase {
    const char* what;
    std::string text;
    // Carets count code points, not bytes. "h\xC3\xA9llo" is 6 bytes but 5 code points, so 5 is
    // its end.
    int caret;
    // The keys are sent in order to one box. An empty list stands for a single key message whose
    // text is "x", which is no number.
    std::vector<int> keys;
    std::string wantText;
    int wantCaret;
};

TEST_F(ExEditBoxTest, KeysEditAtTheCaretInCodePoints)
{
    // Thirty characters fill the box exactly, as its limit is 30.
    const std::string thirty(30, 'A');
    // Two typed characters of two bytes each give four bytes and a caret of 2. 0x110000 lies just
    // past the last Unicode code point and 0xD800 is a surrogate; neither has a valid UTF-8 form,
    // so both are dropped.
    const KeyCase cases[] = {
        {"right at the end of non-ASCII text", "h\xC3\xA9llo", 5, {kRight}, "h\xC3\xA9llo", 5},
        {"left at the start", "abc", 0, {kLeft}, "abc", 0},
        {"home then end", "abc", 1, {kHome, kEnd}, "abc", 3},
        {"left then home", "abc", 2, {kLeft, kHome}, "abc", 0},
        {"space into an empty box", "", 0, {32}, "", 0},
        {"space into a text", "ab", 1, {32}, "a b", 2},
        {"typing inserts at the caret", "ac", 1, {'b'}, "abc", 2},
        {"a character beyond one byte", "", 0, {0x439, 0x44B}, "\xD0\xB9\xD1\x8B", 2},
        {"at the limit the character is dropped", thirty, 30, {'B'}, thirty, 30},
        {"no character past the last code point", "ab", 2, {0x110000, 0xD800}, "ab", 2},
        {"backspace at the start", "ab", 0, {kBackspace}, "ab", 0},
        {"delete at the end", "ab", 2, {kDelete}, "ab", 2},
        {"backspace and delete in an empty box", "", 0, {kBackspace, kDelete}, "", 0},
        {"backspace removes the code point before", "h\xC3\xA9llo", 2, {kBackspace}, "hllo", 1},
        {"delete removes the code point after", "h\xC3\xA9llo", 1, {kDelete}, "hllo", 1},
        {"enter keeps the text", "abc", 1, {kEnter}, "abc", 1},
        {"a text that is no number changes nothing", "abc", 1, {}, "abc", 1},
    };
    for (const KeyCase& c : cases) {
        // One box serves all the cases, so each starts by replacing the text and the caret the
        // last one left.
        start(c.text, c.caret);
        for (int key : c.keys)
            box.AcceptMessage(Key(key));
        if (c.keys.empty())
            box.AcceptMessage(Message("KeyPress", "x"));
        EXPECT_EQ(box.editText, c.wantText) << c.what;
        EXPECT_EQ(box.caretPos, c.wantCaret) << c.what;
    }
}

TEST_F(ExEditBoxTest, EnterQueuesOkPressAndEveryKeyRestartsTheBlink)
{
    start("abc", 3);
    // A phase away from the restart value of -3 shows that the key reset it.
    box.caretPhase = 2.0f;
    box.AcceptMessage(Key(kEnter));
    EXPECT_EQ(Described(queued()), std::vector<std::string>{"Ok/press/0"});
    EXPECT_FLOAT_EQ(box.caretPhase, -3.0f);
    box.Update(0.4f);
    EXPECT_LT(box.caretPhase, 0.0f) << "the caret still shows fully 0.4 s after a key";
}

TEST_F(ExEditBoxTest, OutsideDeveloperModeItIsTheEngineBox)
{
    // The box was built with developer mode on, so this also shows that the switch acts on an
    // existing box.
    state.info.setBool("DevMode", false);
    start("AAA", 1);
    box.AcceptMessage(Key(kLeft));
    box.AcceptMessage(Key(kHome));
    EXPECT_EQ(box.caretPos, 1) << "arrows do not move the caret";
    box.AcceptMessage(Key('A'));
    EXPECT_EQ(box.editText, "AAAA") << "typing appends at the end";
    box.AcceptMessage(Key(kBackspace));
    EXPECT_EQ(box.editText, "AAA");
}

TEST_F(ExEditBoxTest, SetEndInsertionAndClearKeepTheCaretInTheText)
{
    start("abcdef", 6);
    box.AcceptMessage(Message("Set", "ab"));
    EXPECT_EQ(box.caretPos, 2) << "a shorter text pulls the caret back";
    // Moved to the front first, so that "EndInsertion" has to bring the caret to the end.
    box.caretPos = 0;
    box.AcceptMessage(Message("EndInsertion"));
    EXPECT_EQ(box.caretPos, 2);
    EXPECT_EQ(box.QueryState(Message("Text")).getData(), "ab");
    box.AcceptMessage(Message("Clear"));
    EXPECT_EQ(box.editText, "");
}

TEST_F(ExEditBoxTest, TheFrameFollowsTheTextWidth)
{
    start("AAAA", 0);
    // Four letters of 8 make a text 32 wide. The frame adds 10 to the width and 2 to the height
    // and starts one pixel outside the text; with one letter removed it is 24 + 10 = 34 wide.
    EXPECT_EQ(box.textRect, IRect(0, 0, 32, 16));
    EXPECT_EQ(box.frameRect, IRect(-1, -1, 42, 18));
    box.caretPos = 4;
    box.AcceptMessage(Key(kBackspace));
    EXPECT_EQ(box.frameRect.width, 34) << "developer editing updates the frame";
}

TEST_F(ExEditBoxTest, ADoubleClickPutsTheCaretUnderTheMouse)
{
    box.setPosition(IPoint(100, 50));
    start("AAAA", 2);
    // The text starts at x = 100 and each letter is 8 wide, so 113 is 13 pixels in, over the
    // second letter, and the caret goes before it. A click outside the frame puts the caret at the
    // end.
    const std::pair<IPoint, int> clicks[] = {
        {IPoint(99, 55), 0},  // left of the first character, on the frame
        {IPoint(113, 55), 1}, // over the second character
        {IPoint(117, 55), 2},
        {IPoint(300, 55), 4}, // outside the frame
        {IPoint(110, 10), 4}, // below it
    };
    for (const auto& click : clicks) {
        // Two neighbouring clicks both expect 4, so the caret is put back to 2 to keep one result
        // from passing for the next.
        box.caretPos = 2;
        box.MouseDoubleClick(click.first);
        EXPECT_EQ(box.caretPos, click.second) << click.first.x << "," << click.first.y;
    }
}

TEST_F(ExEditBoxTest, ACopyIsIndependentOfItsOriginal)
{
    start("AAA", 2);
    ExEditBox copy = box;
    EXPECT_EQ(copy.editText, "AAA");
    EXPECT_EQ(copy.caretPos, 2);
    EXPECT_EQ(copy.limit, 30);
    EXPECT_EQ(copy.fontName, "EditorFont2");
    EXPECT_EQ(copy.frameRect, box.frameRect);
    // Typing into the copy must leave the original's text alone, as the two share no text.
    copy.AcceptMessage(Key('A'));
    EXPECT_EQ(copy.editText, "AAAA");
    EXPECT_EQ(box.editText, "AAA");
    EXPECT_FALSE(box.MouseDown(IPoint(0, 0))) << "the box never takes a press";
}

} // namespace
