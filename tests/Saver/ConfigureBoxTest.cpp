// GoogleTest comes before the X headers, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "SaverProcesses.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>


#include <thread>

namespace {

using savertest::LauncherCase;
using savertest::LauncherRun;
using savertest::VirtualDisplay;
using savertest::WaitUntil;

const char* const kCaption = "Orchavel Screensaver";

class ConfigureBox : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(x.started()) << "no virtual X server"; }

    // The launcher's box: the top-level window with its caption, or 0.
    Window FindBox()
    {
        for (Window window : x.ChildrenOf(DefaultRootWindow(x.display())))
            if (x.TitleOf(window) == kCaption)
                return window;
        return 0;
    }

    Window WaitForBox()
    {
        Window box = 0;
        WaitUntil([&] { return (box = FindBox()) != 0; });
        return box;
    }

    // A key pressed and let go, as the keyboard would send it to the box.
    void PressKey(Window box, KeySym key)
    {
        XEvent event{};
        event.xkey.display = x.display();
        event.xkey.window = box;
        event.xkey.root = DefaultRootWindow(x.display());
        event.xkey.same_screen = True;
        event.xkey.keycode = XKeysymToKeycode(x.display(), key);
        event.type = KeyPress;
        XSendEvent(x.display(), box, False, KeyPressMask, &event);
        event.type = KeyRelease;
        XSendEvent(x.display(), box, False, KeyReleaseMask, &event);
        XSync(x.display(), False);
    }

    void CloseFromTitleBar(Window box)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = box;
        event.xclient.message_type = XInternAtom(x.display(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display(), "WM_DELETE_WINDOW", False));
        XSendEvent(x.display(), box, False, NoEventMask, &event);
        XSync(x.display(), False);
    }

    VirtualDisplay x;
};

TEST_F(ConfigureBox, StaysOpenOnEscapeAndClosesOnEnter)
{
    // No switch at all is a request to configure; the test's own headless
    // video setting does not keep the box off the display.
    LauncherRun run({}, {{"DISPLAY", x.name()}, {"SDL_VIDEODRIVER", "offscreen"}});
    const Window box = WaitForBox();
    ASSERT_NE(box, 0u) << "no box titled " << kCaption;

    PressKey(box, XK_Escape);
    // Nothing comes back from the box to wait for: give Escape the time to
    // have closed it if it would.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(run.Running()) << "Escape closed the box";

    PressKey(box, XK_Return);
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(FindBox(), 0u);
}

TEST_F(ConfigureBox, BelongsToTheGivenWindowAndClosesFromItsTitleBar)
{
    const Window owner = x.MakeWindow(300, 200);
    for (const std::string& commandLine : {"/c " + std::to_string(owner), "-C:" + std::to_string(owner)}) {
        SCOPED_TRACE(commandLine);
        LauncherRun run({commandLine}, {{"DISPLAY", x.name()}});
        const Window box = WaitForBox();
        ASSERT_NE(box, 0u);
        Window transientFor = 0;
        EXPECT_TRUE(XGetTransientForHint(x.display(), box, &transientFor));
        EXPECT_EQ(transientFor, owner);

        CloseFromTitleBar(box);
        EXPECT_EQ(run.WaitForExit(), 0);
    }
}

TEST_F(ConfigureBox, WithoutADisplayOrAnOwnerNothingShows)
{
    const Window gone = x.GoneWindow();
    const LauncherCase cases[] = {
        {"an owner that is gone", {"/c", std::to_string(gone)}, {{"DISPLAY", x.name()}}},
        {"no display", {"/c"}, {{"DISPLAY", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherRun run(c.switches, c.environment);
        EXPECT_EQ(run.WaitForExit(), 0);
        EXPECT_EQ(FindBox(), 0u);
    }
}

} // namespace
