// Where a check box takes its press.
#include <gtest/gtest.h>

#include "GUI/CheckButton.h"
#include "KindsTestSupport.h"

namespace {

// The check box's press area is its rectangle drawn in by 2 pixels. The input mask here is
// transparent at every pixel, so the two accepted points show that the mask has no say in the
// press.
TEST(CheckBoxPress, TheShrunkRectangleDecidesEvenWithAnInputMask)
{
    Core::messageManager.ClearAll();
    XmlText xml("<CheckBox><position x='100' y='100' width='40' height='40'/></CheckBox>");
    GUI::CheckButton box("cb", xml.root());
    box.freeze = true;
    ShapeTexture clear(40, 40, [](int, int) { return false; });
    box.setInputMask(&clear);
    struct Case
    {
        IPoint point;
        bool taken;
    };
    // Edges of the 2-pixel-shrunk rectangle (102..138) count; the border does not.
    for (const Case& c : {Case{IPoint(101, 120), false}, Case{IPoint(102, 120), true}, Case{IPoint(138, 138), true},
                          Case{IPoint(139, 120), false}}) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        // No release is sent between the points, so the flag is cleared by hand to start each case
        // unpressed.
        box.pressed = false;
        EXPECT_EQ(box.MouseDown(c.point), c.taken);
    }
    EXPECT_FALSE(box.state); // two flips
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"cb/Change", "cb/On", "cb/Change", "cb/Off"}));
}

} // namespace
