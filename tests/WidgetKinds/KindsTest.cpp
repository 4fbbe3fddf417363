// The engine's widget kinds driven through the input state as window events
// deliver them, and through their commands and queries.
#include <gtest/gtest.h>

#include "Core/ControllerManager.h"
#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "GUI/Button.h"
#include "GUI/CheckButton.h"
#include "GUI/EditBox.h"
#include "GUI/Slider.h"
#include "GUI/SmoothButton.h"
#include "GUI/StaticText.h"
#include "GUI/TextList.h"
#include "KindsTestSupport.h"
#include "Render/Font.h"

namespace {

using Strings = std::vector<std::string>;

// A button whose four pictures are given directly; 20 x 20 at (100, 100).
template <class B>
B* MakeButton(const std::string& name, ShapeTexture* normal, ShapeTexture* active, ShapeTexture* pressed,
              ShapeTexture* deactive)
{
    // The parsed XML dies when this function returns, so its nodes are good only while the
    // constructor runs.
    XmlText xml("<Button><position x='100' y='100' width='20' height='20'/></Button>");
    B* b = new B(name, xml.root());
    // Kept in place: without a render device a drag would clamp it off screen.
    b->freeze = true;
    // Tests pass the addresses of stack objects, so the face must not delete these pictures. A
    // null leaves that picture out, and several tests rely on what the button then falls back to.
    b->face.normal = normal;
    b->face.active = active;
    b->face.pressed = pressed;
    b->face.deactive = deactive;
    // The XML names no pictures, so the cross-fade is set up by hand on the normal one. Tests read
    // its targetTexture() to learn which picture the button is heading for.
    b->face.picture.reset(new GUI::CrossFadePicture(normal));
    return b;
}

// ---- "Button"

TEST(SmoothButtonKind, SecondReleaseWithinTheGuardGivesNoSecondPress)
{
    LiveLayer live("smooth1");
    ShapeTexture n(20, 20), a(20, 20), p(20, 20);
    auto* b = live.add(MakeButton<GUI::SmoothButton>("ok", &n, &a, &p, nullptr));
    live.click(105, 105);
    EXPECT_EQ(TakeReports(), (Strings{"ok/down", "ok/press"}));
    // 0.2 s after the first press is still within the guard: the next click reports its down but
    // no press.
    b->Update(0.2f);
    live.click(105, 105);
    EXPECT_EQ(TakeReports(), (Strings{"ok/down"}));
    // The pointer still rests on the button after the release, so the target is the active
    // picture, not the normal or pressed one.
    EXPECT_EQ(b->face.picture->targetTexture(), &a); // the picture still follows
    // This makes 0.4 s since the accepted press but only 0.2 s since the refused one. As 0.2 s was
    // too short before, the press reported next shows that a refused release does not start the
    // guard again.
    b->Update(0.2f);
    live.click(105, 105);
    EXPECT_EQ(TakeReports(), (Strings{"ok/down", "ok/press"}));
}

TEST(SmoothButtonKind, TransparentPixelsAndDisabledButtonsTakeNoPress)
{
    LiveLayer live("smooth2");
    // Opaque only from column 10 on. The button's left edge is at x 100, so a click at 105 reads
    // column 5 and falls through, while 115 reads column 15 and hits.
    ShapeTexture n(20, 20, [](int x, int) { return x >= 10; });
    auto* b = live.add(MakeButton<GUI::SmoothButton>("ok", &n, nullptr, nullptr, nullptr));
    live.click(105, 105);
    EXPECT_TRUE(TakeReports().empty());
    // The click that follows is on an opaque pixel, so only the disabled state can refuse it; the
    // same point is accepted once the button is active again.
    b->AcceptMessage(Message("Active", 0));
    live.click(115, 105);
    EXPECT_TRUE(TakeReports().empty());
    b->AcceptMessage(Message("Active", 1));
    live.click(115, 105);
    EXPECT_EQ(TakeReports(), (Strings{"ok/down", "ok/press"}));
}

TEST(SmoothButtonKind, ActiveZeroKeepsThePictureDisableShowsDeactiveOrPressed)
{
    ShapeTexture n(20, 20), p(20, 20), d(20, 20);
    std::unique_ptr<GUI::SmoothButton> plain(MakeButton<GUI::SmoothButton>("b", &n, nullptr, &p, nullptr));
    plain->AcceptMessage(Message("Active", 0));
    EXPECT_FALSE(plain->enabled);
    EXPECT_EQ(plain->face.picture->targetTexture(), &n);
    // The button is already disabled here, yet Disable still has to change the picture, so the
    // command can not stop early when enabled is false. With no deactive picture it falls back to
    // the pressed one.
    plain->AcceptMessage(Message("Disable"));
    EXPECT_EQ(plain->face.picture->targetTexture(), &p);
    plain->AcceptMessage(Message("Enable"));
    EXPECT_TRUE(plain->enabled);
    EXPECT_EQ(plain->face.picture->targetTexture(), &n);

    // With both pictures given, the deactive one wins over the pressed one.
    std::unique_ptr<GUI::SmoothButton> full(MakeButton<GUI::SmoothButton>("b", &n, nullptr, &p, &d));
    full->AcceptMessage(Message("Disable"));
    EXPECT_EQ(full->face.picture->targetTexture(), &d);
}

TEST(SmoothButtonKind, RectangleAndOrientationKeys)
{
    XmlText xml("<Button><position x='10' y='20'/><rectangle x='1' y='2' width='30' height='12'/>"
                "<orient angle='90'/><noUseSound/></Button>");
    GUI::SmoothButton b("b", xml.root());
    // The rectangle's offset is added to the position: 10 + 1 and 20 + 2. The quarter turn swaps
    // the 30 x 12 size into 12 x 30.
    EXPECT_EQ(b.rectangle, IRect(11, 22, 12, 30));
    // Half of the size before the turn, 30 / 2 and 12 / 2; taking it from the turned rectangle
    // would give (6, 15).
    EXPECT_EQ(b.face.textPosition, IPoint(15, 6));
    EXPECT_EQ(b.face.orientation, 1);
    EXPECT_FALSE(b.soundOn);
    EXPECT_TRUE(b.updateFlag);
}

// ---- "OldButton"

TEST(OldButtonKind, WithAnActiveTextureItMustBeMadeActiveBeforeAPress)
{
    LiveLayer live("old1");
    ShapeTexture n(20, 20), a(20, 20), p(20, 20);
    auto* b = live.add(MakeButton<GUI::Button>("old", &n, &a, &p, nullptr));
    // This text takes the place of the default "press" as the last report of a click.
    b->customMessage = "go";
    // The click moves the pointer onto the button first, and that alone does not make it Active:
    // the state stays Normal and nothing is reported.
    live.click(105, 105);
    EXPECT_EQ(b->state, GUI::Button::Normal);
    EXPECT_TRUE(TakeReports().empty());

    b->AcceptMessage(Message("Active", 1));
    EXPECT_EQ(b->state, GUI::Button::Active);
    live.click(105, 105);
    EXPECT_EQ(TakeReports(), (Strings{"old/down", "old/up", "old/go"}));
    // The release ends in Normal, not back in Active, so a button with an active texture needs
    // another Active message before it takes its next press.
    EXPECT_EQ(b->state, GUI::Button::Normal);
}

TEST(OldButtonKind, CustomMessageIsAimedAtTheLayer)
{
    LiveLayer live("old2");
    ShapeTexture n(20, 20), p(20, 20);
    auto* b = live.add(MakeButton<GUI::Button>("old", &n, nullptr, &p, nullptr));
    b->AcceptMessage(Message("SetCustomMessage", "fire"));
    live.click(105, 105);
    Strings seen;
    std::string target;
    // Popped by hand because TakeReports drops the target layer. The target is overwritten each
    // time round, so the check below is about the last message, "fire".
    while (Core::messageManager.hasMessages()) {
        const Message m = Core::messageManager.popMessage();
        seen.push_back(m.getData());
        target = m.getTargetLayer();
    }
    EXPECT_EQ(seen, (Strings{"down", "up", "fire"}));
    EXPECT_EQ(target, "old2");
}

TEST(OldButtonKind, OutputModePressesOnEnterAndReleasesOnLeave)
{
    LiveLayer live("old3");
    ShapeTexture n(20, 20), p(20, 20);
    auto* b = live.add(MakeButton<GUI::Button>("old", &n, nullptr, &p, nullptr));
    b->signalMode = GUI::Button::Output;
    live.move(105, 105);
    EXPECT_EQ(b->state, GUI::Button::Pressed);
    live.move(300, 300);
    EXPECT_EQ(TakeReports(), (Strings{"old/down", "old/up"}));
    // A release with the state no longer pressed sends no custom message.
    live.click(300, 300);
    EXPECT_TRUE(TakeReports().empty());
    // Entering alone sends "down" and sets Pressed; the mouse button going down adds nothing. The
    // release finds the state Pressed, so it sends "up" and then the custom message, here the
    // default "press".
    live.move(105, 105);
    live.click(105, 105);
    EXPECT_EQ(TakeReports(), (Strings{"old/down", "old/up", "old/press"}));
}

TEST(OldButtonKind, DeactiveIsLeftOnlyByEnable)
{
    ShapeTexture n(20, 20), a(20, 20), d(20, 20);
    std::unique_ptr<GUI::Button> b(MakeButton<GUI::Button>("old", &n, &a, nullptr, &d));
    b->AcceptMessage(Message("Disable"));
    EXPECT_EQ(b->state, GUI::Button::Deactive);
    // The button does have an active texture, so it is the Deactive state that refuses the change
    // and not a missing picture.
    b->AcceptMessage(Message("Active", 1));
    EXPECT_EQ(b->state, GUI::Button::Deactive);
    b->AcceptMessage(Message("Enable"));
    EXPECT_EQ(b->state, GUI::Button::Normal);
    EXPECT_FALSE(b->setState(GUI::Button::Pressed)); // no pressed texture, no label
}

TEST(OldButtonKind, SignalAndSampleKeys)
{
    XmlText xml("<OldButton signal='both'><sample over='o' press='p'/>"
                "<clientRect x='1' y='1' width='5' height='6'/></OldButton>");
    GUI::Button b("b", xml.root());
    EXPECT_EQ(b.signalMode, GUI::Button::Both);
    EXPECT_EQ(b.overSample, "o");
    EXPECT_EQ(b.pressSample, "p");
    EXPECT_TRUE(b.clientRect);
    EXPECT_TRUE(b.freeze);
    // No position is given, so the client rectangle stands as written, with no offset added.
    EXPECT_EQ(b.rectangle, IRect(1, 1, 5, 6));
}

// ---- "ListBox"

GUI::TextList* MakeList(const std::string& items)
{
    // Rows are 10 high and run downwards from the position: the first covers y 400..409, the
    // second 390..399 and the third 380..389.
    XmlText xml("<ListBox width='200' step='10' numOfItems='3'><position x='500' y='400'/><items>" + items +
                "</items><font normal='n' active='a'/></ListBox>");
    return new GUI::TextList("list", xml.root());
}

TEST(TextListKind, SetSelectsTheItemInTheBottomRowWhenItCan)
{
    std::unique_ptr<GUI::TextList> list(
        MakeList("<item>a</item><item>b</item><item/><item>c</item><item>d</item><item>e</item>"));
    // The empty item element is skipped and takes up no index, so "c" is item 2.
    ASSERT_EQ(list->items, (Strings{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(list->normalFont, "n");
    struct Case
    {
        const char* item;
        int top, current;
    };
    // The selected item is top + current, where current is a row counted from top. "d" is item 3:
    // in the bottom row (2) it gives top 1. "a" would need top -2, so top stays at 0 and the row
    // becomes 0. A name not in the list changes nothing.
    for (const Case& c : {Case{"d", 1, 2}, Case{"a", 0, 0}, Case{"e", 2, 2}, Case{"missing", 2, 2}}) {
        SCOPED_TRACE(c.item);
        list->AcceptMessage(Message("Set", c.item));
        EXPECT_EQ(list->top, c.top);
        EXPECT_EQ(list->current, c.current);
    }
    EXPECT_NE(GUI::ActiveTextListPulse(), nullptr);
}

TEST(TextListKind, ScrollUpMovesTheSelectionAtOnceAndTheTopAfterTheStep)
{
    LiveLayer live("list1");
    GUI::TextList* list = live.add(MakeList("<item>a</item><item>b</item><item>c</item><item>d</item><item>e</item>"));
    // It needs no pictures, as only its enabled flag is read. The list finds it by the name set in
    // scrollUpButton and keeps it enabled while top is above 0.
    auto* upButton = live.add(MakeButton<GUI::SmoothButton>("up", nullptr, nullptr, nullptr, nullptr));
    list->scrollUpButton = "up";
    list->AcceptMessage(Message("Set", "d"));
    EXPECT_TRUE(upButton->enabled);

    list->AcceptMessage(Message("ScrollUp"));
    // The scroll step is driven by the controller manager and not by the list's own update.
    // Flushing first lets the 0.1 s update below already count towards it.
    Core::controllerManager.FlushAdded();
    EXPECT_TRUE(list->scrolling);
    EXPECT_EQ(list->current, 3);
    // Top is still 1 while the row is already 3, so the query answers item 4, "e". Once top drops
    // to 0 the sum is 3 again and the answer returns to "d".
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).getData(), "e");
    list->AcceptMessage(Message("ScrollUp")); // refused while the step runs
    EXPECT_EQ(list->current, 3);
    Core::controllerManager.update(0.1f);
    EXPECT_EQ(list->top, 1);
    // Part of the way through the step, the rows are shifted by less than one row height of 10.
    EXPECT_GT(list->scrollOffset, -10);
    EXPECT_LT(list->scrollOffset, 0);
    Core::controllerManager.update(0.11f);
    // The time now totals 0.21 s, which is past the end of the step. The zero-length update gives
    // the manager one more pass without adding time.
    Core::controllerManager.update(0.0f);
    EXPECT_EQ(list->top, 0);
    EXPECT_EQ(list->scrollOffset, 0);
    EXPECT_FALSE(list->scrolling);
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).getData(), "d");
    EXPECT_FALSE(upButton->enabled); // top 0: nothing above
}

