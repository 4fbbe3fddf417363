// The slider's track keys, whose order in the layer file decides the fill
// length, and the cursor over its manipulator.
#include <gtest/gtest.h>

#include "Core/CursorHandler.h"
#include "Support/CountingCursor.h"
#include "GUI/Slider.h"
#include "KindsTestSupport.h"

namespace {

// Files two pictures whose sides all differ, 200 by 16 and 10 by 12, so the number a test reads
// back tells which picture and which side was measured.
class SliderTrackKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FilePicture("st_track", 200, 16);
        FilePicture("st_knob", 10, 12);
    }
};

// The fill copies the range as it stands when the inactive picture is read, and later limits
// change the range alone. Picture first: the 200 pixel width becomes the fill, then 110 - 10 makes
// the range 100. Limits first: the range is 100 already, so the fill is 100 too.
TEST_F(SliderTrackKeys, FillLengthIsTheRangeWhenTheInactivePictureIsRead)
{
    struct Case
    {
        const char* what;
        const char* xml;
        int range;
        float fill;
    };
    const Case cases[] = {
        {"picture first: its width, then the limits", "<Slider><state inactive='st_track'/><limitOffsets min='10' max='110'/></Slider>",
         100, 200.0f},
        {"limits first: the picture leaves the range", "<Slider><limitOffsets min='10' max='110'/><state inactive='st_track'/></Slider>",
         100, 100.0f},
        {"vertical: the picture's height", "<Slider vertical='true'><state inactive='st_track'/></Slider>", 16, 16.0f},
        {"a later state without a track picture keeps the fill",
         "<Slider><state inactive='st_track'/><limitOffsets min='0' max='50'/><state manipulator='st_knob'/></Slider>",
         50, 200.0f},
        {"no track picture: no fill", "<Slider><limitOffsets min='0' max='50'/><state active='st_track'/></Slider>", 50,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlText xml(c.xml);
        GUI::Slider s("s", xml.root());
        EXPECT_EQ(s.range, c.range);
        EXPECT_FLOAT_EQ(s.fillLength, c.fill);
    }
}

TEST_F(SliderTrackKeys, CursorTurnsActiveOverTheManipulatorWithoutAnActivePicture)
{
    CountingCursor cursor;
    // The handler is shared by the widgets as a static, so the earlier one is kept to be put back
    // at the end.
    Core::CursorHandler* saved = GUI::Widget::cursorHandler();
    GUI::Widget::setCursorHandler(&cursor);
    XmlText xml("<Slider><position x='10' y='10'/><limitOffsets min='0' max='100'/>"
                "<state manipulator='st_knob'/></Slider>");
    GUI::Slider s("s", xml.root());
    // The queue check below goes through this pointer, so the test stops here if it is null.
    ASSERT_TRUE(s.picture);
    s.MouseMove(IPoint(15, 15)); // on the manipulator at 10..20 x 10..22
    EXPECT_EQ(cursor.active, 1);
    EXPECT_TRUE(s.picture->queue.empty()); // no active picture to change to
    // x = 60 is past the manipulator's right edge at 20, so the count stays at 1.
    s.MouseMove(IPoint(60, 15));
    EXPECT_EQ(cursor.active, 1);
    GUI::Widget::setCursorHandler(saved);
}

} // namespace
