// The game's tooltip: its wait and fades frame by frame, the exclusive
// hand-over, its width from the text, and where it draws its frame, tail
// and growth, read back from the headless device.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/MyToolTip.h"
#include "Support/ScopedGameInfo.h"

namespace {

// "ttBox" is 170 x 34 (a 200 x 60 box in the plain style), "ttNarrow" 10 x 34.
class ToolTips : public DeviceTest
{
protected:
    // GoogleTest runs this once for the whole suite, so the tests share these pictures, fonts and
    // texts. It hides the base version, which must therefore be called by hand, and first, because
    // the pictures need dev.
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        FileHelpPictures(*dev);
        FileDevicePicture(*dev, "HintMarket", 64, 128, [](int, int) { return 0xFF404040u; });
        FileDevicePicture(*dev, "HintMarketTopTriangle", 16, 16, [](int, int) { return 0xFFFF0000u; });
        FileDevicePicture(*dev, "HintMarketBottomTriangle", 16, 16, [](int, int) { return 0xFF00FF00u; });
        FileDevicePicture(*dev, "HintMarketRightTriangle", 16, 16, [](int, int) { return 0xFF0000FFu; });
        RegisterBlockFont("tt-block", 255, 10, 34);
        RegisterBlockFont("money_middle", 255, 10, 16);
        // A block letter is 10 wide and 34 high, so 17 of them make the 170 x 34 of "ttBox".
        LoadTexts({{"ttBox", "font=tt-block", std::string(17, 'A')}, {"ttNarrow", "font=tt-block", "A"}});
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        // current is static and outlasts a test; without this reset an exclusive box could find
        // the one left by the test before.
        MyToolTip::current = nullptr;
    }

    // keepOnScreen in the plain style waits 0.5 s before it shows.
    static std::unique_ptr<MyToolTip> Tip(bool keepOnScreen, const std::string& frame = "#HelpWindow",
                                          const std::string& text = "ttBox")
    {
        // A kept box stands 5 above its anchor and any other right on it, which is where the 305
        // for an anchor at 300 comes from in the drawing tests.
        return std::make_unique<MyToolTip>(text, IPoint(0, 0), IPoint(0, keepOnScreen ? 5 : 0), 200, frame,
                                           keepOnScreen);
    }
    // Shown at once, fully.
    static void ShowNow(MyToolTip& tip)
    {
        // Two updates are needed: the first only ends the wait, the second runs the fade, which
        // takes 0.1 s, to its end.
        tip.Show(true);
        tip.SetDelay(0.0f);
        tip.Update(0.01f);
        tip.Update(1.0f);
    }
    static int grey(int x, int y) { return pixel(x, y).r; }
};

TEST_F(ToolTips, AShowDelayKeepsTheBoxHiddenUntilTheUpdateAfterTheWaitEnds)
{
    auto tip = Tip(true);
    EXPECT_FLOAT_EQ(tip->showDelay, 0.5f);
    tip->Show(true);
    // The third update brings the sum to 0.6 s, past the 0.5 s wait, but only ends the wait. The
    // fade starts with the fourth, whose 0.2 s is more than the whole fade, so alpha goes straight
    // to 1.
    for (int i = 1; i <= 3; ++i) {
        tip->Update(0.2f);
        EXPECT_FALSE(tip->IsVisible()) << "update " << i;
    }
    tip->Update(0.2f);
    EXPECT_FLOAT_EQ(tip->GetAlpha(), 1.0f);
    EXPECT_TRUE(tip->IsVisible());
}

TEST_F(ToolTips, AHideBeforeAnyUpdateIsIgnoredAndShowFalseCancelsAPendingAppearance)
{
    auto ignored = Tip(true);
    ignored->Show(true);
    // No update has run since Show, so this Hide has no effect and the box appears on the fourth
    // update as usual.
    ignored->Hide(0.0f);
    for (int i = 0; i < 4; ++i)
        ignored->Update(0.2f);
    EXPECT_TRUE(ignored->IsVisible());

    auto cancelled = Tip(true);
    cancelled->Show(true);
    cancelled->Update(0.2f);
    // After an update the appearance is pending and can be called off. IsShown stays true all the
    // same, so it doesn't tell whether anything can be seen.
    cancelled->Show(false);
    for (int i = 0; i < 10; ++i)
        cancelled->Update(0.2f);
    EXPECT_TRUE(cancelled->IsShown());
    EXPECT_FALSE(cancelled->IsVisible());
    // A Hide and one update take the box out of the cancelled state; then Show starts a full wait
    // again.
    cancelled->Hide(0.0f);
    cancelled->Update(0.2f);
    cancelled->Show(true);
    for (int i = 0; i < 4; ++i)
        cancelled->Update(0.2f);
    EXPECT_TRUE(cancelled->IsVisible());
}