TEST(TextListKind, ClicksSelectRowsAndDoubleClicksReport)
{
    LiveLayer live("list2");
    GUI::TextList* list = live.add(MakeList("<item>a</item><item>b</item>"));
    live.click(500, 392); // second row: y 390..399
    EXPECT_EQ(list->current, 1);
    live.click(500, 382); // third row: no item
    EXPECT_EQ(list->current, 1);
    live.move(500, 401);
    Core::inputState.OnDoubleClick();
    EXPECT_EQ(list->current, 0);
    // The queue was not emptied after the two clicks above, so this single entry also shows that
    // plain clicks on a list report nothing.
    EXPECT_EQ(TakeReports(), (Strings{"list/DoubleClick"}));
}

TEST(TextListKind, DeletionsAndIndexQueries)
{
    std::unique_ptr<GUI::TextList> list(MakeList("<item>a</item><item>b</item><item>c</item><item>d</item>"));
    list->AcceptMessage(Message("Delete", "b"));
    EXPECT_EQ(list->items, (Strings{"a", "c", "d"}));
    // The selection is on "c", the item that moved into the deleted item's index 1.
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).getData(), "c");
    list->AcceptMessage(Message("DeleteFromIndex", 2));
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).getData(), "c"); // the new last item
    list->AcceptMessage(Message("DeleteFromIndex", 7));                 // outside: nothing
    EXPECT_EQ(list->items.size(), 2u);
    list->AcceptMessage(Message("UpdateCurrentItem", "C"));
    EXPECT_EQ(list->items, (Strings{"a", "C"}));
    EXPECT_EQ(list->QueryState(Message("CurrentIndex")).getIntegerParam(), 1);
    list->AcceptMessage(Message("Clear"));
    // With no items left there is no valid index, and callers must expect -1.
    EXPECT_EQ(list->QueryState(Message("CurrentIndex")).getIntegerParam(), -1);
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).getData(), "");
    EXPECT_EQ(list->QueryState(Message("Other")).getPublisher(), "");
}

