// The engine's simple widgets: panels, solid rectangles, progress bars,
// delegates, stretch-box panels and the game-speed widget.
#include <gtest/gtest.h>

#include "../Core/GlobalLogCapture.h"
#include "Core/GUIManager.h"
#include "Core/GameSpeed.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "GUI/DelegateWidget.h"
#include "GUI/Panel.h"
#include "GUI/ProgressBar.h"
#include "GUI/SolidRect.h"
#include "GUI/StretchBoxPanel.h"
#include "GUI/TimeFactorWidget.h"
#include "Platform/Keys.h"
#include "WidgetTestSupport.h"

namespace {

// ---- Panel

// 10 x 10, opaque only in its right half.
MaskedTexture RightHalfOpaque() { return MaskedTexture(10, 10, [](int x, int) { return x >= 5; }); }

// Points are tested relative to the panel: 102 - 100 = 2 falls in the transparent half, 107 - 100
// = 7 in the opaque one, and 11 is past the width of 10. The same answers are expected in both
// passes, so the flag that mirrors the drawing does not mirror the hit test.
TEST(Panel, TakesTheMouseOnlyOnOpaquePixelsEvenWhenMirrored)
{
    CursorScope scope;
    MaskedTexture picture = RightHalfOpaque();
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // A typed null picks the constructor that takes an XML node while giving it nothing to
        // read, so the test sets by hand what it needs.
        GUI::Panel panel("p", static_cast<const Core::XmlNode*>(nullptr));
        panel.setPosition(IPoint(100, 200));
        // Also sizes the panel: no rectangle is set, yet width and height come out as the
        // picture's 10 by 10.
        panel.setTexture(&picture);
        panel.flippedHor = flipped;
        EXPECT_EQ(panel.rectangle.width, 10);
        EXPECT_EQ(panel.rectangle.height, 10);
        EXPECT_FALSE(panel.MouseDown(IPoint(102, 205))); // transparent (left) half
        EXPECT_FALSE(panel.pressed);
        EXPECT_FALSE(panel.MouseDown(IPoint(111, 205))); // outside
        EXPECT_TRUE(panel.MouseDown(IPoint(107, 205)));
        EXPECT_TRUE(panel.pressed);
        EXPECT_FALSE(panel.hover); // a press leaves the hover flag alone
    }
    // One accepted press for each pass of the loop; the refused ones leave the cursor alone.
    EXPECT_EQ(scope.cursor.pressed, 2);
}

TEST(Panel, RefusesPressesWithoutTextureOrWhenStatic)
{
    MaskedTexture picture = RightHalfOpaque();
    GUI::Panel bare("p", static_cast<const Core::XmlNode*>(nullptr));
    // The rectangle puts (7, 5) inside the panel, so it is the lack of a texture that refuses the
    // press and the hover.
    bare.setRectangle(IRect(0, 0, 10, 10));
    EXPECT_FALSE(bare.MouseDown(IPoint(7, 5)));
    bare.MouseMove(IPoint(7, 5));
    EXPECT_FALSE(bare.hover);

    GUI::Panel fixed("p", static_cast<const Core::XmlNode*>(nullptr));
    fixed.setTexture(&picture);
    // The texture is there and the pixel is opaque, which leaves the static flag as the reason for
    // the refusal.
    fixed.setStatic(true);
    EXPECT_FALSE(fixed.MouseDown(IPoint(7, 5)));
}

TEST(Panel, HoverFollowsOpacityAndTheCursorTurnsActiveOnlyWhilePressed)
{
    CursorScope scope;
    MaskedTexture picture = RightHalfOpaque();
    GUI::Panel panel("p", static_cast<const Core::XmlNode*>(nullptr));
    panel.setTexture(&picture);
    EXPECT_FALSE(panel.hoverCursor);

    panel.MouseMove(IPoint(7, 5));
    EXPECT_TRUE(panel.hover);
    EXPECT_EQ(scope.cursor.active, 0); // no hover cursor for panels
    panel.MouseMove(IPoint(2, 5));
    EXPECT_FALSE(panel.hover);

    // Without this a pressed panel would follow the mouse, and the position check at the end would
    // not hold.
    panel.freeze = true; // keep it in place while pressed
    ASSERT_TRUE(panel.MouseDown(IPoint(7, 5)));
    // The same kind of move as the first one, over an opaque pixel, but now with the panel
    // pressed, so the cursor turns active.
    panel.MouseMove(IPoint(8, 5));
    EXPECT_EQ(scope.cursor.active, 1);
    EXPECT_EQ(panel.position, IPoint(0, 0));
}

