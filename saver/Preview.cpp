#include "Preview.h"

#include "PreviewPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The preview's window class: the class hint of its window.
char kWindowClassName[] = "ZephelSaverWindowClass";

// What the window procedure works with, set up once by RunPreview.
struct PreviewState
{
    Display* display = nullptr;
    Window parent = 0;
    Window window = 0;
    // The picture as read, and as last fitted to the pane.
    PreviewPicture source;
    Visual* visual = nullptr;
    int depth = 0;
    Pixmap picture = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    GC gc = nullptr;
    // Set by a paint that fails; ends the message loop at the next message.
    bool stop = false;
    // Set when the window is destroyed; the loop then asks for no more.
    bool quit = false;
};

PreviewState state;

// X reports a failed request to this handler rather than ending the program:
// every failure of the launcher is silent.
bool requestFailed = false;

int RecordFailure(Display*, XErrorEvent*)
{
    requestFailed = true;
    return 0;
}

// A lost connection to the display ends the launcher quietly, with 0.
int EndQuietly(Display*)
{
    std::_Exit(0);
}

// Sends what is queued and tells whether any request since the last check
// failed.
bool RequestsFailed(Display* display)
{
    XSync(display, False);
    const bool failed = requestFailed;
    requestFailed = false;
    return failed;
}

unsigned long PixelFor(const Visual* visual, const std::uint8_t* rgb)
{
    auto channel = [](std::uint8_t value, unsigned long mask) {
        unsigned long scaled = static_cast<unsigned long>(value) * mask / 255;
        return scaled & mask;
    };
    return channel(rgb[0], visual->red_mask) | channel(rgb[1], visual->green_mask) |
           channel(rgb[2], visual->blue_mask);
}

// Sides beyond this are not painted: X clips the copy to what was built.
const int kLargestPane = 1 << 14;

// Reads the preview picture; it is drawn in the parent's pixel format, which
// must give each pixel its colour directly.
bool LoadPictureFor(const XWindowAttributes& parentAttributes)
{
    if (!LoadPreviewPicture(state.source))
        return false;
    const Visual* visual = parentAttributes.visual;
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
        return false;
    state.visual = parentAttributes.visual;
    state.depth = parentAttributes.depth;
    XGCValues values;
    values.graphics_exposures = False;
    state.gc = XCreateGC(state.display, state.window, GCGraphicsExposures, &values);
    return !RequestsFailed(state.display);
}

// Puts the picture, fitted to a pane of this size, into a server-side pixmap
// that the paint copies from; the pixmap of an earlier size goes.
bool BuildPaneFor(int width, int height)
{
    width = std::min(width, kLargestPane);
    height = std::min(height, kLargestPane);
    if (state.picture && state.pictureWidth == width && state.pictureHeight == height)
        return true;
    if (state.picture) {
        XFreePixmap(state.display, state.picture);
        state.picture = 0;
    }
    const PreviewPicture pane = FitToPane(state.source, width, height);
    if (pane.rgb.empty())
        return false;
    XImage* image = XCreateImage(state.display, state.visual, static_cast<unsigned>(state.depth), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image)
        return false;
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    if (!image->data) {
        XDestroyImage(image);
        return false;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            XPutPixel(image, x, y, PixelFor(state.visual, pane.PixelAt(x, y)));
    state.picture = XCreatePixmap(state.display, state.window, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), static_cast<unsigned>(state.depth));
    XPutImage(state.display, state.picture, state.gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XDestroyImage(image);
    state.pictureWidth = width;
    state.pictureHeight = height;
    return !RequestsFailed(state.display);
}

// Fills the pane with the picture fitted to the parent's size: the pane
// covers the parent, and the picture is drawn again for a new size.
void Paint()
{
    XWindowAttributes parentAttributes;
    if (!XGetWindowAttributes(state.display, state.parent, &parentAttributes) || parentAttributes.width <= 0 ||
        parentAttributes.height <= 0 || !BuildPaneFor(parentAttributes.width, parentAttributes.height)) {
        state.stop = true;
        return;
    }
    XCopyArea(state.display, state.picture, state.window, state.gc, 0, 0,
              static_cast<unsigned>(parentAttributes.width), static_cast<unsigned>(parentAttributes.height), 0, 0);
    XFlush(state.display);
}

// The window procedure: a destroyed window ends the loop, an exposed one is
// painted, a parent of a new size is followed, anything else needs nothing.
void PreviewWindowProc(const XEvent& event)
{
    switch (event.type) {
    case DestroyNotify:
        if (event.xdestroywindow.window == state.window)
            state.quit = true;
        break;
    case ConfigureNotify:
        if (event.xconfigure.window == state.parent && event.xconfigure.width > 0 && event.xconfigure.height > 0)
            XResizeWindow(state.display, state.window, static_cast<unsigned>(event.xconfigure.width),
                          static_cast<unsigned>(event.xconfigure.height));
        break;
    case Expose:
        // Paint once the last of a run of exposures has come: each paint
        // covers the whole pane.
        if (event.xexpose.window == state.window && event.xexpose.count == 0)
            Paint();
        break;
    default:
        break;
    }
}

bool GetMessage(XEvent& event)
{
    if (state.quit)
        return false;
    XNextEvent(state.display, &event);
    return true;
}

void CloseDisplay()
{
    if (state.gc)
        XFreeGC(state.display, state.gc);
    if (state.picture)
        XFreePixmap(state.display, state.picture);
    if (state.window && !state.quit)
        XDestroyWindow(state.display, state.window);
    XCloseDisplay(state.display);
    state = PreviewState();
}

} // namespace

void RunPreview(std::uint32_t parent)
{
    state.display = XOpenDisplay(nullptr);
    if (!state.display)
        return;
    XSetErrorHandler(RecordFailure);
    XSetIOErrorHandler(EndQuietly);
    state.parent = parent;

    XWindowAttributes parentAttributes;
    if (!XGetWindowAttributes(state.display, state.parent, &parentAttributes) || RequestsFailed(state.display)) {
        CloseDisplay();
        return;
    }

    // The pane covers the whole parent; the window background is the
    // desktop's window colour, the cursor the standard arrow, and a change of
    // size repaints the whole pane.
    XSetWindowAttributes attributes;
    attributes.background_pixel = WhitePixelOfScreen(parentAttributes.screen);
    attributes.bit_gravity = ForgetGravity;
    attributes.cursor = XCreateFontCursor(state.display, XC_left_ptr);
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    state.window = XCreateWindow(state.display, state.parent, 0, 0, static_cast<unsigned>(parentAttributes.width),
                                 static_cast<unsigned>(parentAttributes.height), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel | CWBitGravity | CWCursor | CWEventMask, &attributes);
    XClassHint classHint;
    classHint.res_name = kWindowClassName;
    classHint.res_class = kWindowClassName;
    XSetClassHint(state.display, state.window, &classHint);
    XMapWindow(state.display, state.window);
    // The parent's changes of size reach the pane, which follows them.
    XSelectInput(state.display, state.parent, StructureNotifyMask);
    if (RequestsFailed(state.display)) {
        state.window = 0;
        CloseDisplay();
        return;
    }

    if (!LoadPictureFor(parentAttributes)) {
        CloseDisplay();
        return;
    }

    XEvent event;
    while (GetMessage(event) && !state.stop)
        PreviewWindowProc(event);
    CloseDisplay();
}
