// The wallpapers page on the headless device: the rectangle the mask
// stands for, the part of a picture shown and the mask's transparency, the
// slides' directions for arrows and dots, wrapping, switches refused while
// a wallpaper moves, a single wallpaper, and an empty list.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Extras/Wallpapers.h"
#include "ExtrasTestSupport.h"
#include "Render/Texture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"
#include "math/Random.h"

namespace {

using Slide = Wallpapers::Slide;

// Black is left out, since the tests read it as "nothing drawn here".
constexpr Rgb kFrame = kPanelColour, kRed{220, 40, 40},
    kGreen{40, 200, 60}, kBlue{40, 60, 220}, kPictureFrame{250, 250, 250};

// The mask stands for a 506 x 506 rectangle; its left quarter is clear.
constexpr int kMask = 200;
// 200 / 0.395 = 506.3, cut down to a whole number.
constexpr int kRect = 506;

// Even slides show the bands and odd ones plain green: three slides are bands, green, bands.
std::string Settings(int slides)
{
    std::string list;
    for (int i = 0; i < slides; ++i)
        list += "<Slide textureId='" + std::string(i % 2 ? "WallGreen" : "WallBands") + "'/>";
    return "<ExtrasWallpapers><WoodPanel texId='WallWood' x='0' y='0'/><Slides>" + list +
           "</Slides></ExtrasWallpapers>";
}

// Pictures are filed once for the suite, while the settings file and page are made in each test.
// The page is then driven by messages, mouse calls and frames.
class WallpapersPage : public ExtrasDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        FilePageFrame();
        SolidPicture("BottomIntPanel", 10, 10, kFrame);
        SolidPicture("Selected", 24, 24, {250, 250, 250});
        SolidPicture("NotSelected", 20, 20, {90, 90, 90});
        SolidPicture("WallWood", 4, 4, kFrame);
        SolidPicture("WallGreen", 100, 100, kGreen);
        SolidPicture("Frame", 10, 10, kPictureFrame);
        // Twice as wide as the mask's proportions: red, green and blue
        // bands of a quarter, a half and a quarter.
        FileDevicePicture(*dev, "WallBands", 2 * kMask, kMask, [](int x, int) {
            // The picture is 400 wide: red up to 99, green from 100 to 299, blue from 300. The
            // middle half is exactly the green band, so red or blue on the screen means a wrong
            // cut.
            return OpaqueArgb(x < kMask / 2 ? kRed : x < 3 * kMask / 2 ? kGreen : kBlue);
        });
        // The 50 clear columns of 200 stretch to about 126 pixels of the 506, so on the screen a
        // slide starts to show near x = 256.
        FileDevicePicture(*dev, "Mask", kMask, kMask,
                          [](int x, int) { return x < kMask / 4 ? 0x00FFFFFFu : 0xFFFFFFFFu; });
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        // A fixed seed makes every run draw the same random numbers.
        math::SeedRandom(13);
        // The settings are written into this folder by shown(), so it has to exist first.
        std::filesystem::create_directories(folder.file("Premium"));
    }

    std::unique_ptr<Wallpapers> shown(const std::string& settings)
    {
        // The file is in place before the page is made and told to start.
        folder.write("Premium/ExtrasWallpapers.xml", settings);
        XmlText text("<Wallpapers name='Wallpapers'/>");
        auto page = std::make_unique<Wallpapers>("Wallpapers", text.root());
        page->AcceptMessage(Message("FirstStartLayer"));
        return page;
    }
    static int currentNumber(const Wallpapers& page)
    {
        // The current slide is matched by address, and its dot's number is returned; -1 means that
        // no view holds it.
        for (const auto& view : page.views)
            if (view->slide.get() == page.current)
                return view->button->number;
        return -1;
    }
    // The number is used as an index without a check, so a caller asks only for slides it put into
    // the settings.
    static Slide& slide(const Wallpapers& page, int number) { return *page.views[std::size_t(number)]->slide; }
    static void clickDot(Wallpapers& page, int number)
    {
        // The dots are 39 apart starting at 390, so dot 2 is at 468. The move comes first because
        // press and release take their position from the input state.
        page.MouseMove(MouseAt(390 + 39 * number, 40));
        page.MouseDown(Core::inputState.GetMousePos());
        page.MouseUp(Core::inputState.GetMousePos());
    }

    ScopedGameInfo game;
    WorkingFolder folder;
};

