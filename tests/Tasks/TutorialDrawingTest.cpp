// The tutorial's drawing on the headless device: the dialog frame's nine
// pieces and its shadow, a step facing left (avatar and dialog mirrored, the
// text not), the arrows' delay, the click hint and the sliding skip panel.
#include <gtest/gtest.h>

#include "TutorialTestSupport.h"

namespace {

using S = TaskTutorial::DialogState;

class TutorialDrawing : public TutorialTest
{
protected:
    // The step's dialog shown at full size, drawn on a black screen.
    std::unique_ptr<TaskTutorial> Shown(const std::string& stepXml)
    {
        auto tutorial = Tutorial(TutorialXml(stepXml));
        Queue(*tutorial, {"D"});
        EXPECT_TRUE(RunUntil(*tutorial, S::kShown));
        Redraw(*tutorial);
        return tutorial;
    }
    static void Redraw(TaskTutorial& tutorial)
    {
        clear();
        tutorial.Draw();
    }
    // The frame piece's colour: red tells the column, green the row.
    static Rgb Piece(int column, int row)
    {
        const int level[3] = {0x40, 0x80, 0xC0};
        return Rgb{level[column], level[row], 0};
    }
    // Pixels of the glyph grey in the columns [x0, x1) over the rows [y0, y1).
    static int GlyphPixels(int x0, int x1, int y0, int y1)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += near(pixel(x, y), Rgb{kGlyphGrey, kGlyphGrey, kGlyphGrey}) ? 1 : 0;
        return count;
    }
};

TEST_F(TutorialDrawing, AMinimumDialogShowsAllNinePiecesWithATopRowOf59AndItsShadowBelow)
{
    // Anchor (444, 367): the frame's corner stands at (398, 391), 179 x 109.
    auto tutorial = Shown("<tutorial_info name='D' textId='tutShort'><pos x='300' y='400'/></tutorial_info>");
    ASSERT_EQ(tutorial->GetDialogRect(), IRect(0, 0, 179, 109));
    const int x0 = 398, y0 = 391;
    // Column edges 0, 83, 144, 179 and row edges 0, 59, 74, 109, probed a
    // little inside each piece (the text stands in the middle of the frame).
    const int columnProbes[3][2] = {{2, 80}, {140, 142}, {147, 176}};
    const int rowProbes[3][2] = {{2, 56}, {61, 72}, {77, 106}};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            for (int px : columnProbes[column])
                for (int py : rowProbes[row])
                    EXPECT_TRUE(near(pixel(x0 + px, y0 + py), Piece(column, row), 6))
                        << "piece " << column << "," << row << " at " << px << "," << py;
    EXPECT_TRUE(near(pixel(x0 + 90, y0 - 5), RgbOf(kShadeColour), 4)) << "the shadow 9 below";
    EXPECT_TRUE(near(pixel(x0 + 90, y0 - 12), Rgb{0, 0, 0}));
    EXPECT_TRUE(near(pixel(x0 + 181, y0 + 50), Rgb{0, 0, 0}));
    EXPECT_GT(GlyphPixels(x0 + 83, x0 + 140, y0 + 40, y0 + 100), 100) << "the text is in the frame";
}

TEST_F(TutorialDrawing, ALeftStepMirrorsItsAvatarAndDialogButNotItsText)
{
    struct Case
    {
        const char* orient;
        int frameLeftBorderX; // a column of the frame's 83-wide border piece
        int avatarX;          // the avatar's centre
        int textFrom, textTo; // where the left-aligned text runs when read normally
    };
    // Anchor x 444 (right of pos 300) or 156 (left of it); the text starts
    // 46 - 111 from the anchor, towards the dialog.
    const Case cases[] = {
        {"right", 444 - 46 + 40, 444 - 88, 444 + 65, 444 + 81},
        {"left", 156 + 46 - 40, 156 + 88, 156 - 65, 156 - 49},
    };
    for (const Case& c : cases) {
        auto tutorial = Shown(std::string("<tutorial_info name='D' textId='tutLeft' orient='") + c.orient +
                              "'><Avatar name='Tom'/><pos x='300' y='400'/></tutorial_info>");
        const int y = 391 + 30;
        EXPECT_TRUE(near(pixel(c.frameLeftBorderX, y), Piece(0, 0), 6)) << c.orient;
        EXPECT_TRUE(near(pixel(c.avatarX, 367 + 88), RgbOf(kCircleColour), 6)) << c.orient;
        EXPECT_GT(GlyphPixels(c.textFrom, c.textTo, 391, 500), 100) << c.orient;
        EXPECT_EQ(GlyphPixels(c.textFrom - 16, c.textFrom, 391, 500), 0) << c.orient << ": not mirrored";
    }
}