// ---- "CheckBox"

TEST(CheckBoxKind, InsetNarrowsOnTheFirstPressAndStateFlipsOnPress)
{
    LiveLayer live("check1");
    XmlText xml("<CheckBox startupState='1'><position x='100' y='100' width='40' height='40'/></CheckBox>");
    auto* box = live.add(new GUI::CheckButton("cb", xml.root()));
    EXPECT_TRUE(box->state);
    EXPECT_EQ(box->inset, 16);
    // With an inset of 16 only 116..124 counts on each axis, so 105 misses. The press below
    // narrows the inset to 2, the area becomes 102..138, and the same point is taken.
    EXPECT_FALSE(box->hitTest(IPoint(105, 105)));
    live.down(105, 105); // inside once the inset is 2
    EXPECT_EQ(box->inset, 2);
    EXPECT_FALSE(box->state);
    EXPECT_EQ(TakeReports(), (Strings{"cb/Change", "cb/Off"}));
    live.up(105, 105);
    live.click(101, 101); // within the 2-pixel border
    EXPECT_TRUE(TakeReports().empty());
}

TEST(CheckBoxKind, CommandsQueueNothing)
{
    // There is no LiveLayer here to empty the shared queue, and messages left by an earlier test
    // would fail the last check.
    Core::messageManager.ClearAll();
    GUI::CheckButton box("cb", static_cast<const Core::XmlNode*>(nullptr));
    box.AcceptMessage(Message("SetState", "1"));
    EXPECT_EQ(box.QueryState(Message("GetState")).getData(), "1");
    box.AcceptMessage(Message("SetState", "0"));
    EXPECT_EQ(box.QueryState(Message("GetState")).getData(), "0");
    box.AcceptMessage(Message("Switch"));
    EXPECT_TRUE(box.state);
    EXPECT_TRUE(TakeReports().empty());
}

