// Widgets: hit tests, press, hover and drag, the tree walks and the XML keys.
#include <rapidxml.hpp>
#include <tinyxml.h>

#include "ScreenTestSupport.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/TextTable.h"

namespace {

using WidgetTest = ScreenTest;

// One row probes a single point against the same 30 x 40 rectangle at (10, 20); the inset cuts
// that many units off each of the four sides before the comparison.
struct HitCase
{
    const char* what;
    int inset;
    IPoint point;
    bool hit;
};

TEST_F(WidgetTest, HitTestUsesTheRectangleShrunkByTheInsetWithEdgesIncluded)
{
    const HitCase cases[] = {
        {"lower-left corner", 0, {10, 20}, true},
        {"upper-right corner", 0, {40, 60}, true},
        {"one right of the edge", 0, {41, 30}, false},
        {"inside, left of the inset edge", 5, {14, 30}, false},
        {"on the inset edge", 5, {15, 25}, true},
        {"on the far inset edge", 5, {35, 55}, true},
        {"beyond the far inset edge", 5, {36, 55}, false},
    };
    for (const HitCase& c : cases) {
        // Without an inset the widget covers x 10..40 and y 20..60, both ends included. An inset
        // of 5 leaves x 15..35 and y 25..55, so (35, 55) still hits while (14, 30) and (36, 55)
        // miss by one.
        std::unique_ptr<ProbeWidget> w(MakeProbe("w", 10, 20, 30, 40));
        w->inset = c.inset;
        EXPECT_EQ(w->hitTest(c.point), c.hit) << c.what;
    }
}

TEST_F(WidgetTest, PressOnOverlappingSiblingsGoesToTheLastAddedOnly)
{
    GUI::Widget root("root");
    ProbeWidget* below = MakeProbe("below", 0, 0, 100, 100);
    ProbeWidget* above = MakeProbe("above", 50, 50, 100, 100);
    root.addChild(below);
    root.addChild(above);

    // The point lies in both rectangles, 0..100 for the first and 50..150 for the second, so only
    // the order of adding decides.
    EXPECT_TRUE(root.HandleMouseDown(IPoint(60, 60)));
    EXPECT_TRUE(above->pressed);
    EXPECT_FALSE(below->pressed);
    // A press that was offered and refused would also leave "pressed" false; the hover flag tells
    // that case from not being asked.
    EXPECT_FALSE(below->hover) << "the earlier sibling is not offered the press at all";
}

TEST_F(WidgetTest, StaticWidgetRefusesThePressSoTheOneBelowTakesIt)
{
    CountingCursor cursor;
    GUI::Widget::setCursorHandler(&cursor);
    GUI::Widget root("root");
    ProbeWidget* below = MakeProbe("below", 0, 0, 100, 100);
    ProbeWidget* label = MakeProbe("label", 0, 0, 100, 100);
    // The label covers the same area and was added last, so it is asked first; its refusal must
    // let the search go on to the earlier sibling.
    label->setStatic(true);
    root.addChild(below);
    root.addChild(label);

    EXPECT_TRUE(root.HandleMouseDown(IPoint(10, 10)));
    EXPECT_TRUE(below->pressed);
    EXPECT_FALSE(label->pressed);
    EXPECT_EQ(cursor.pressed, 1);

    // Cleared so that only the direct move on the label below is counted, not what the press
    // through the root left behind.
    cursor.active = 0;
    label->MouseMove(IPoint(10, 10));
    EXPECT_TRUE(label->hover);
    EXPECT_EQ(cursor.active, 0) << "a static widget never shows the hover cursor";
}

TEST_F(WidgetTest, HoverCursorOffNotifiesOnlyWhilePressed)
{
    CountingCursor cursor;
    GUI::Widget::setCursorHandler(&cursor);
    std::unique_ptr<ProbeWidget> w(MakeProbe("w", 0, 0, 50, 50));
    w->hoverCursor = false;
    // Frozen, so the move of (2, 2) during the press tests the cursor alone and doesn't drag the
    // widget.
    w->freeze = true;

    w->MouseMove(IPoint(10, 10));
    EXPECT_EQ(cursor.active, 0);
    ASSERT_TRUE(w->MouseDown(IPoint(10, 10)));
    w->MouseMove(IPoint(12, 12));
    // The counter is not reset in between, so 1 is the total for both moves and the press.
    EXPECT_EQ(cursor.active, 1);
}

TEST_F(WidgetTest, ReleaseOutsideClearsPressedAndHoverThroughEveryVisibleWidget)
{
    GUI::Widget root("root");
    ProbeWidget* button = MakeProbe("button", 0, 0, 20, 20);
    button->freeze = true;
    root.addChild(button);
    ASSERT_TRUE(root.HandleMouseDown(IPoint(5, 5)));

    // The point is far outside the 20 x 20 button. A release delivered by hit test would never
    // reach it and would leave it pressed.
    root.HandleMouseUp(IPoint(500, 500));
    EXPECT_FALSE(button->pressed);
    EXPECT_FALSE(button->hover);
}

TEST_F(WidgetTest, FrozenWidgetIsPressedButNotDragged)
{
    std::unique_ptr<ProbeWidget> w(MakeProbe("w", 100, 100, 50, 50));
    w->freeze = true;
    ASSERT_TRUE(w->MouseDown(IPoint(110, 110)));
    w->MouseMove(IPoint(200, 200));
    // An unfrozen widget would have followed the pointer by (90, 90) to (190, 190).
    EXPECT_EQ(w->position, IPoint(100, 100));
    w->MouseUp(IPoint(200, 200));
    EXPECT_FALSE(w->pressed);
}

TEST_F(WidgetTest, DragStopsWithTheCentreOnTheEdgeAndMovesBackAtOnce)
{
    // Read from the device, so the limits below hold for whatever width the test screen has.
    const int screenWidth = Render::device->GetWidth();
    std::unique_ptr<ProbeWidget> w(MakeProbe("w", 100, 100, 50, 40));
    ASSERT_TRUE(w->MouseDown(IPoint(110, 110)));

    w->MouseMove(IPoint(150, 130));
    // The pointer moved by (40, 20) from where it took hold, and the position moves by the same
    // amount. The rectangle must follow in the same step, as hit tests use it.
    EXPECT_EQ(w->position, IPoint(140, 120));
    EXPECT_EQ(w->rectangle, IRect(140, 120, 50, 40));

    // Far past the right edge: the centre stops on it.
    w->MouseMove(IPoint(screenWidth + 300, 130));
    // Unlimited, the position would be screenWidth + 290. With the centre held at screenWidth,
    // half the width of 50 is taken off; y is unchanged because the pointer stayed at 130.
    EXPECT_EQ(w->position, IPoint(screenWidth - 25, 120));

    // The drag was re-anchored there: ten units back is ten units of movement.
    w->MouseMove(IPoint(screenWidth + 290, 130));
    // Measured from the first grip, the position would be screenWidth + 280 and still be held at
    // the edge, so the widget would seem stuck until the pointer came back.
    EXPECT_EQ(w->position, IPoint(screenWidth - 35, 120));

    w->MouseMove(IPoint(-500, -500));
    EXPECT_EQ(w->position, IPoint(-25, -20));
}

TEST_F(WidgetTest, CentredWidgetIsHitAtItsOldRectangleUntilPlacedAgain)
{
    std::unique_ptr<ProbeWidget> w(MakeProbe("w", 0, 0, 20, 10));
    w->SetCenterPosition(IPoint(100, 100));
    // Half of 20 x 10 is taken from the centre: (100 - 10, 100 - 5). Only the position changes;
    // the rectangle stays at (0, 0).
    EXPECT_EQ(w->position, IPoint(90, 95));
    EXPECT_EQ(w->GetCenterPosition(), IPoint(100, 100));
    EXPECT_TRUE(w->hitTest(IPoint(5, 5)));
    EXPECT_FALSE(w->hitTest(IPoint(95, 100)));

    // Passing the unchanged position must still rebuild the rectangle, so setPosition can't return
    // early when the values are equal. Afterwards the widget covers x 90..110 and y 95..105.
    w->setPosition(w->position);
    EXPECT_TRUE(w->hitTest(IPoint(95, 100)));
}

TEST_F(WidgetTest, InvisibleParentHidesAndSilencesItsSubtreeButStillUpdatesIt)
{
    GUI::Widget root("root");
    ProbeWidget* child = MakeProbe("child", 0, 0, 50, 50);
    root.addChild(child);
    root.setVisible(false);

    EXPECT_FALSE(root.HandleMouseDown(IPoint(10, 10)));
    root.HandleMouseMove(IPoint(10, 10));
    EXPECT_FALSE(child->hover);
    root.DrawTree();
    EXPECT_EQ(child->draws, 0);
    root.UpdateTree(0.1f);
    EXPECT_EQ(child->updates, 1);
}

TEST_F(WidgetTest, ChildrenGetPointsInTheirParentsCoordinates)
{
    GUI::Widget root("root");
    root.setRectangle(IRect(100, 200, 300, 300));
    ProbeWidget* child = MakeProbe("child", 10, 10, 20, 20);
    root.addChild(child);

    EXPECT_FALSE(root.HandleMouseDown(IPoint(15, 15)));
    // The root's corner is taken off on the way down: (115, 215) - (100, 200) = (15, 15), inside
    // the child's 10..30. The call before it used (15, 15) as an outer point, which must miss.
    EXPECT_TRUE(root.HandleMouseDown(IPoint(115, 215)));
    EXPECT_TRUE(child->pressed);
    EXPECT_EQ(child->pressPoint, IPoint(15, 15));
    // The origin is that of the parent's coordinates, without the child's own offset of (10, 10).
    EXPECT_EQ(child->getOrigin(), IPoint(100, 200));
}

TEST_F(WidgetTest, PlainWidgetAnswersAnEmptyMessage)
{
    GUI::Widget w("w");
    const Message answer = w.QueryState(Message("Anything", "data", 4));
    EXPECT_EQ(answer.getPublisher(), "");
    EXPECT_EQ(answer.getTargetLayer(), "");
    EXPECT_EQ(answer.getData(), "");
    EXPECT_EQ(answer.getIntegerParam(), 0);
}

// The second position has no size, so it must move the widget and keep the 30 x 40 of the first.
// The value "yes" must count as false, and the mask element names no texture.
const char* const kWidgetXml =
    "<Probe name='w' freeze='1' static='yes' visible='false'>"
    "<position x='10' y='20' width='30' height='40'/>"
    "<position x='15' y='25'/>"
    "<input_mask/>"
    "</Probe>";

void expectWidgetXml(const GUI::Widget& w)
{
    EXPECT_TRUE(w.freeze);
    EXPECT_FALSE(w.isStatic) << "only \"true\" and \"1\" are true";
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(w.position, IPoint(15, 25));
    EXPECT_EQ(w.rectangle, IRect(15, 25, 30, 40));
    EXPECT_EQ(w.width, 30);
    EXPECT_EQ(w.height, 40);
    EXPECT_EQ(w.inputMask, nullptr) << "a mask element without a texture leaves no mask";
}

TEST_F(WidgetTest, BothXmlReadersReadTheSameKeys)
{
    // rapidxml parses in place: it writes into the buffer and its nodes point there. So the
    // literal is copied, and the copy has to outlive the document.
    std::string text = kWidgetXml;
    rapidxml::xml_document<char> doc;
    doc.parse<0>(&text[0]);
    GUI::Widget fromRapid("w", doc.first_node());
    expectWidgetXml(fromRapid);

    TiXmlDocument tiDoc;
    tiDoc.Parse(kWidgetXml);
    GUI::Widget fromTiny("w", tiDoc.RootElement());
    expectWidgetXml(fromTiny);
}

TEST_F(WidgetTest, TextByIdIgnoresOneLeadingHash)
{
    // ss:Index sets a cell's column and the cells after it count on from there: German is column
    // 4, English 5. The greeting's only text has index 5, so it belongs to English and the German
    // cell is left out.
    const std::string table = writeFile("texts.xml",
        "<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
        "<Row><Cell><Data>id</Data></Cell><Cell ss:Index='4'><Data>German</Data></Cell><Cell><Data>English</Data></Cell></Row>"
        "<Row><Cell><Data>greeting</Data></Cell><Cell ss:Index='5'><Data>Good morning</Data></Cell></Row>"
        "</Table></ss:Worksheet></Workbook>");
    ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml(table, true));
    GUI::Widget plain("plain");
    GUI::Widget hashed("hashed");
    plain.setTextById("greeting");
    hashed.setTextById("#greeting");
    EXPECT_EQ(plain.text.getSource(), "Good morning");
    EXPECT_EQ(hashed.text.getSource(), "Good morning");
}

} // namespace