TEST(Panel, CommandsChangeTheMirrorFlagAndIgnoreUnknownWords)
{
    GUI::Panel panel("p", static_cast<const Core::XmlNode*>(nullptr));
    panel.AcceptMessage(Message("SetTextureFlippedHor", 1));
    EXPECT_TRUE(panel.flippedHor);
    panel.AcceptMessage(Message("SetTextureFlippedHor", 0));
    EXPECT_FALSE(panel.flippedHor);
    // Sent with 1 while the flag is false, so a word wrongly taken for the mirror command would
    // show as true.
    panel.AcceptMessage(Message("Explode", 1));
    EXPECT_FALSE(panel.flippedHor);
}

// ---- SolidRect

TEST(SolidRect, ReadsItsOwnKeysOnly)
{
    // The blue and alpha parts are left out to show that they default to 255. The freeze and
    // position keys are there to be ignored: freeze stays true, and x and y stay 1 and 2 instead
    // of 500.
    XmlFixture xml("<SolidRect name='r' visible='false' freeze='false'>"
                   "<color r='10' g='20'/><rectangle x='1' y='2' width='30' height='40'/>"
                   "<position x='500' y='500'/></SolidRect>");
    GUI::SolidRect rect("r", xml.root());
    EXPECT_FALSE(rect.visible);
    EXPECT_EQ(rect.getColor(), Color(10, 20, 255, 255));
    EXPECT_EQ(rect.rectangle.x, 1);
    EXPECT_EQ(rect.rectangle.y, 2);
    EXPECT_EQ(rect.rectangle.width, 30);
    EXPECT_EQ(rect.rectangle.height, 40);
    EXPECT_TRUE(rect.freeze); // the general widget keys are not read
    EXPECT_TRUE(rect.isStatic);
    // (5, 5) lies inside the 30 by 40 rectangle at (1, 2), so the place of the press is not what
    // refuses it.
    EXPECT_FALSE(rect.MouseDown(IPoint(5, 5)));
}

// ---- ProgressBar

TEST(ProgressBar, ReadsTheScale)
{
    // The position is a percentage and is stored as a fraction, 25 becoming 0.25. It sets both
    // current and target, so a fresh bar stands still.
    XmlFixture xml("<ProgressBar name='b'><scale from='4' to='96' position='25' speed='0.5'/></ProgressBar>");
    GUI::ProgressBar bar("b", xml.root());
    EXPECT_EQ(bar.from, 4);
    EXPECT_EQ(bar.to, 96);
    EXPECT_FLOAT_EQ(bar.current, 0.25f);
    EXPECT_FLOAT_EQ(bar.target, 0.25f);
    EXPECT_FLOAT_EQ(bar.speed, 0.5f);
}

TEST(ProgressBar, SetProgressFinishesTheRunningMoveThenMovesToTheNewTarget)
{
    XmlFixture xml("<ProgressBar name='b'><scale from='0' to='100' position='20' speed='0.5'/></ProgressBar>");
    GUI::ProgressBar bar("b", xml.root());
    // Setting the target directly leaves current at 0.2, which is the state of a bar in the middle
    // of a move.
    bar.target = 0.8f; // on its way from 0.2 to 0.8
    bar.AcceptMessage(Message("SetProgress", "50"));
    // The new command first completes the old move, so the bar starts from 0.8 and not from the
    // 0.2 it had reached.
    EXPECT_FLOAT_EQ(bar.current, 0.8f);
    EXPECT_FLOAT_EQ(bar.target, 0.5f);
    bar.Update(0.3f);
    // The speed is in fractions of the bar per second: 0.3 s at 0.5 moves it 0.15, from 0.8 down
    // to 0.65. The next update takes another 0.15 and lands on 0.5.
    EXPECT_NEAR(bar.current, 0.65f, 1e-5);
    bar.Update(0.3f);
    EXPECT_FLOAT_EQ(bar.current, 0.5f);
    bar.Update(0.3f);
    EXPECT_FLOAT_EQ(bar.current, 0.5f); // stops at the target
}