// ---- "Slider"

// Range 200 along x from (10, 10); a 10 x 10 manipulator.
GUI::Slider* MakeSlider(ShapeTexture* knob)
{
    XmlText xml("<Slider><position x='10' y='10'/><limitOffsets min='0' max='200'/></Slider>");
    auto* s = new GUI::Slider("vol", xml.root());
    // The file names no pictures, so the knob and its size are given by hand. The knob is drawn at
    // the slider's x plus sliderPosition: at position 100 it covers x 110..119.
    s->manipulator = knob;
    s->manipulatorRect = IRect(0, 0, 10, 10);
    s->picture.reset(new GUI::CrossFadePicture(knob));
    return s;
}

TEST(SliderKind, PercentRoundsInAnswersAndTruncatesInMessages)
{
    ShapeTexture knob(10, 10);
    std::unique_ptr<GUI::Slider> s(MakeSlider(&knob));
    s->AcceptMessage(Message("SetPos", "50"));
    EXPECT_EQ(s->sliderPosition, 100);
    EXPECT_EQ(s->QueryState(Message("GetPos")).getData(), "50");
    // 3 of 200 is 1.5 %: the GetPos answer rounds it to 2, while percent(), the figure sent in
    // messages, cuts it to 1.
    s->sliderPosition = 3;
    EXPECT_EQ(s->QueryState(Message("GetPos")).getData(), "2");
    EXPECT_EQ(s->percent(), 1);
}

