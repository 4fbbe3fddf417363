#include "ConfigureBox.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdint>

namespace {

const char* const kCaption = "Orchavel Screensaver";
const char* const kMessage = "Please open the game Orchavel to configure this screensaver.";
const int kOkButton = 1;

bool windowMissing = false;

int RecordMissingWindow(Display*, XErrorEvent*)
{
    windowMissing = true;
    return 0;
}

// Whether `window` exists on the display; asked on a connection of our own,
// since the desktop's box would end the program on an unknown window.
bool WindowExists(std::uint32_t window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    windowMissing = false;
    const auto previous = XSetErrorHandler(RecordMissingWindow);
    XWindowAttributes attributes;
    const bool found = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found && !windowMissing;
}

} // namespace

void ShowConfigureBox(std::uint32_t owner)
{
    if (owner != 0 && !WindowExists(owner))
        return;

    // The box belongs on the X display whatever video output the rest of the
    // environment asks for.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return;
    SDL_Window* ownerWindow = nullptr;
    if (owner != 0) {
        ownerWindow = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner)));
        if (!ownerWindow) {
            SDL_Quit();
            return;
        }
    }

    // One button, the default for Enter; with no button for Escape, Escape
    // leaves the box open.
    const SDL_MessageBoxButtonData ok = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOkButton, "OK"};
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, ownerWindow, kCaption, kMessage, 1, &ok, nullptr};
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);

    // A window made from another program's is only let go of, not destroyed.
    if (ownerWindow)
        SDL_DestroyWindow(ownerWindow);
    SDL_Quit();
}