// The target is the percentage over 100, with an upper limit of 1 and no lower one. Whether
// current follows at once depends on the speed: at 0 it jumps to the target, otherwise it waits
// for Update.
TEST(ProgressBar, SetProgressTargets)
{
    struct Case
    {
        const char* percent;
        float speed;
        float target;
        float current;
    };
    const Case cases[] = {
        {"40", 0.0f, 0.4f, 0.4f},    // speed 0 jumps
        {"150", 0.0f, 1.0f, 1.0f},   // capped at 1
        {"-20", 0.0f, -0.2f, -0.2f}, // not floored; drawing clamps the fill
        {"40", 1.0f, 0.4f, 0.0f},    // moving: current stays until updated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        GUI::ProgressBar bar("b", static_cast<const Core::XmlNode*>(nullptr));
        // Set before the message, because handling SetProgress uses the speed to decide between
        // jumping and moving.
        bar.speed = c.speed;
        bar.AcceptMessage(Message("SetProgress", c.percent));
        EXPECT_FLOAT_EQ(bar.target, c.target);
        EXPECT_FLOAT_EQ(bar.current, c.current);
    }
}

// ---- DelegateWidget

class DelegateTest : public ::testing::Test
{
protected:
    // The delegate finds its target by layer and widget name, so the recording widget has to sit
    // in a layer that the global GUI manager knows.
    void SetUp() override
    {
        auto* layer = new Layer("Target");
        target = new RecordingWidget("w");
        layer->addWidget(target);
        Core::guiManager.addLayer(layer);
    }
    // The screen and the GUI manager are global. A transition left behind would keep the screen
    // locked, and a leftover layer named Target could be found by the next test.
    void TearDown() override
    {
        Core::screen.transitions.clear();
        Core::guiManager.clear();
    }
    RecordingWidget* target = nullptr;
};

TEST_F(DelegateTest, ForwardsDrawingAndFlaggedMouseEventsWithThePrefix)
{
    // Covers the ways a flag can be given: "true" and "1" switch an event on, while "false" or a
    // missing key leaves it off.
    XmlFixture xml("<DelegateWidget name='d' layer='Target' widget='w' messagePrefix='p_' "
                   "MouseDown='true' MouseWheel='1' MouseUp='false'/>");
    GUI::DelegateWidget delegate("d", xml.root());
    delegate.Draw(); // "Draw" is not set, drawing is forwarded anyway
    // A press needs an answer, so it goes to the target as a query and not as a command. The
    // widget's answer decides whether the delegate takes the mouse.
    EXPECT_TRUE(delegate.MouseDown(IPoint(1, 1)));
    delegate.MouseUp(IPoint(1, 1));
    delegate.MouseMove(IPoint(1, 1));
    delegate.MouseDoubleClick(IPoint(1, 1));
    delegate.MouseWheel(-3);

    // Of the six calls, Draw and MouseWheel arrive as commands and MouseDown as a query. MouseUp,
    // MouseMove and MouseDoubleClick are switched off and leave no trace.
    ASSERT_EQ(target->accepted.size(), 2u);
    EXPECT_EQ(target->accepted[0].getPublisher(), "p_Draw");
    EXPECT_EQ(target->accepted[1].getPublisher(), "p_MouseWheel");
    EXPECT_EQ(target->accepted[1].getIntegerParam(), -3);
    ASSERT_EQ(target->queried.size(), 1u);
    EXPECT_EQ(target->queried[0].getPublisher(), "p_MouseDown");

    target->answer = "True"; // only exactly "true" takes the press
    EXPECT_FALSE(delegate.MouseDown(IPoint(1, 1)));
}

TEST_F(DelegateTest, ForwardsNothingDuringATransition)
{
    XmlFixture xml("<DelegateWidget name='d' layer='Target' widget='w' MouseDown='true' MouseUp='true'/>");
    GUI::DelegateWidget delegate("d", xml.root());
    // One entry in the transitions is enough to lock the screen.
    Core::screen.transitions.push_back(Core::ScreenTransition());
    ASSERT_TRUE(Core::screen.isLocked());
    delegate.Draw();
    EXPECT_FALSE(delegate.MouseDown(IPoint(1, 1)));
    delegate.MouseUp(IPoint(1, 1));
    EXPECT_TRUE(target->accepted.empty());
    EXPECT_TRUE(target->queried.empty());

    Core::screen.transitions.clear();
    // The lock is looked at on each call, so the same delegate forwards again once the transition
    // is gone. The count of 1 also shows that the earlier draw was dropped, not held back for
    // later.
    delegate.Draw();
    EXPECT_EQ(target->accepted.size(), 1u);
}