TEST(SliderKind, EmptyRangeAnswersZero)
{
    // Without a file the range is 0. The percent must answer 0 there and not divide by the range,
    // even with a position other than 0.
    GUI::Slider s("s", static_cast<const Core::XmlNode*>(nullptr));
    s.sliderPosition = 5;
    EXPECT_EQ(s.percent(), 0);
    EXPECT_EQ(s.QueryState(Message("GetPos")).getData(), "0");
}

TEST(SliderKind, DraggingPinsAtTheEndsAndReportsEveryMove)
{
    LiveLayer live("slider1");
    ShapeTexture knob(10, 10);
    GUI::Slider* s = live.add(MakeSlider(&knob));
    s->AcceptMessage(Message("SetPos", "50"));
    live.down(112, 15); // on the manipulator at x 110..119
    EXPECT_TRUE(s->pressed);
    // The knob was grabbed at x 112, so this asks for 300 more than position 100 and is held at
    // 200. The next move changes nothing but is still reported.
    live.move(412, 15);
    live.move(500, 15);
    EXPECT_EQ(s->sliderPosition, 200);
    live.move(-100, 15);
    EXPECT_EQ(s->sliderPosition, 0);
    live.up(-100, 15);
    Strings params;
    while (Core::messageManager.hasMessages()) {
        const Message m = Core::messageManager.popMessage();
        params.push_back(m.getData() + std::to_string(m.getIntegerParam()));
    }
    // Each entry is the message's data followed by its percent. The press itself reports nothing.
    // The second "0" comes from live.up, which moves the pointer before it releases the button.
    EXPECT_EQ(params, (Strings{"100", "100", "0", "0", "up0"}));

    // The knob now lies at x 10..19, so this point is on the bare track, and 60 - 10 gives the new
    // position.
    live.click(60, 15); // the track: position 50, 25 %
    EXPECT_EQ(s->sliderPosition, 50);
    ASSERT_TRUE(Core::messageManager.hasMessages());
    EXPECT_EQ(Core::messageManager.popMessage().getIntegerParam(), 25);
    EXPECT_FALSE(Core::messageManager.hasMessages()); // no "up" after a track click
}