TEST(WallpapersSlide, TheMaskStandsForThirtyNinePointFivePercentOfTheRectangle)
{
    // 304 / 0.395 and 229 / 0.395, truncated.
    const float w = 304.0f / 0.395f, h = 229.0f / 0.395f;
    EXPECT_EQ(int(w), 769);
    EXPECT_EQ(int(h), 579);
    // The picture is 1538 x 579 for a 769 x 579 rectangle, so half its width fits. The other half
    // is cut evenly, (1 - 0.5) / 2 = 0.25 on each side.
    const FRect half = Slide::PictureUv(2 * 769, 579, IRect(0, 0, 769, 579));
    EXPECT_FLOAT_EQ(half.xStart, 0.25f) << "twice the proportions: the middle half";
    EXPECT_FLOAT_EQ(half.xEnd, 0.75f);
    EXPECT_FLOAT_EQ(half.yStart, 0.0f);
    EXPECT_FLOAT_EQ(half.yEnd, 1.0f);
}

TEST_F(WallpapersPage, ASlideDrawsThroughTheMaskUnderItsFrameAtItsRestingCorner)
{
    auto page = shown(Settings(1));
    const Slide& first = slide(*page, 0);
    EXPECT_EQ(first.GetState(), Slide::kAtRest);
    const IRect rect = first.DrawRect();
    EXPECT_EQ(rect.x, 130);
    EXPECT_EQ(rect.y, 85);
    EXPECT_EQ(rect.width, kRect);
    EXPECT_EQ(rect.height, kRect);
    clear();
    page->Draw();
    // The points are 259, just right of the clear quarter, then 400, and 633, just inside the
    // right edge. Green at both ends shows that neither outer band got in.
    for (int x : {130 + kRect / 4 + 3, 400, 130 + kRect - 3})
        EXPECT_TRUE(near(pixel(x, 300), kGreen)) << x << ": the middle half only";
    // x = 140 lies within the clear part, 130 to 256, so the cleared background stays.
    EXPECT_TRUE(near(pixel(140, 300), {0, 0, 0})) << "where the mask is clear";
    // The frame's corner is (130 - 14, 85 - 14) = (116, 71), and the point read is two pixels
    // inside it.
    EXPECT_TRUE(near(pixel(118, 73), kPictureFrame)) << "the frame 14 below and left of the corner";
}

TEST_F(WallpapersPage, ArrowsWrapAndSlideTheOldOutAndTheNewInFromTheOtherSide)
{
    auto page = shown(Settings(3));
    EXPECT_EQ(slide(*page, 1).GetState(), Slide::kHidden);
    // The way is 1054 - 130 = 924 pixels, and 462, half of it, appears in the checks below.
    EXPECT_FLOAT_EQ(slide(*page, 1).position.x, 1054.0f) << "waiting off the screen on the right";
    page->AcceptMessage(Message("Left_Arrow_Press"));
    EXPECT_EQ(currentNumber(*page), 2) << "left of the first is the last";
    EXPECT_EQ(slide(*page, 0).GetState(), Slide::kLeavingRight);
    EXPECT_EQ(slide(*page, 2).GetState(), Slide::kEnteringLeft);
    Frames(*page, 0.25f);
    // The new slide started at 130 - 924 = -794 and has 462 behind it.
    EXPECT_NEAR(slide(*page, 2).position.x, 130.0f - 462.0f, 1.0f) << "half way in a quarter second";
    EXPECT_NEAR(slide(*page, 0).position.x, 130.0f + 462.0f, 1.0f);
    // Together 0.55 s, a little over the half second that a slide takes.
    Frames(*page, 0.3f);
    EXPECT_EQ(slide(*page, 2).GetState(), Slide::kAtRest);
    EXPECT_EQ(slide(*page, 0).GetState(), Slide::kHidden);
    EXPECT_FLOAT_EQ(slide(*page, 2).position.x, 130.0f);

    page->AcceptMessage(Message("Right_Arrow_Press"));
    EXPECT_EQ(currentNumber(*page), 0) << "right of the last is the first";
    EXPECT_EQ(slide(*page, 2).GetState(), Slide::kLeavingLeft);
    EXPECT_EQ(slide(*page, 0).GetState(), Slide::kEnteringRight);
    std::vector<int> dots;
    for (const auto& view : page->views)
        dots.push_back(view->button->state);
    // Exactly one dot is lit, and it follows the arrows as well as clicks.
    EXPECT_EQ(dots, (std::vector<int>{1, 0, 0}));
}

