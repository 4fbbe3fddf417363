// The developer's check list in a layer file: its items from the file and
// from messages, "Check", the mouse and wheel through the input state as
// window events deliver them, the script function called by name with the
// picked value, and the columns it draws, read back from the device.
#include <gtest/gtest.h>

#include "App/GameFixture.h"
#include "InterfaceTestSupport.h"
#include "Interface/CheckList.h"
#include "Support/GameScripting.h"

namespace {

using Strings = std::vector<std::string>;

// Six items "i0".."i5", one with a note, and one the file gives no value.
std::string ListLayer(const std::string& script)
{
    // Only the third item gets a note, in its "dop" attribute; the extra element at the end has a
    // note but no value and must be dropped.
    std::string items;
    for (int i = 0; i < 6; ++i)
        items += "<item value='i" + std::to_string(i) + "'" + (i == 2 ? " dop='two'" : "") + "/>";
    return "<Layers><Layer name='Picks'><Controls><CheckList name='list' script='" + script + "'>" + items +
           "<item dop='lost'/></CheckList></Controls></Layer></Layers>";
}

// Where the label of the n-th drawn item is centred.
IPoint LabelPoint(int drawn)
{
    // Items fill a column downwards and then go on in the next one to the right. With 22 to a
    // column, drawn item 25 is in column 1, row 3. The y falls from row to row because it grows
    // upwards on the screen.
    return IPoint(CheckList::kLeft + 20 + CheckList::kColumnWidth * (drawn / CheckList::kColumnItems),
                  CheckList::kTop - 10 - CheckList::kRowHeight * (drawn % CheckList::kColumnItems));
}

class CheckLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Scripting has to be up before any Lua runs. The list knows clPicked only by its name, so
        // the function must be a global; it gathers the values, and clTakePicks joins them with
        // spaces and starts afresh.
        EnsureGameScripting();
        Core::DoString("clPicks = {}\nfunction clPicked(value) table.insert(clPicks, value) end\n"
                       "function clTakePicks() local s = table.concat(clPicks, ' '); clPicks = {}; return s end");
    }
    void show(const std::string& script = "clPicked")
    {
        // Any earlier screen is destroyed before the new one is built, so two never exist
        // together. The list pointer belongs to the screen and dies with it.
        kit.reset();
        kit = std::make_unique<KitScreen>(ListLayer(script), "Picks");
        list = kit->widget<CheckList>("list");
        ASSERT_NE(list, nullptr);
    }
    // The answer comes in the publisher, not in the data: "showed" or "non".
    std::string check() { return list->QueryState(Message("Check")).getPublisher(); }
    // Notches of the wheel as the window reports them.
    static void wheel(int notches) { Core::inputState.OnWheel(notches * Core::InputState::kWheelNotch); }
    static std::string picks()
    {
        // The result goes through a global because that is what LuaGlobal can read. Taking the
        // picks clears them, so each call returns only those made since the last.
        Core::DoString("clPicksSeen = clTakePicks()");
        return LuaGlobal<std::string>("clPicksSeen");
    }
    Strings labels() const
    {
        Strings out;
        for (const CheckList::Item& item : list->items)
            out.push_back(CheckList::Label(item));
        return out;
    }

    std::unique_ptr<KitScreen> kit;
    CheckList* list = nullptr;
};

