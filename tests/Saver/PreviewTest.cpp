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

TEST_F(Preview, ShowsThePictureUnscaledInTheParentUntilTheParentIsDestroyed)
{
    const Window parent = x.MakeWindow(200, 150);
    LauncherRun run({"/p", std::to_string(parent)}, {{"DISPLAY", x.name()}});
    ASSERT_TRUE(run.started());

    PreviewPicture picture;
    ASSERT_TRUE(LoadPreviewPicture(picture));
    auto showsPicture = [&](XImage* image) {
        for (int y = 0; y < picture.height; ++y)
            for (int x0 = 0; x0 < picture.width; ++x0) {
                const std::uint8_t* p = picture.PixelAt(x0, y);
                if (!(ColourAt(image, x0, y) == Rgb{p[0], p[1], p[2]}))
                    return false;
            }
        return true;
    };
    std::unique_ptr<XImage, ImageFree> image;
    ASSERT_TRUE(WaitUntil([&] {
        image = ReadBack(parent, 200, 150);
        return image && showsPicture(image.get());
    })) << "the picture never appeared in the top-left 155 x 115";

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
    EXPECT_EQ(pane.width, 200);
    EXPECT_EQ(pane.height, 150);
    EXPECT_EQ(pane.map_state, IsViewable);

    // Not scaled: right of and below the picture the pane stays plain.
    const Rgb white{255, 255, 255};
    for (const auto& [px, py] : {std::pair{155, 0}, {199, 0}, {0, 115}, {154, 149}, {199, 149}, {170, 60}})
        EXPECT_EQ(ColourAt(image.get(), px, py), white) << px << ", " << py;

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