TEST_F(ToolTips, HidingWaitsItsDelaysFromFullAndTurnsAnAppearanceAround)
{
    // From alpha 1 with no delay the wait still takes one update.
    auto full = Tip(false);
    ShowNow(*full);
    full->Hide(0.0f);
    // This update only ends the zero wait and leaves alpha at 1; the next does the fading.
    full->Update(0.2f);
    EXPECT_FLOAT_EQ(full->GetAlpha(), 1.0f);
    full->Update(0.2f);
    EXPECT_FLOAT_EQ(full->GetAlpha(), 0.0f);
    EXPECT_FALSE(full->IsVisible());

    auto later = Tip(false);
    // The two delays add up: 0.5 + 0.25 = 0.75 s. The third update just reaches that sum, the
    // fourth ends the wait, and the 0.05 s after it is half of the 0.1 s fade.
    later->SetHideDelay(0.5f);
    ShowNow(*later);
    later->Hide(0.25f);
    for (int i = 0; i < 3; ++i)
        later->Update(0.25f);
    EXPECT_FLOAT_EQ(later->GetAlpha(), 1.0f) << "0.75 s waited";
    later->Update(0.25f);
    later->Update(0.05f);
    EXPECT_NEAR(later->GetAlpha(), 0.5f, 1e-4);

    // Half way in, a Hide fades back from there at the same speed.
    auto turned = Tip(false);
    turned->Show(true);
    turned->Update(0.01f);
    turned->Update(0.05f);
    ASSERT_NEAR(turned->GetAlpha(), 0.5f, 1e-4);
    // Below full alpha there is no wait: the next 0.025 s already takes a quarter off, from 0.5 to
    // 0.25.
    turned->Hide(0.0f);
    turned->Update(0.025f);
    EXPECT_NEAR(turned->GetAlpha(), 0.25f, 1e-4);
}

TEST_F(ToolTips, HideAfterShowsAtOnceStaysItsTimeAndFadesOut)
{
    auto tip = Tip(false);
    tip->ShowAt(IPoint(300, 300));
    tip->SetDelay(0.0f);
    tip->HideAfter(3.0f);
    EXPECT_EQ(tip->anchor, IPoint(300, 300));
    tip->Update(0.01f);
    EXPECT_TRUE(tip->IsVisible());
    // 0.01 s and 29 times 0.1 s make 2.91 s, just short of the 3 s stay.
    for (int i = 0; i < 29; ++i)
        tip->Update(0.1f);
    EXPECT_FLOAT_EQ(tip->GetAlpha(), 1.0f);
    // This update passes 3 s and ends the stay with alpha still at 1; the 0.05 s that follows
    // fades it to half.
    tip->Update(0.1f);
    tip->Update(0.05f);
    EXPECT_NEAR(tip->GetAlpha(), 0.5f, 1e-4);
    tip->Update(0.1f);
    EXPECT_FALSE(tip->IsVisible());
}