TEST_F(CheckLists, TheFileAndAddItemFillTheListAndClearEmptiesItOnly)
{
    // The capture starts before show(), since the item without a value is reported while the file
    // is read.
    GlobalLogCapture log;
    show();
    EXPECT_EQ(labels(), (Strings{"i0", "i1", "i2(two)", "i3", "i4", "i5"}));
    EXPECT_NE(log.logged().find("Layer Picks: check list \"list\": an \"item\" without \"value\" is left out"),
              std::string::npos)
        << log.logged();
    EXPECT_EQ(list->script, "clPicked");
    EXPECT_EQ(check(), "non") << "hidden after construction";
    TiXmlDocument document;
    // The <note/> between the items is neither taken as an item nor does it stop the reading: two
    // items are left.
    document.Parse("<CheckList script='clPicked'><item value='a' dop='b'/><note/><item value='c'/></CheckList>");
    const CheckList fromTinyXml("tiny", document.RootElement());
    EXPECT_EQ(fromTinyXml.script, "clPicked");
    ASSERT_EQ(fromTinyXml.items.size(), 2u) << "the same keys from the other reader";
    EXPECT_EQ(CheckList::Label(fromTinyXml.items[0]), "a(b)");

    // The value travels as the message's data and the note as a string variable "dop". A "dop" of
    // another kind is ignored and the item still added, hence the plain "d"; an unknown message
    // adds nothing, so there is no "e".
    Message noted("AddItem", "b");
    noted.getVariables().setString("dop", "x");
    list->AcceptMessage(noted);
    list->AcceptMessage(Message("AddItem", "c"));
    Message wrongKind("AddItem", "d");
    wrongKind.getVariables().setInt("dop", 3);
    list->AcceptMessage(wrongKind);
    list->AcceptMessage(Message("Unknown", "e"));
    EXPECT_EQ(labels(), (Strings{"i0", "i1", "i2(two)", "i3", "i4", "i5", "b(x)", "c", "d"}));

    // Values other than zero are set first so that a reset by "Clear" would be seen.
    list->scroll = 4;
    list->hover = 3;
    list->AcceptMessage(Message("Clear"));
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->scroll, 4) << "scroll and hover stay";
    EXPECT_EQ(list->hover, 3);

    list->AcceptMessage(Message("SwitchMode"));
    EXPECT_EQ(check(), "showed");
    EXPECT_TRUE(list->QueryState(Message("Other")).getPublisher().empty());
    list->AcceptMessage(Message("SwitchMode"));
    EXPECT_EQ(check(), "non");
}

TEST_F(CheckLists, WithScrollFiveTheFirstLabelIsItemFiveAndAClickThereCallsTheScriptWithIt)
{
    show();
    // Together with the six from the file this makes forty items, enough to fill a first column
    // from item 5 on and reach well into the second.
    for (int i = 6; i < 40; ++i)
        list->AcceptMessage(Message("AddItem", "i" + std::to_string(i)));
    list->AcceptMessage(Message("SwitchMode"));
    list->scroll = 5;
    const IPoint first = LabelPoint(0);
    kit->move(first.x, first.y);
    // The hover is an index into all the items, not the place on the screen, so the scroll is
    // already added in: place 0 with scroll 5 is item 5.
    EXPECT_EQ(list->hover, 5);
    // Across a column and down its rows the hover follows the drawing.
    const IPoint later = LabelPoint(CheckList::kColumnItems + 3);
    kit->move(later.x, later.y);
    EXPECT_EQ(list->hover, 5 + CheckList::kColumnItems + 3);

    // The mouse goes back to the first label so that the hover is item 5 again before the click.
    kit->move(first.x, first.y);
    kit->click(first.x, first.y);
    EXPECT_EQ(picks(), "i5");
    EXPECT_EQ(check(), "non") << "a pick hides the list";
    // The earlier picks were taken above, so an empty string means that this click called nothing.
    kit->click(first.x, first.y);
    EXPECT_EQ(picks(), "") << "hidden, it takes no click";
}

TEST_F(CheckLists, AClickOffEveryItemKeepsTheListShownCallsNothingAndIsTaken)
{
    show();
    list->AcceptMessage(Message("SwitchMode"));
    // Above the first row the hover is -1; far down the column it lies past
    // the six items.
    for (IPoint p : {IPoint(100, 555), IPoint(100, 300), IPoint(900, 540)}) {
        // The third point lies at x = 900, beyond the 800 px wide panel, and the shown list takes
        // the press there too.
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        list->MouseMove(p);
        EXPECT_TRUE(list->hover < 0 || list->hover >= 6) << list->hover;
        // True means that the press is used up and goes no further, although nothing was picked.
        EXPECT_TRUE(list->MouseDown(p));
        EXPECT_EQ(check(), "showed");
        EXPECT_EQ(picks(), "");
    }
    list->AcceptMessage(Message("SwitchMode"));
    list->MouseMove(LabelPoint(0));
    EXPECT_FALSE(list->MouseDown(LabelPoint(0))) << "hidden, the press goes on";
}