// ---- "Text"

TEST(StaticTextKind, WithoutTextItDrawsNothingAndTakesNoPress)
{
    XmlText xml("<Text><position x='1' y='1' width='10' height='10'/></Text>");
    GUI::StaticText t("t", xml.root());
    EXPECT_EQ(t.shownText, nullptr);
    // There is no text object at this point, so drawing has to cope with a null shownText.
    t.Draw();
    EXPECT_FALSE(t.MouseDown(IPoint(5, 5)));
    t.AcceptMessage(Message("CreateText", "hello"));
    ASSERT_NE(t.shownText, nullptr);
    EXPECT_TRUE(t.ownsText);
    EXPECT_EQ(t.shownText->getSource(), "hello");
}

TEST(StaticTextKind, CreateTextTakesTheLookOfTheElementsText)
{
    // The colour is written as red, green, blue, alpha, so the final 80 is an alpha of 128. The
    // single scale number sets both xScale and yScale.
    XmlText xml("<Text><text color='#FF000080' align='left' scale='2'>Hi</text></Text>");
    GUI::StaticText t("t", xml.root());
    t.AcceptMessage(Message("CreateText", "hello there"));
    ASSERT_NE(t.shownText, nullptr);
    EXPECT_TRUE(t.ownsText);
    EXPECT_EQ(t.shownText->getSource(), "hello there");
    // The text and every word that draws it.
    std::vector<TextStyle> styles{t.shownText->getStyle()};
    for (const TLine& line : t.shownText->getLines())
        for (const TWord& word : line.getWords())
            styles.push_back(word.getStyle());
    // More than one style means that the loops found at least one word; otherwise the checks below
    // would cover only the text's own style.
    ASSERT_GT(styles.size(), 1u);
    for (const TextStyle& style : styles) {
        EXPECT_EQ(style.color, Color(255, 0, 0, 128));
        EXPECT_EQ(int(style.align), int(TextStyle::kLeft));
        EXPECT_FLOAT_EQ(style.xScale, 2.0f);
        EXPECT_FLOAT_EQ(style.yScale, 2.0f);
    }
}

// ---- "EditBox"