TEST_F(ToolTips, AnExclusiveBoxTakesOverTheFadeOfTheOneShowing)
{
    auto first = Tip(false);
    auto second = Tip(false);
    first->SetExclusive(0.0f);
    second->SetExclusive(0.0f);
    first->Show(true);
    // Brings the first box to alpha 0.5, a value that can be recognised when the second one takes
    // it over.
    first->Update(0.01f);
    first->Update(0.05f);
    ASSERT_NEAR(first->GetAlpha(), 0.5f, 1e-4);
    EXPECT_EQ(MyToolTip::current, first.get());

    // The whole hand-over happens inside Show: current changes, the first box drops to 0 and the
    // second starts from its 0.5, before either is updated.
    second->Show(true);
    EXPECT_EQ(MyToolTip::current, second.get());
    EXPECT_FLOAT_EQ(first->GetAlpha(), 0.0f) << "the other vanishes in the same call";
    EXPECT_FALSE(first->IsShown());
    EXPECT_NEAR(second->GetAlpha(), 0.5f, 1e-4);
    second->Update(0.025f);
    EXPECT_NEAR(second->GetAlpha(), 0.75f, 1e-4) << "no wait: it goes on from half";

    second->Hide(0.0f);
    // Alpha is 0.75, so the Hide needs no wait and a single 0.1 s update finishes the fade.
    second->Update(0.1f);
    EXPECT_EQ(MyToolTip::current, nullptr) << "faded out, it is no longer the one showing";

    auto gone = Tip(false);
    gone->SetExclusive(0.0f);
    gone->Show(true);
    ASSERT_EQ(MyToolTip::current, gone.get());
    // Show alone made this box current, with no update in between, so its destructor has to clear
    // the pointer.
    gone.reset();
    EXPECT_EQ(MyToolTip::current, nullptr) << "a deleted box leaves no dangling pointer";
}

TEST_F(ToolTips, TheWidthFollowsTheTextTheSmallestWidthAndTheSecondLine)
{
    const struct
    {
        // The smallest width can only raise the result: 300 beats the 59 of the short text, while
        // 150 leaves the 200 of the long one as it is.
        const char* text;
        int minWidth;
        int width;
    } cases[] = {{"ttBox", 0, 200}, {"ttNarrow", 0, 59}, {"ttNarrow", 300, 300}, {"ttBox", 150, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.minWidth));
        auto tip = Tip(true, "#HelpWindow", "");
        tip->SetMinWidth(c.minWidth);
        tip->SetText(Core::ResourceManagerImpl::Instance().GetText(c.text));
        EXPECT_EQ(tip->GetWidth(), c.width);
    }
    auto tip = Tip(true, "#HelpWindow", "ttNarrow");
    EXPECT_EQ(tip->GetFrameHeight(), 60);
    // 25 letters of 10 give 250, wider than the first line needs, so the second line sets the
    // width. The height grows by that font's 16, from 60 to 76, and the tail then adds its 40.
    tip->SetSecondLine(std::string(25, 'A'), "money_middle");
    EXPECT_EQ(tip->GetWidth(), 250);
    EXPECT_EQ(tip->GetFrameHeight(), 76);
    tip->SetTailLength(40);
    EXPECT_EQ(tip->GetFrameHeight(), 116);
}

TEST_F(ToolTips, AKeptBoxTurnsAwayFromTheScreensRightAndTopEdges)
{
    const struct
    {
        // Each box is 200 x 60. Near the right edge it starts at 1000 - 0 - 200 = 800; near the
        // top its low side is at 740 - (5 + 15) - 60 = 660.
        IPoint anchor;
        IRect box;
    } cases[] = {
        {IPoint(300, 300), IRect(300, 305, 200, 60)},
        // Right side offset.x (0) left of the anchor.
        {IPoint(1000, 100), IRect(800, 105, 200, 60)},
        // High side offset.y + 15 under the anchor.
        {IPoint(100, 740), IRect(100, 660, 200, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.anchor.x) + "," + std::to_string(c.anchor.y));
        auto tip = Tip(true);
        tip->SetPosition(c.anchor);
        ShowNow(*tip);
        // Without this the boxes of earlier cases would still be there and the points outside
        // would not read 0.
        clear();
        tip->Draw();
        const IRect& b = c.box;
        // These lie 5 in from the low left corner, not in the middle. Each side is probed twice
        // along them, 2 inside and 2 or 3 outside.
        const int midY = b.y + 5, midX = b.x + 5;
        EXPECT_GT(grey(b.x + 2, midY), 0);
        EXPECT_EQ(grey(b.x - 3, midY), 0);
        EXPECT_GT(grey(b.x + b.width - 2, midY), 0);
        EXPECT_EQ(grey(b.x + b.width + 3, midY), 0);
        EXPECT_GT(grey(midX, b.y + 2), 0);
        EXPECT_EQ(grey(midX, b.y - 3), 0);
        EXPECT_GT(grey(midX, b.y + b.height - 2), 0);
        EXPECT_EQ(grey(midX, b.y + b.height + 3), 0);
    }
}

