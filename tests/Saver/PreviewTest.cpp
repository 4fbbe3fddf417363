// GoogleTest comes before the X headers, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "PreviewPicture.h"
#include "SaverProcesses.h"

#include <X11/Xutil.h>


#include <memory>

namespace {

using savertest::LauncherCase;
using savertest::LauncherRun;
using savertest::VirtualDisplay;
using savertest::WaitUntil;

struct ImageFree
{
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The colour at (x, y) of a read-back picture as red, green, blue.
struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb ColourAt(XImage* image, int x, int y)
{
    const unsigned long pixel = XGetPixel(image, x, y);
    auto channel = [pixel](unsigned long mask) {
        int shift = 0;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
    };
    return {channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
}

class Preview : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(x.started()) << "no virtual X server"; }

    std::unique_ptr<XImage, ImageFree> ReadBack(Window window, unsigned width, unsigned height)
    {
        return std::unique_ptr<XImage, ImageFree>(
            XGetImage(x.display(), window, 0, 0, width, height, AllPlanes, ZPixmap));
    }

    VirtualDisplay x;
};

TEST_F(Preview, FillsTheParentWithThePictureFollowsItsSizeAndEndsWhenItIsDestroyed)
{
    // Wider than the picture: it fills the height, its edges carry on beside.
    const Window parent = x.MakeWindow(400, 150);
    LauncherRun run({"/p", std::to_string(parent)}, {{"DISPLAY", x.name()}});
    ASSERT_TRUE(run.started());

    PreviewPicture picture;
    ASSERT_TRUE(LoadPreviewPicture(picture));
    // Every 7th pixel of the parent as the picture fitted to its size gives it.
    auto fills = [&](XImage* image, int width, int height) {
        const PreviewPicture pane = FitToPane(picture, width, height);
        for (int y = 0; y < height; y += 7)
            for (int x0 = 0; x0 < width; x0 += 7) {
                const std::uint8_t* p = pane.PixelAt(x0, y);
                if (!(ColourAt(image, x0, y) == Rgb{p[0], p[1], p[2]}))
                    return false;
            }
        return true;
    };
    std::unique_ptr<XImage, ImageFree> image;
    ASSERT_TRUE(WaitUntil([&] {
        image = ReadBack(parent, 400, 150);
        return image && fills(image.get(), 400, 150);
    })) << "the picture never filled the 400 x 150 parent";
    // Nothing of the pane's own white is left, in the corners least of all.
    const Rgb white{255, 255, 255};
    for (const auto& [px, py] : {std::pair{0, 0}, {399, 0}, {0, 149}, {399, 149}, {200, 75}})
        EXPECT_FALSE(ColourAt(image.get(), px, py) == white) << px << ", " << py;

    // One pane of the preview's own class covers the whole parent.
    const std::vector<Window> panes = x.ChildrenOf(parent);
    ASSERT_EQ(panes.size(), 1u);
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(x.display(), panes[0], &hint));
    EXPECT_STREQ(hint.res_class, "ZephelSaverWindowClass");
    XFree(hint.res_name);
    XFree(hint.res_class);
    XWindowAttributes pane;
    ASSERT_TRUE(XGetWindowAttributes(x.display(), panes[0], &pane));
    EXPECT_EQ(pane.x, 0);
    EXPECT_EQ(pane.y, 0);
    EXPECT_EQ(pane.width, 400);
    EXPECT_EQ(pane.height, 150);
    EXPECT_EQ(pane.map_state, IsViewable);

    // A parent made taller than wide: the pane follows and fills it again.
    XResizeWindow(x.display(), parent, 120, 300);
    XSync(x.display(), False);
    ASSERT_TRUE(WaitUntil([&] {
        image = ReadBack(parent, 120, 300);
        return image && fills(image.get(), 120, 300);
    })) << "the picture never filled the parent at its new size";

    EXPECT_TRUE(run.Running());
    x.DestroyWindow(parent);
    EXPECT_EQ(run.WaitForExit(), 0);
}

TEST_F(Preview, EndsAtOnceWithoutAWindowToShowIn)
{
    // A window that existed once and is gone, and one never made.
    const Window gone = x.GoneWindow();
    const LauncherCase cases[] = {
        {"a destroyed window", {"/p", std::to_string(gone)}, {{"DISPLAY", x.name()}}},
        {"an unknown window", {"/l:999999999"}, {{"DISPLAY", x.name()}}},
        {"no display", {"/p", std::to_string(gone)}, {{"DISPLAY", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherRun run(c.switches, c.environment);
        EXPECT_EQ(run.WaitForExit(), 0);
    }
}

} // namespace
