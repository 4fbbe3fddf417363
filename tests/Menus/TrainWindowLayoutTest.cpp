// The hint window's description, layout and drawing: what its keys make of
// the window's size and place, and where its frame and arrows land on the
// real device.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "Core/ScreenImpl.h"
#include "Interface/HandButtonSimple.h"
#include "Render/Primitives.h"
#include "TrainWindowTestSupport.h"

namespace {

using TrainWindowLayout = TrainWindowTest;

// Drops the alpha byte, since the device's pixels are compared by colour alone: 0xFFFF8000 becomes
// (255, 128, 0).
Rgb RgbOf(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

// "AA" is 16 x 16 in the block font, "trTall" 16 x 80, "trWide" 320 x 16.
struct LayoutCase
{
    const char* what;
    const char* element;
    // 38 when the description asks for a row of buttons, otherwise 0. It is known even when there
    // is no text to lay out.
    int buttonRow;
    int width;
    // -1 stands for a window that has not been laid out yet.
    int height;
};

// The width is the text's width plus 110, or minWidth if that is more: 16 + 110 = 126 and 320 +
// 110 = 430. The height is 50 plus the text, plus 38 for a button row and 20 for a check box, but
// at least 125. So trTall gives 50 + 80 = 130, or 168 with the row, while trShort gives 66, or 104
// with the row, and both are raised to 125.
TEST_F(TrainWindowLayout, SizeComesFromTheTextTheButtonRowAndTheMinimums)
{
    const LayoutCase cases[] = {
        {"no button row", "<TrainWindow textId='trTall'/>", 0, 126, 130},
        {"continue alone makes the row", "<TrainWindow continue='true' textId='trTall'/>", 38, 126, 168},
        {"continue as 1", "<TrainWindow continue='1' textId='trTall'/>", 38, 126, 168},
        {"continue other text is off", "<TrainWindow continue='yes' textId='trTall'/>", 0, 126, 130},
        {"a Button element", "<TrainWindow textId='trTall'><Button name='b'/></TrainWindow>", 38, 126, 168},
        {"a small text is 125 high", "<TrainWindow textId='trShort'/>", 0, 126, 125},
        {"and with the row", "<TrainWindow continue='true' textId='trShort'/>", 38, 126, 125},
        {"minWidth widens", "<TrainWindow minWidth='300' textId='trShort'/>", 0, 300, 125},
        {"minWidth never narrows", "<TrainWindow minWidth='50' textId='trWide'/>", 0, 430, 125},
        {"a check box adds 20",
         "<TrainWindow textId='trTall'><CheckBoxTarvesh name='c'/></TrainWindow>", 0, 126, 150},
        {"without a text no layout", "<TrainWindow continue='true'/>", 38, 0, -1},
    };
    for (const LayoutCase& c : cases) {
        auto window = Window(c.element);
        EXPECT_EQ(window->GetButtonRowHeight(), c.buttonRow) << c.what;
        EXPECT_EQ(window->GetWindowWidth(), c.width) << c.what;
        EXPECT_EQ(window->GetWindowHeight(), c.height) << c.what;
    }
}

// The configured place is moved 144 sideways, to the right for a portrait on the left and to the
// left for one on the right, and 33 down. So (100, 400) becomes (244, 367) or (-44, 367). Only
// Left='false' chooses the right side; other words and a missing portrait count as left. A pos
// without both coordinates leaves (0, 0), with no shift added.
TEST_F(TrainWindowLayout, ThePositionStandsBesideThePortrait)
{
    const struct
    {
        const char* what;
        const char* element;
        IPoint configured;
    } cases[] = {
        {"portrait on the left",
         "<TrainWindow textId='trShort'><Avatar Left='true' name='Tom'/><pos x='100' y='400'/></TrainWindow>",
         IPoint(244, 367)},
        {"on the right", "<TrainWindow textId='trShort'><Avatar Left='false'/><pos x='100' y='400'/></TrainWindow>",
         IPoint(-44, 367)},
        {"any other Left is the left",
         "<TrainWindow textId='trShort'><Avatar Left='no'/><pos x='100' y='400'/></TrainWindow>", IPoint(244, 367)},
        {"no portrait as on the left", "<TrainWindow textId='trShort'><pos x='100' y='400'/></TrainWindow>",
         IPoint(244, 367)},
        {"both coordinates or none", "<TrainWindow textId='trShort'><pos x='100'/></TrainWindow>", IPoint(0, 0)},
        {"a relative place changes nothing",
         "<TrainWindow textId='trShort'><pos rel='a' arrow='b'/></TrainWindow>", IPoint(0, 0)},
    };
    for (const auto& c : cases) {
        auto window = Window(c.element);
        EXPECT_EQ(window->GetConfiguredPosition(), c.configured) << c.what;
        EXPECT_EQ(window->GetWindowPosition(), c.configured) << c.what << ": the layout restores it";
    }
    // (-1, -1) tells a window that was never laid out from one laid out at (0, 0).
    EXPECT_EQ(Window("<TrainWindow/>")->GetWindowPosition(), IPoint(-1, -1)) << "no layout before a text";
}

// SetPos changes the current place and leaves the configured one alone. A new text lays the window
// out again, which puts it back at (244, 367) and takes the new width, 320 + 110 = 430.
TEST_F(TrainWindowLayout, AMoveLastsUntilTheNextText)
{
    auto window = Window("<TrainWindow textId='trShort'><pos x='100' y='400'/></TrainWindow>");
    Message move("SetPos");
    // The point travels in the message's variables under "Pos", not in its data string.
    move.getVariables().setPoint("Pos", IPoint(10, 20));
    window->AcceptMessage(move);
    EXPECT_EQ(window->GetWindowPosition(), IPoint(10, 20));
    window->AcceptMessage(Message("SetTextId", "trWide"));
    EXPECT_EQ(window->GetWindowPosition(), IPoint(244, 367));
    EXPECT_EQ(window->GetWindowWidth(), 430);
}

// Elements and attributes each end up in their own place: the OK button of 'continue' heads the
// list, the described buttons follow, and the skip button is kept apart and not counted in the
// list. Directions, sizes and positions of the arrows are parallel lists, so one index means one
// arrow in all three.
TEST_F(TrainWindowLayout, TheButtonsAndArrowsOfTheDescription)
{
    auto window = Window("<TrainWindow continue='true' skip='true' delay_appear='0.5'>"
                         "<arrow x='10' y='20'/><arrow direction='left' size='0.5' x='30' y='40'/>"
                         "<posOk x='5' y='6'/><posSkip x='700' y='740'/>"
                         "<Button name='Yes'><state normal='trainButton' active='trainButton' pressed='trainButton'/>"
                         "<position x='50' y='60'/></Button>"
                         "<Aura texture='trainAura' x='1' y='2' script='f' name='n'/></TrainWindow>");
    const auto& list = window->GetButtons();
    // Has to stop the test on failure, because the lines below index the list.
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.Buttons()[0]->GetName(), TrainWindow::kOkName) << "the OK button first";
    EXPECT_EQ(list.Buttons()[0]->GetPosition(), IPoint(5, 6));
    EXPECT_EQ(list.Buttons()[1]->GetName(), "Yes");
    EXPECT_EQ(list.Buttons()[1]->GetPosition(), IPoint(50, 60));
    ASSERT_NE(window->GetSkipButton(), nullptr);
    EXPECT_EQ(window->GetSkipButton()->GetName(), TrainWindow::kSkipName);
    EXPECT_EQ(window->GetSkipButton()->GetPosition(), IPoint(700, 740));
    // The first arrow names neither direction nor size and gets "down" and 1.0.
    EXPECT_EQ(window->GetArrowDirections(), (std::vector<std::string>{"down", "left"}));
    EXPECT_EQ(window->GetArrowSizes(), (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(window->GetArrowPositions(), (std::vector<IPoint>{IPoint(10, 20), IPoint(30, 40)}));
    EXPECT_TRUE(window->HasAura());
    EXPECT_EQ(window->GetAuraPosition(), IPoint(1, 2));
    // The alpha is full before the first Update, although the description has a delay_appear.
    EXPECT_FLOAT_EQ(window->GetArrowAlpha(), 1.0f);

    auto plain = Window("<TrainWindow skip='True'/>");
    EXPECT_FALSE(plain->HasSkipButton()) << "only exactly \"true\"";
    EXPECT_EQ(plain->GetButtons().Size(), 0);
    auto skipping = Window("<TrainWindow skip='true'/>");
    ASSERT_TRUE(skipping->HasSkipButton());
    // Without a posSkip the button stands at this default place.
    EXPECT_EQ(skipping->GetSkipButton()->GetPosition(), IPoint(512, 743));
}

// The window can be built from a TinyXML element or from the root that the fixture's Window
// passes, and a key added to one reader must be added to the other. The text uses most keys at
// once so that a difference shows up in the loop, which asks both windows the same questions.
TEST_F(TrainWindowLayout, BothReadersReadTheSameDescription)
{
    const std::string text = "<TrainWindow continue='true' skip='true' minWidth='200' textId='trTall'>"
                             "<CheckBoxTarvesh name='c'/><arrow direction='up' size='2' x='3' y='4'/>"
                             "<Avatar Left='false' name='Tom'/><pos x='100' y='400'/><posOk x='5' y='6'/>"
                             "<Button name='Yes'><position x='7' y='8'/></Button>"
                             "<Aura texture='trainAura' x='1' y='2'/></TrainWindow>";
    TiXmlDocument document;
    document.Parse(text.c_str());
    TrainWindow tiny("TrainWindow", document.RootElement());
    auto rapid = Window(text);
    for (TrainWindow* w : {&tiny, rapid.get()}) {
        // minWidth wins here, because the text alone would give 16 + 110 = 126.
        EXPECT_EQ(w->GetWindowWidth(), 200);
        // Frame, five text lines of 16, button row and check box: 188 in all.
        EXPECT_EQ(w->GetWindowHeight(), 50 + 80 + 38 + 20);
        EXPECT_EQ(w->GetConfiguredPosition(), IPoint(-44, 367));
        EXPECT_FALSE(w->IsPortraitLeft());
        EXPECT_NE(w->GetCheckBox(), nullptr);
        EXPECT_TRUE(w->HasSkipButton());
        EXPECT_TRUE(w->HasAura());
        // The OK button and "Yes"; the skip button is not in this list.
        EXPECT_EQ(w->GetButtons().Size(), 2);
        EXPECT_EQ(w->GetArrowDirections(), std::vector<std::string>{"up"});
        EXPECT_EQ(w->GetArrowSizes(), std::vector<float>{2.0f});
    }
}

// SetArrow replaces all arrows by a single one. The size is taken from the first of the old
// arrows, so 0.7 stays and 2 is lost; with no arrow to take it from, the size is 1.
TEST_F(TrainWindowLayout, ANewArrowKeepsTheFirstArrowsSize)
{
    auto window = Window("<TrainWindow><arrow size='0.7'/><arrow size='2'/></TrainWindow>");
    window->SetArrow(IPoint(5, 6), "up");
    EXPECT_EQ(window->GetArrowSizes(), std::vector<float>{0.7f});
    EXPECT_EQ(window->GetArrowDirections(), std::vector<std::string>{"up"});
    auto bare = Window("<TrainWindow/>");
    bare->SetArrow(IPoint(5, 6), "up");
    EXPECT_EQ(bare->GetArrowSizes(), std::vector<float>{1.0f});
}

// The angles are degrees counter-clockwise from an arrow pointing down, so right is 90 and up is
// 180. They are compared as plain numbers, not as turns: up-left is 225 and not -135, though both
// look the same. An unknown or empty word gives 0, the same as down.
TEST_F(TrainWindowLayout, ArrowWordsTurnTheArrow)
{
    const struct
    {
        const char* word;
        float angle;
    } cases[] = {{"left", -90}, {"up-right", 135}, {"up-left", 225}, {"up", 180}, {"down-right", 45},
                 {"down-left", -45}, {"right", 90}, {"down", 0}, {"sideways", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TrainWindow::ArrowAngle(c.word), c.angle) << c.word;
}

// ---- on the device

TEST_F(TrainWindowLayout, TheFramesLowestRowIsNinetyHigh)
{
    // At (300, 300) the body's origin is (254, 334); the frame is 126 x 125.
    auto window = Window("<TrainWindow textId='trShort'><pos x='156' y='333'/></TrainWindow>");
    window->AcceptMessage(Message("Init"));
    // Fifty updates of 0.02 let the window finish growing. The pixel sums below hold at full scale
    // only, so the next line stops the test if it has not got there.
    Run(*window, 1.0f);
    ASSERT_FLOAT_EQ(window->GetBodyScale(), 1.0f);
    // Wipes the target, so that a 0 read further down means nothing was drawn there.
    clear();
    window->Draw();
    const int x = 254 + 40; // the left column, clear of the text
    // The green level names the image rows. The 90 lowest rows and the 35 of the top fill the 125
    // exactly, so the middle piece has no height: row 88 is still 0x40 and row 92 is already 0xC0.
    EXPECT_EQ(pixel(x, 335).g, 0x40);
    EXPECT_EQ(pixel(x, 334 + 88).g, 0x40);
    EXPECT_EQ(pixel(x, 334 + 92).g, 0xC0);
    EXPECT_EQ(pixel(x, 334 + 123).g, 0xC0);
    EXPECT_EQ(pixel(x, 334 + 127).g, 0) << "nothing above the frame";
    // The right column is 35 wide and starts at 126 - 35 = 91 from the frame's left edge; the
    // probe at 116 lies inside it.
    EXPECT_EQ(pixel(254 + 126 - 10, 335).r, 0xC0) << "the right column";
    // Eight rows below the body there is no frame, but the shade, which starts 16 lower, still
    // covers the spot.
    EXPECT_EQ(pixel(x, 334 - 8).r, 0x30) << "the shade 16 lower and to the left";
}

// The arrow's point is at (600, 300) and its picture stretches away from where it points. Pointing
// down it covers (600, 350) above the point; turned up it covers (600, 250) below. Both spots are
// checked for each word, so an arrow drawn both ways would fail too.
TEST_F(TrainWindowLayout, DownAndUnknownDirectionsPointDown)
{
    for (const char* direction : {"down", "sideways", "up"}) {
        auto window = Window(std::string("<TrainWindow><arrow direction='") + direction +
                             "' x='600' y='300'/></TrainWindow>");
        clear();
        window->DrawArrows();
        const bool up = std::string(direction) == "up";
        EXPECT_EQ(Rgb(pixel(600, 350)) == RgbOf(kHintArrowColour), !up) << direction;
        EXPECT_EQ(Rgb(pixel(600, 250)) == RgbOf(kHintArrowColour), up) << direction;
    }
}

} // namespace