TEST_F(WallpapersPage, ADotLaterInTheRowSlidesLeftAndAnEarlierOneRight)
{
    auto page = shown(Settings(3));
    // From 0 to 2 the dots go by order in the row, so the old slide leaves to the left. The left
    // arrow makes the same change the other way round.
    clickDot(*page, 2);
    EXPECT_EQ(currentNumber(*page), 2);
    EXPECT_EQ(slide(*page, 0).GetState(), Slide::kLeavingLeft);
    EXPECT_EQ(slide(*page, 2).GetState(), Slide::kEnteringRight);
    EXPECT_EQ(page->views[0]->button->state, 0);
    // The slide has to finish first, or the next click would be refused.
    Frames(*page, 0.55f);
    clickDot(*page, 1);
    EXPECT_EQ(currentNumber(*page), 1);
    EXPECT_EQ(slide(*page, 2).GetState(), Slide::kLeavingRight);
    EXPECT_EQ(slide(*page, 1).GetState(), Slide::kEnteringLeft);
    EXPECT_EQ(page->views[2]->button->state, 0);
    EXPECT_EQ(page->views[1]->button->state, 1);
}

TEST_F(WallpapersPage, NothingSwitchesWhileAWallpaperMoves)
{
    auto page = shown(Settings(3));
    page->AcceptMessage(Message("Right_Arrow_Press"));
    // 0.2 s of the half second: still moving when every kind of switch is tried.
    Frames(*page, 0.2f);
    page->AcceptMessage(Message("Right_Arrow_Press"));
    page->AcceptMessage(Message("Left_Arrow_Press"));
    page->MouseWheel(-1);
    page->MouseWheel(1);
    // 468 is the place of dot 2, so the click would switch if the page were at rest.
    page->MouseMove(MouseAt(468, 40));
    EXPECT_TRUE(page->MouseDown(Core::inputState.GetMousePos())) << "a click is swallowed";
    EXPECT_EQ(currentNumber(*page), 1);
    EXPECT_EQ(page->views[2]->button->state, 0);
    // This brings the time to 0.55 s, and the first switch is over.
    Frames(*page, 0.35f);
    page->MouseWheel(-1);
    EXPECT_EQ(currentNumber(*page), 2) << "at rest again: the wheel turned down is next";
    Frames(*page, 0.55f);
    page->MouseWheel(1);
    EXPECT_EQ(currentNumber(*page), 1);
}

TEST_F(WallpapersPage, ASingleWallpaperSlidesInAgainMovingOnceAFrame)
{
    auto page = shown(Settings(1));
    page->AcceptMessage(Message("Right_Arrow_Press"));
    // The same slide is both the old and the new one. It counts as entering, not as leaving.
    EXPECT_EQ(page->current, page->previous);
    EXPECT_EQ(slide(*page, 0).GetState(), Slide::kEnteringRight);
    Frames(*page, 0.25f);
    // Half the way after a quarter second proves one move a frame. Moved once as the current and
    // once as the previous slide, it would already be at rest.
    EXPECT_NEAR(slide(*page, 0).position.x, 130.0f + 462.0f, 1.0f);
    Frames(*page, 0.3f);
    EXPECT_EQ(slide(*page, 0).GetState(), Slide::kAtRest);
}

TEST_F(WallpapersPage, WithoutSlidesItIsLoggedAndOnlyTheFrameAndItsButtonsWork)
{
    // Set up before the page is made, so that what is logged during loading is caught.
    GlobalLogCapture log;
    auto page = shown("<ExtrasWallpapers><WoodPanel texId='WallWood' x='0' y='0'/></ExtrasWallpapers>");
    EXPECT_NE(log.logged().find("has no \"Slides\""), std::string::npos);
    EXPECT_EQ(page->current, nullptr);
    page->AcceptMessage(Message("Right_Arrow_Press"));
    page->MouseWheel(-1);
    page->MouseMove(MouseAt(390, 40));
    // Without slides there are no dots, so a press where the first would be is not taken.
    EXPECT_FALSE(page->MouseDown(Core::inputState.GetMousePos()));
    Frames(*page, 0.1f);
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(400, 300), {0, 0, 0})) << "no slide";
    EXPECT_TRUE(near(pixel(10, 400), kFrame));
    page->MouseMove(MouseAt(93, 38));
    EXPECT_TRUE(page->MouseDown(Core::inputState.GetMousePos()));
    page->MouseUp(Core::inputState.GetMousePos());
    // The order matters: on release the button reports the press before the up.
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"BonusBack/down", "BonusBack/press", "BonusBack/up"}));
}

} // namespace