TEST_F(TutorialDrawing, AnAvatarWhoseFaceCannotBeReadLeavesNoEmptyRoundFrame)
{
    Shown("<tutorial_info name='D' textId='tutLeft'><Avatar name='Nobody'/><pos x='300' y='400'/></tutorial_info>");
    EXPECT_TRUE(near(pixel(444 - 88, 367 + 88), Rgb{0, 0, 0}));
    EXPECT_GT(GlyphPixels(444 + 65, 444 + 81, 391, 500), 100) << "the dialog still shows";
}

TEST_F(TutorialDrawing, AnArrowShowsFromItsDelayAndBouncesAtMost15)
{
    auto tutorial = Shown("<tutorial_info name='D'><arrow x='600' y='200' delay='2' size='1'/></tutorial_info>");
    ASSERT_LT(tutorial->GetClock(), 1.9f);
    EXPECT_TRUE(near(pixel(600, 250), Rgb{0, 0, 0})) << "before its delay";
    Run(*tutorial, 2.0f - tutorial->GetClock());
    ASSERT_FLOAT_EQ(tutorial->GetClock(), 2.0f);
    Redraw(*tutorial);
    EXPECT_TRUE(near(pixel(600, 250), RgbOf(kArrowColour))) << "at its delay";
    EXPECT_TRUE(near(pixel(600, 181), Rgb{0, 0, 0}));

    // Its tip never rises much more than 15 above the lowest it reaches.
    int lowest = 1000, highest = -1000;
    for (int frame = 0; frame < 12; ++frame) {
        Run(*tutorial, 0.125f);
        Redraw(*tutorial);
        int bottom = -1;
        for (int y = 150; y < 260 && bottom < 0; ++y)
            if (near(pixel(600, y), RgbOf(kArrowColour)))
                bottom = y;
        ASSERT_GE(bottom, 0);
        lowest = std::min(lowest, bottom);
        highest = std::max(highest, bottom);
    }
    EXPECT_GT(highest - lowest, 5) << "it bounces";
    EXPECT_LE(highest - lowest, 17) << "15, and the squash moves its tip by 2 more";
}

TEST_F(TutorialDrawing, TheClickHintComesAfterTheReadingTimeAndTheSkipPanelSlidesIn)
{
    auto tutorial = Shown("<tutorial_info name='D' textId='tutShort' continueWithoutButton='true' skip='true'>"
                          "<pos x='300' y='400'/></tutorial_info>");
    // The hint's picture, 32 x 32, at the frame's right, 30 inside.
    const int hintX = 398 + 179 - 33 - 32 + 3 + 16, hintY = 391 + 16;
    EXPECT_LT(pixel(hintX, hintY).b, 20) << "not yet: the text is still being read";
    Run(*tutorial, 3.0f);
    ASSERT_GT(tutorial->GetHintClock(), 1.0f);
    Redraw(*tutorial);
    EXPECT_GT(pixel(hintX, hintY).b, 200) << "the hint and its glow";

    // The skip panel, 200 x 60, stands at the top middle once fully in.
    ASSERT_FLOAT_EQ(tutorial->GetSkipAlpha(), 1.0f);
    EXPECT_TRUE(near(pixel(420, 720), RgbOf(kPanelColour)));
    tutorial->AcceptMessage(Message("Clear"));
    Queue(*tutorial, {"D"});
    while (tutorial->GetSkipAlpha() < 0.5f)
        tutorial->Update(0.125f);
    ASSERT_FLOAT_EQ(tutorial->GetSkipAlpha(), 0.5f);
    Redraw(*tutorial);
    EXPECT_TRUE(near(pixel(420, 740), Rgb{0, 0, 0})) << "half way in: 50 above its place";
    EXPECT_TRUE(near(pixel(420, 760), RgbOf(kPanelColour)));
}

} // namespace
