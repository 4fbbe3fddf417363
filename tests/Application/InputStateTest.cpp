// Mouse mapping to the virtual screen, buttons, wheel and keys of the input state.
#include <gtest/gtest.h>

#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "RecordingListener.h"

namespace {

using Strings = std::vector<std::string>;

// Each test feeds raw window events into input and reads the outcome in three places: its getters,
// the strings screen logs, and the global message queue. The mouse tests share a picture 1440
// pixels wide, so one virtual unit spans 1440/1024 = 1.40625 pixels both ways.
class InputStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input.setListener(&screen);
        // A 1920 x 1080 window with the 4:3 picture centred between bars.
        input.setPlacementSource([] {
            Core::ScreenPlacement p;
            p.pixelRect = FRect(240.0f, 1680.0f, 0.0f, 1080.0f);
            p.virtualWidth = 1024;
            p.virtualHeight = 768;
            return p;
        });
        // The queue is global and outlives the fixture, so it is emptied before and after each
        // test; the tests that check its size count from zero.
        Core::messageManager.ClearAll();
    }
    void TearDown() override { Core::messageManager.ClearAll(); }

    Core::InputState input;
    RecordingListener screen;
};

TEST_F(InputStateTest, MouseMapsIntoTheVirtualScreenWithYUpAndNoClamping)
{
    struct Case {
        int x, y;
        int vx, vy;
    };
    // x is (px - 240) * 1024 / 1440, and y counts up from the last pixel row, (1079 - py) * 768 /
    // 1080. Row 540 gives 539 * 0.7111 = 383.3, hence 383 and not 384. Fractions are cut towards
    // zero: pixel 100 gives -99.6, which becomes -99.
    const Case cases[] = {
        {240, 1079, 0, 0},      // bottom-left pixel of the picture
        {1679, 0, 1023, 767},   // top-right pixel
        {960, 540, 512, 383},   // the middle
        {100, 540, -99, 383},   // on the left bar: negative x
        {1800, 540, 1109, 383}, // right bar: beyond the width
        {960, 1200, 512, -86},  // below the window (captured)
    };
    for (const Case& c : cases) {
        input.OnMouse(c.x, c.y);
        EXPECT_EQ(input.GetMousePos().x, c.vx) << c.x << "," << c.y;
        EXPECT_EQ(input.GetMousePos().y, c.vy) << c.x << "," << c.y;
    }
    // Positions off the picture are reported too, one move for each event, in virtual coordinates.
    EXPECT_EQ(screen.log.size(), 6u);
    EXPECT_EQ(screen.log.front(), "move 0,0");
}

TEST_F(InputStateTest, WithoutPlacementThePictureFillsTheClientArea)
{
    Core::InputState plain;
    plain.setClientSize(800, 600);
    plain.OnMouse(400, 0);
    EXPECT_EQ(plain.GetMousePos().x, 512);
    // The top row is 599 pixels above the bottom one: 599 * 768 / 600 = 766.7, cut to 766. At this
    // scale the top pixel does not reach 767.
    EXPECT_EQ(plain.GetMousePos().y, 766);
}

TEST_F(InputStateTest, EmptyPlacementKeepsThePosition)
{
    input.OnMouse(960, 540);
    // A picture of zero width has no scale to divide by, so the move to 10,10 must leave the
    // earlier 512 in place.
    input.setPlacementSource([] { return Core::ScreenPlacement{FRect(0, 0, 0, 0), 1024, 768}; });
    input.OnMouse(10, 10);
    EXPECT_EQ(input.GetMousePos().x, 512);
}

TEST_F(InputStateTest, ButtonsSendOneDownAndOneUpEach)
{
    input.OnMouse(960, 540);
    screen.log.clear();
    input.OnLeftButtonUp();   // up without down: nothing
    input.OnLeftButtonDown();
    input.OnLeftButtonDown(); // second down without up: nothing
    input.OnLeftButtonUp();
    input.OnRightButtonDown();
    EXPECT_TRUE(input.IsRightButtonDown());
    input.OnRightButtonUp();
    input.OnDoubleClick();
    // The log does not tell the buttons apart: the second down and up pair is the right button's.
    EXPECT_EQ(screen.log, (Strings{"down 512,383", "up 512,383", "down 512,383", "up 512,383", "dbl 512,383"}));
}