TEST_F(CheckLists, WithAnEmptyScriptOrOneThatIsNoFunctionsNameAPickStillHidesTheListAndTheCallIsLogged)
{
    // The script is a function's name, never text to run.
    Core::DoString("clRan = false");
    // The second script is valid Lua that would set clRan if it were run as text. Looked up as a
    // function's name it finds nothing, and the error quotes it as that name.
    for (const std::string script : {"", "clRan = true"}) {
        SCOPED_TRACE(script);
        GlobalLogCapture log;
        show(script);
        list->AcceptMessage(Message("SwitchMode"));
        list->MouseMove(LabelPoint(1));
        // The list hides and takes the press even though the call fails, so a bad script can't
        // leave it stuck on the screen.
        EXPECT_TRUE(list->MouseDown(LabelPoint(1)));
        EXPECT_EQ(check(), "non");
        EXPECT_NE(log.logged().find("LUA: Error in call " + script + ": "), std::string::npos) << log.logged();
        EXPECT_FALSE(LuaGlobal<bool>("clRan"));
    }
}

TEST_F(CheckLists, TheWheelScrollsTenItemsAStepOnlyWhileShownAndNeverAboveTheFirst)
{
    show();
    kit->move(400, 300);
    wheel(-1);
    EXPECT_EQ(list->scroll, 0) << "hidden";
    list->AcceptMessage(Message("SwitchMode"));
    wheel(1);
    EXPECT_EQ(list->scroll, 0) << "up at the top";
    // Two notches down give 20 although there are only six items, so the list can be scrolled
    // until nothing is left to draw.
    wheel(-2);
    EXPECT_EQ(list->scroll, 20) << "no bound below";
    wheel(1);
    EXPECT_EQ(list->scroll, 10);
    // Three notches up from 10 would give -20, and the scroll stops at 0 instead.
    wheel(3);
    EXPECT_EQ(list->scroll, 0);
}

class CheckListDrawing : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base class has to set up the device before a font can be registered.
        DeviceTest::SetUpTestSuite();
        // One solid glyph "A" of 8 x 16: a label's width tells which it is.
        RegisterBlockFont("arial", 200);
    }
    // The lit run to the right of x on row y.
    static int litWidth(int x, int y)
    {
        // The limit of 150 lies between the dark background, at most 255 - 140 = 115 under the
        // panel, and a plain label's 200, so only letters count.
        int w = 0;
        while (x + w < kScreenWidth && pixel(x + w, y).r > 150)
            ++w;
        return w;
    }
};

TEST_F(CheckListDrawing, TheItemsStandInColumnsOfTwentyTwoFromTheScrollOnOverADarkPanel)
{
    // The cast chooses between the constructors for the two XML readers, since a bare nullptr
    // would fit both. With no element the list starts empty, so item i below really has index i.
    CheckList list("list", static_cast<const Core::XmlNode*>(nullptr));
    // Item i has i % 5 + 1 letters.
    for (int i = 0; i < 40; ++i)
        list.AcceptMessage(Message("AddItem", std::string(std::size_t(i % 5 + 1), 'A')));
    list.DrawTree();
    EXPECT_EQ(pixel(LabelPoint(0).x + 2, LabelPoint(0).y).r, 0) << "hidden, nothing is drawn";

    list.AcceptMessage(Message("SwitchMode"));
    list.scroll = 5;
    list.hover = 6;
    // A white background shows how much the panel darkens, 255 - 140 = 115, and where it ends.
    fillScreen(0xFFFFFFFFu);
    list.DrawTree();
    EXPECT_NEAR(pixel(790, 20).r, 255 - 140, 3) << "the panel darkens 800 x 600";
    EXPECT_EQ(pixel(810, 20).r, 255);
    EXPECT_EQ(pixel(790, 610).r, 255);

    // On black the panel can't be seen and only the letters are lit.
    fillScreen(0xFF000000u);
    list.DrawTree();
    // Places 21 and 22 are the last of one column and the first of the next. Place 22 shows item
    // 27, which has 27 % 5 + 1 = 3 letters and so is 24 px wide. The full width is found to the
    // right of the label point only because the text starts there.
    for (int drawn : {0, 1, 4, 21, 22, 30}) {
        SCOPED_TRACE(drawn);
        const int item = drawn + 5;
        const IPoint at = LabelPoint(drawn);
        EXPECT_EQ(litWidth(at.x, at.y), 8 * (item % 5 + 1));
    }
    EXPECT_NEAR(pixel(LabelPoint(0).x + 2, LabelPoint(0).y).r, 200, 3);
    // The hover of 6 is an item index; with scroll 5 that item stands at place 1.
    EXPECT_NEAR(pixel(LabelPoint(1).x + 2, LabelPoint(1).y).r, 255, 3) << "the hovered item glows";
}

} // namespace