class EditBoxKind : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Glyphs for a, b, c, d and space only: other characters add no width.
        Render::FontLoadRecord record;
        // The edit box in the next test asks for the font by this name, so it has to be registered
        // before that box is made.
        record.name = "edit";
        record.height = 10;
        record.spaceWidth = 4;
        for (int code : {'a', 'b', 'c', 'd'})
            record.chars.push_back({code, 0, 6, 1, 0, 0, 10, 0});
        Render::RegisterFont(record);
    }
};

TEST_F(EditBoxKind, LimitLeadingSpaceBackspaceAndEnterThroughTheKeyboard)
{
    LiveLayer live("edit1");
    XmlText xml("<EditBox limit='3'><font name='edit'/></EditBox>");
    auto* box = live.add(new GUI::EditBox("name", xml.root()));
    live.type(8);   // nothing to remove
    live.type(' '); // no leading space
    live.type(-65); // a key going down is not a character
    live.type('a');
    live.type(' ');
    live.type('z'); // the font has no glyph for it
    live.type('b');
    live.type('c'); // the fourth character
    // The "z" was dropped without using up a place: had it counted towards the limit of 3, "b"
    // would have been refused.
    EXPECT_EQ(box->QueryState(Message("Text")).getData(), "a b");
    EXPECT_FLOAT_EQ(box->caretPhase, -3.0f);
    live.type(8);
    EXPECT_EQ(box->editText, "a ");
    // Drops whatever the typing queued, so that the first report read below comes from the Enter
    // key.
    TakeReports();
    live.type(13);
    const Strings reports = TakeReports();
    // Enter is published under "Ok" and not under the box's own name, in the same form as a press
    // of a button with that name.
    EXPECT_EQ(reports.front(), "Ok/press");
}

TEST_F(EditBoxKind, SetAndClear)
{
    GUI::EditBox box("e", static_cast<const Core::XmlNode*>(nullptr));
    // The limit when no file gives one.
    EXPECT_EQ(box.limit, 20);
    box.AcceptMessage(Message("Set", "abc"));
    EXPECT_EQ(box.editText, "abc");
    box.AcceptMessage(Message("Clear"));
    EXPECT_EQ(box.editText, "");
}

// ---- layer files

TEST(WidgetKindRegistration, LayerFileWordsMakeTheKinds)
{
    // The factory's registry is shared by all tests in the program, so it is emptied before the
    // engine's creators are put in.
    WidgetFactory::clear();
    Core::RegisterEngineWidgetCreators();
    struct Case
    {
        const char* xml;
        bool (*isKind)(GUI::Widget*);
    };
    // The words do not match the class names: "Button" makes a SmoothButton, while GUI::Button is
    // made by "OldButton".
    const Case cases[] = {
        {"<Button name='w'/>", [](GUI::Widget* w) { return dynamic_cast<GUI::SmoothButton*>(w) != nullptr; }},
        {"<OldButton name='w'/>", [](GUI::Widget* w) { return dynamic_cast<GUI::Button*>(w) != nullptr; }},
        {"<ListBox name='w'/>", [](GUI::Widget* w) { return dynamic_cast<GUI::TextList*>(w) != nullptr; }},
        {"<CheckBox name='w'/>", [](GUI::Widget* w) { return dynamic_cast<GUI::CheckButton*>(w) != nullptr; }},
        {"<Slider name='w'/>", [](GUI::Widget* w) { return dynamic_cast<GUI::Slider*>(w) != nullptr; }},
        {"<Text name='w'><text>hi</text></Text>",
         [](GUI::Widget* w) { return dynamic_cast<GUI::StaticText*>(w) != nullptr; }},
        {"<EditBox name='w'/>", [](GUI::Widget* w) { return dynamic_cast<GUI::EditBox*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        XmlText xml(c.xml);
        // Declared after the XML, so the widget is destroyed before the nodes it was made from.
        std::unique_ptr<GUI::Widget> w(WidgetFactory::create(xml.root()));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name, "w");
        EXPECT_TRUE(c.isKind(w.get()));
    }
}

} // namespace