TEST_F(InputStateTest, WheelPassesWholeNotchesAndKeepsTheRemainder)
{
    struct Case {
        std::vector<int> deltas;
        Strings steps;
        int remainder;
    };
    // A notch is 120. In the last case the 100 is carried over: 100 - 250 = -150, one step down
    // with -30 left, where -250 alone would give two steps.
    const Case cases[] = {
        {{60, 60}, {"wheel 1"}, 0},
        {{240}, {"wheel 1", "wheel 1"}, 0},
        {{-130}, {"wheel -1"}, -10},
        {{119}, {}, 119},
        {{100, -250}, {"wheel -1"}, -30},
    };
    for (const Case& c : cases) {
        // A new state for each case, so no remainder leaks into the next.
        Core::InputState wheel;
        RecordingListener sink;
        wheel.setListener(&sink);
        for (int d : c.deltas)
            wheel.OnWheel(d);
        EXPECT_EQ(sink.log, c.steps);
        EXPECT_EQ(wheel.wheelRemainder(), c.remainder);
    }
}

TEST_F(InputStateTest, KeysReachTheScreenAndEscapeAndEnterBecomeMessages)
{
    input.OnKeyPress(-27);
    input.OnKeyPress(27);
    input.OnKeyPress(13);
    input.OnKeyPress(65);
    EXPECT_EQ(screen.log, (Strings{"key -27", "key 27", "key 13", "key 65"}));
    // The listener gets all four codes, but -27 and 65 add no message. The assertion ends the test
    // before the pops if the count is off.
    ASSERT_EQ(Core::messageManager.mainQueueSize(), 2u);
    EXPECT_EQ(Core::messageManager.popMessage().getPublisher(), "Escape");
    EXPECT_EQ(Core::messageManager.popMessage().getPublisher(), "Enter");
}

TEST_F(InputStateTest, WhileInactiveEventsAreDroppedButWheelAndKeyFlagsChange)
{
    input.OnMouse(960, 540);
    screen.log.clear();
    input.setInactive(true);
    input.OnMouse(240, 1079);
    input.OnLeftButtonDown();
    input.OnRightButtonDown();
    input.OnDoubleClick();
    input.OnKeyPress(27);
    input.SetKeyDown(65, true);
    input.OnWheel(120);
    EXPECT_EQ(screen.log, (Strings{"wheel 1"}));
    EXPECT_EQ(input.GetMousePos().x, 512) << "the position is not even stored";
    EXPECT_FALSE(input.IsLeftButtonDown());
    EXPECT_TRUE(input.IsKeyDown(65));
    EXPECT_EQ(Core::messageManager.mainQueueSize(), 0u);
}

TEST_F(InputStateTest, DeactivationForgetsHeldButtonsSoTheNextPressCounts)
{
    input.OnMouse(960, 540);
    input.OnLeftButtonDown();
    input.OnRightButtonDown();
    input.setInactive(true); // the release happens while inactive and is dropped
    input.OnLeftButtonUp();
    input.setInactive(false);
    EXPECT_FALSE(input.IsLeftButtonDown());
    EXPECT_FALSE(input.IsRightButtonDown());
    screen.log.clear();
    input.OnLeftButtonDown();
    // Had the left button still counted as held, this press would be dropped as a repeated down
    // and the log would stay empty.
    EXPECT_EQ(screen.log, (Strings{"down 512,383"}));
}

TEST_F(InputStateTest, KeyCodesOutsideTheTableAreIgnored)
{
    input.SetKeyDown(255, true);
    input.SetKeyDown(-1, true);
    EXPECT_FALSE(input.IsKeyDown(255));
    EXPECT_FALSE(input.IsKeyDown(-1));
    // 254 is the last code the table holds.
    input.SetKeyDown(254, true);
    EXPECT_TRUE(input.IsKeyDown(254));
}

} // namespace