TEST_F(DelegateTest, MissingTargetIsReportedOnceAndNothingIsForwarded)
{
    GlobalLogCapture log;
    // The layer exists and just the widget is missing, so the search fails at its last step.
    XmlFixture xml("<DelegateWidget name='d' layer='Target' widget='nobody' MouseDown='true'/>");
    GUI::DelegateWidget delegate("d", xml.root());
    delegate.Draw();
    delegate.Draw();
    EXPECT_FALSE(delegate.MouseDown(IPoint(1, 1)));
    // Two draws and a press all miss the target, yet the log holds a single line; a report on each
    // call would fill it at every frame.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "DelegateWidget d: no widget"), 1u);
    EXPECT_TRUE(target->accepted.empty());
}

// ---- StretchBoxPanel

// Stands in for the box's picture test: every point is on the box.
class SolidStretchBoxPanel : public GUI::StretchBoxPanel
{
public:
    using GUI::StretchBoxPanel::StretchBoxPanel;
    bool hitTest(IPoint) override { return true; }
};

// Taking the press and sending messages are separate matters: MouseDown succeeds in each case, but
// the messages need both the mouse_active key and a name.
TEST(StretchBoxPanel, QueuesDownAndClickOnlyWhenMouseActiveAndNamed)
{
    struct Case
    {
        const char* xml;
        const char* name;
        bool queues;
    };
    const Case cases[] = {
        {"<StretchBoxPanel mouse_active=''/>", "box", true},
        {"<StretchBoxPanel/>", "box", false},
        {"<StretchBoxPanel mouse_active='no'/>", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The queue is global, so messages left by earlier tests would be counted as this panel's.
        Core::messageManager.ClearAll();
        XmlFixture xml(c.xml);
        SolidStretchBoxPanel panel(c.name, xml.root());
        // Set by hand because the panel is in no layer here; the click message carries it as its
        // target layer.
        panel.layerName = "Menu";
        // The presence of the key counts and not its value: the case with 'no' turns the hover
        // cursor on as well.
        EXPECT_EQ(panel.hoverCursor, std::string(c.xml).find("mouse_active") != std::string::npos);
        EXPECT_TRUE(panel.freeze);
        ASSERT_TRUE(panel.MouseDown(IPoint(1, 1)));
        panel.MouseUp(IPoint(1, 1));
        std::vector<Message> queued;
        // Hands the queued messages to the lambda in the order they were sent, so the down message
        // must come before the click.
        Core::messageManager.deliverAll([&](const Message& m) { queued.push_back(m); });
        if (!c.queues) {
            EXPECT_TRUE(queued.empty());
            // Nothing more to compare in this case; the checks below index into two messages.
            continue;
        }
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_TRUE(queued[0].is("box", "down"));
        EXPECT_TRUE(queued[1].is("box", "click"));
        EXPECT_EQ(queued[1].getTargetLayer(), "Menu");
    }
}

// The point is well inside the 50 by 50 rectangle, so the missing box picture alone makes the
// panel miss.
TEST(StretchBoxPanel, AWidgetWithoutBoxPictureIsNeverHit)
{
    XmlFixture xml("<StretchBoxPanel mouse_active='1'><position x='0' y='0' width='50' height='50'/></StretchBoxPanel>");
    GUI::StretchBoxPanel panel("box", xml.root());
    EXPECT_FALSE(panel.MouseDown(IPoint(10, 10)));
}

// ---- TimeFactorWidget

class TimeFactorTest : public ::testing::Test
{
protected:
    // The game speed is global, so it is put back both before and after a test; a changed factor
    // would otherwise reach other tests.
    void SetUp() override { Core::gameSpeed.Reset(); }
    void TearDown() override
    {
        // The key state is kept outside the widget too, and a Ctrl left down would turn the next
        // test's wheel into a speed change.
        Platform::SetVirtualKeyState(Platform::VK::LControl, false);
        Core::gameSpeed.Reset();
    }
};

TEST_F(TimeFactorTest, WheelWithoutCtrlChangesNothing)
{
    XmlFixture xml("<TimeFactorWidget name='t'/>");
    GUI::TimeFactorWidget widget("t", xml.root());
    widget.MouseWheel(-1);
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Hidden);
    EXPECT_EQ(Core::gameSpeed.step(), Core::GameSpeed::defaultStep);
}

