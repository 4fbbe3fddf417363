/*
 * Checks the desktop, cursor and message box helpers without opening a window. DPI rounding and
 * text wrapping are compared with fixed tables, while the desktop test checks only how the answers
 * relate to each other, because the real sizes depend on the machine. Cursor visibility is state
 * that outlives a call, so that test ends by showing the cursor again.
 */
#include "Platform/Cursor.h"
#include "Platform/Display.h"
#include "Platform/MessageBox.h"
#include "Platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

TEST(Display, MeasuredDpiBecomesTheDesktopScaleStep)
{
    struct Case {
        float measured;
        float logical;
    };
    // The expected values are multiples of 24 with 96 as the floor. 110 / 24 is 4.58, which rounds
    // to 5 steps and gives 120; 72 is exactly 3 steps and is raised to 96. Zero, negative, NaN and
    // infinite measurements all fall back to 96.
    const Case cases[] = {
        {96.0f, 96.0f},   {93.98f, 96.0f},  {72.0f, 96.0f},   {120.0f, 120.0f}, {110.0f, 120.0f},
        {144.0f, 144.0f}, {190.0f, 192.0f}, {0.0f, 96.0f},    {-5.0f, 96.0f},
        {std::numeric_limits<float>::quiet_NaN(), 96.0f},
        {std::numeric_limits<float>::infinity(), 96.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::LogicalDpi(c.measured), c.logical) << c.measured;
}

TEST(Display, DesktopQueriesAnswerWithoutAWindow)
{
    const float dpi = Platform::DesktopDpiX();
    EXPECT_GE(dpi, 96.0f);
    EXPECT_EQ(std::fmod(dpi, 24.0f), 0.0f);

    const auto modes = Platform::DisplayModes();
    // An empty list passes, so a machine that reports no modes does not fail here.
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_GT(modes[i].width, 0);
        EXPECT_GT(modes[i].height, 0);
        EXPECT_EQ(std::count(modes.begin(), modes.end(), modes[i]), 1) << "duplicate mode";
    }

    const auto desktop = Platform::DesktopDisplayMode();
    const auto work = Platform::DesktopWorkArea();
    // A width of 0 means there is no desktop to compare the work area with.
    if (desktop.width > 0) {
        EXPECT_GT(work.width, 0);
        EXPECT_LE(work.width, desktop.width);
        EXPECT_LE(work.height, desktop.height);
    }
}

TEST(Cursor, ShowAndHideDecideInOneCall)
{
    Platform::SystemCursors cursors;
    // Headless drivers have no pointer pictures; asking for one is then
    // refused, never a crash.
    for (auto which : {Platform::SystemCursor::Arrow, Platform::SystemCursor::Hand, Platform::SystemCursor::No})
        EXPECT_EQ(cursors.set(which), cursors.has(which));

    ASSERT_TRUE(Platform::ShowSystemCursor(false));
    // Hiding twice and showing once must leave the cursor shown. A counter in the manner of Win32
    // ShowCursor would still be one short at that point.
    ASSERT_TRUE(Platform::ShowSystemCursor(false));
    EXPECT_FALSE(Platform::IsSystemCursorShown());
    ASSERT_TRUE(Platform::ShowSystemCursor(true));
    EXPECT_TRUE(Platform::IsSystemCursorShown());
}

TEST(MessageBox, HeadlessRunWritesTheTextToStderr)
{
    ::testing::internal::CaptureStderr();
    const bool shown = Platform::ShowMessageBox("Error", "Can't start the game");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shown);
    EXPECT_EQ(err, "Error: Can't start the game\n");
}

TEST(MessageBox, LongTextIsBrokenIntoLinesAtSpacesThatFitTheBox)
{
    struct Case {
        const char* name;
        std::string text;
        std::string lines;
    };
    // The box is 10 characters wide. "The saved" takes 9 and " game" would make 14, so the break
    // replaces the space after "saved". The long path has no space to break at and is cut after
    // exactly 10 characters, "/a/long/pa".
    const Case cases[] = {
        {"fits", "New game.", "New game."},
        {"exactly the width", "0123456789", "0123456789"},
        {"broken at the last space that fits", "The saved game could not be read", "The saved\ngame could\nnot be\nread"},
        {"a word longer than a line is cut", "/a/long/path/name ok", "/a/long/pa\nth/name ok"},
        {"breaks already there stay", "short\nline two is long", "short\nline two\nis long"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::WrapForBox(c.text, 10), c.lines) << c.name;
}

} // namespace