// "#HintMarket" with a 170 x 34 text is a 200 x 114 box; its border is 20
// left and right, 70 low and 24 high.
TEST_F(ToolTips, TheTailSitsOnItsSideAtItsPlaceAndAnyOtherNameMirrorsItToTheLeft)
{
    const struct
    {
        // With the tail halfway along, half the box lies on either side of the anchor: 400 - 100 =
        // 300 across for Top and Bottom, 300 - 57 = 243 up for Right and Left. Bottom starts a
        // full height lower, at 300 - 114 = 186, and Right a full width to the left, at 200. The
        // 90 is 114 less the high border of 24.
        const char* side;
        IPoint corner;   // where the box stands for the anchor (400, 300)
        IPoint triangle; // the middle of the triangle drawn
        Rgb colour;
    } cases[] = {
        {"Top", IPoint(300, 300), IPoint(400, 308), Rgb{255, 0, 0}},
        // Its upper rows: the text covers the lower ones.
        {"Bottom", IPoint(300, 186), IPoint(400, 186 + 90 + 13), Rgb{0, 255, 0}},
        {"Right", IPoint(200, 243), IPoint(200 + 180 + 8, 243 + 72 + 8), Rgb{0, 0, 255}},
        // The right triangle, mirrored, covers the 16 left of the left border.
        {"Left", IPoint(400, 243), IPoint(400 + 12, 243 + 72 + 8), Rgb{0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        auto tip = Tip(false, "#HintMarket");
        tip->SetTailSide(c.side, 0.5f);
        tip->SetPosition(IPoint(400, 300));
        ShowNow(*tip);
        clear();
        tip->Draw();
        EXPECT_TRUE(near(pixel(c.triangle.x, c.triangle.y), c.colour));
        EXPECT_NEAR(grey(c.corner.x + 2, c.corner.y + 2), 0x40, 2) << "the box's low left corner";
        EXPECT_EQ(grey(c.corner.x - 3, c.corner.y + 2), 0);
        EXPECT_EQ(tip->boxRect, IRect(400, 300, 200, 114)) << "the frame before its side shift";
    }
}

TEST_F(ToolTips, AppearModeOneGrowsTheBoxFromItsOriginCorner)
{
    auto tip = Tip(true);
    tip->SetAppearMode(1);
    tip->SetPosition(IPoint(300, 300));
    tip->Show(true);
    tip->SetDelay(0.0f);
    tip->Update(0.01f);
    tip->Update(0.05f);
    ASSERT_NEAR(tip->GetAlpha(), 0.5f, 1e-4);
    clear();
    tip->Draw();
    // Scale 0.9 about (300, 305): the 200 x 60 box is 180 x 54.
    EXPECT_GT(grey(302, 307), 0);
    // The right side is now at 300 + 180 = 480 and the high side at 305 + 54 = 359, so the points
    // 3 past them are black; in the full 200 x 60 box they would be covered.
    EXPECT_GT(grey(477, 307), 0);
    EXPECT_EQ(grey(483, 307), 0);
    EXPECT_GT(grey(302, 356), 0);
    EXPECT_EQ(grey(302, 362), 0);
}

TEST_F(ToolTips, InDeveloperModeShiftWritesTheWidthToTheLogNowAndThen)
{
    GlobalLogCapture log;
    ScopedGameInfo game;
    game.info.setBool("DevMode", true);
    auto tip = Tip(true);
    ShowNow(*tip);
    tip->Draw();
    EXPECT_EQ(log.logged().find("width="), std::string::npos) << "not without Shift";
    Core::inputState.SetKeyDown(16, true);
    // 300 draws with the key held must give exactly one line, so the writing is spaced out and not
    // done on each draw.
    for (int i = 0; i < 300; ++i)
        tip->Draw();
    // The input state is global: a key left down here would still be held in the tests that
    // follow.
    Core::inputState.SetKeyDown(16, false);
    const std::string logged = log.logged();
    EXPECT_EQ(GlobalLogCapture::count(logged, "width=200"), 1u) << logged;
    EXPECT_NE(logged.find("MyToolTip"), std::string::npos);
}

} // namespace