// Update receives game time, which the widget turns back into real time by dividing by the speed
// factor, so the text stays up equally long at any speed.
TEST_F(TimeFactorTest, CtrlWheelStepsTheSpeedAndShowsItForAMomentOfRealTime)
{
    XmlFixture xml("<TimeFactorWidget name='t'><position x='12' y='700'/><textFormat value=''/></TimeFactorWidget>");
    GUI::TimeFactorWidget widget("t", xml.root());
    EXPECT_EQ(widget.textPosition, IPoint(12, 700));
    Platform::SetVirtualKeyState(Platform::VK::LControl, true);
    widget.MouseWheel(-1);
    EXPECT_EQ(Core::gameSpeed.ToString(), "0.5");
    EXPECT_EQ(widget.text.getSource(), "Speed: 0.5 x");
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Shown);

    widget.Update(0.5f); // 1 s of real time at half speed
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Shown);
    // At half speed 0.3 s of game time is 0.6 s of real time, 1.6 s in all, which is past the time
    // the text stays fully shown.
    widget.Update(0.3f);
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Fading);
    // Each of these two updates is 0.08 s of real time: the fade is still running after the first
    // and over after the second.
    widget.Update(0.04f);
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Fading);
    widget.Update(0.04f);
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Hidden);
}

TEST_F(TimeFactorTest, AtTheEndOfTheScaleTheUnchangedFactorIsShownAgain)
{
    XmlFixture xml("<TimeFactorWidget name='t'/>");
    GUI::TimeFactorWidget widget("t", xml.root());
    Platform::SetVirtualKeyState(Platform::VK::LControl, true);
    // More turns than the scale has steps below the default, so the factor is at its lowest, 0.1,
    // when the loop ends.
    for (int i = 0; i < 12; ++i)
        widget.MouseWheel(-1);
    // The loop has left the text showing, so it is hidden by hand; the Shown state below can then
    // come only from the last turn.
    widget.state = GUI::TimeFactorWidget::Hidden;
    widget.MouseWheel(-1);
    EXPECT_EQ(widget.text.getSource(), "Speed: 0.1 x");
    EXPECT_EQ(widget.state, GUI::TimeFactorWidget::Shown);
}

} // namespace

TEST(StretchBoxPanel, HitsOnlyTheBoxAtItsPlace)
{
    // A 30 x 30 picture with a see-through middle, framed by 10-pixel stripes
    // and stretched over the panel's 100 x 50 at (200, 300).
    MaskedTexture picture(30, 30, [](int x, int y) { return x < 10 || x >= 20 || y < 10 || y >= 20; });
    // The outer stripes keep their 10 pixels and the middle ones take what is left: 100 - 20 = 80
    // across and 50 - 20 = 30 up. The see-through middle therefore covers x from 210 to 290 and y
    // from 310 to 330.
    XmlFixture xml("<StretchBoxPanel><position x='200' y='300' width='100' height='50'/><box>"
                   "<verticalStripes><stripe size='10'/><stripe size='10' type='stretched'/><stripe size='10'/>"
                   "</verticalStripes><horizontalStripes><stripe size='10'/><stripe size='10' type='stretched'/>"
                   "<stripe size='10'/></horizontalStripes></box></StretchBoxPanel>");
    GUI::StretchBoxPanel panel("frame", xml.root());
    // The XML names no picture, and a box without one is never hit, so it is given here. The
    // picture is declared before the panel and so outlives it.
    panel.box.texture = &picture;
    EXPECT_EQ(panel.rectangle, IRect(200, 300, 100, 50));
    EXPECT_TRUE(panel.hitTest(IPoint(205, 305)));  // a corner
    EXPECT_TRUE(panel.hitTest(IPoint(250, 345)));  // the top edge
    // 50 pixels into the panel is 40 into the 80 wide middle, halfway, which maps to picture
    // column 15; y = 325 likewise maps to row 15, inside the hole from 10 to 20.
    EXPECT_FALSE(panel.hitTest(IPoint(250, 325))); // the stretched middle is see-through
    EXPECT_FALSE(panel.hitTest(IPoint(5, 5)));     // outside the panel
}
