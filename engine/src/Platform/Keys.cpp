/*
 * Translates a key event by its key code first, which follows the user's layout, and by the key's
 * physical position when that gives 0. Translation keeps no state. Beside it stands one shared
 * table of 256 flags, indexed by virtual-key code, which the setter and the reset write and the
 * query reads. The query joins both sides of a modifier when asked for the generic code, so the
 * table has to be fed sided codes for that to work.
 */
#include "Platform/Keys.h"

#include <SDL.h>

#include <array>
#include <atomic>

namespace Platform {

namespace {

// Keys that SDL names by key code, whatever the layout puts on them.
int fromKeycode(SDL_Keycode key)
{
    // SDL's letter codes are the lowercase characters and the virtual keys the uppercase ones,
    // both without gaps, so the offset carries over: SDLK_c is 2 past SDLK_a and gives 65 + 2 =
    // 67.
    if (key >= SDLK_a && key <= SDLK_z)
        return VK::KeyA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return VK::Key0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK::F1 + (key - SDLK_F1);
    // SDL's codes for F13 and up do not follow on from F12, so they need a range of their own; F13
    // gives 112 + 12 = 124.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK::F1 + 12 + (key - SDLK_F13);
    // SDL puts keypad 0 after keypad 9, so this range starts at 1 and the switch takes the 0.
    // Keypad 7 gives 96 + 1 + 6 = 103.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK::Numpad0 + 1 + (key - SDLK_KP_1);

    switch (key) {
    case SDLK_BACKSPACE: return VK::Back;
    case SDLK_TAB: return VK::Tab;
    case SDLK_CLEAR: return VK::Clear;
    case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return VK::Return;
    case SDLK_PAUSE: return VK::Pause;
    case SDLK_CAPSLOCK: return VK::Capital;
    case SDLK_ESCAPE: return VK::Escape;
    case SDLK_SPACE: return VK::Space;
    case SDLK_PAGEUP: return VK::Prior;
    case SDLK_PAGEDOWN: return VK::Next;
    case SDLK_END: return VK::End;
    case SDLK_HOME: return VK::Home;
    case SDLK_LEFT: return VK::Left;
    case SDLK_UP: return VK::Up;
    case SDLK_RIGHT: return VK::Right;
    case SDLK_DOWN: return VK::Down;
    case SDLK_PRINTSCREEN: return VK::Snapshot;
    case SDLK_INSERT: return VK::Insert;
    case SDLK_DELETE: return VK::Delete;
    case SDLK_LGUI: return VK::LWin;
    case SDLK_RGUI: return VK::RWin;
    case SDLK_APPLICATION: return VK::Apps;
    case SDLK_KP_0: return VK::Numpad0;
    case SDLK_KP_MULTIPLY: return VK::Multiply;
    case SDLK_KP_PLUS: return VK::Add;
    case SDLK_KP_MINUS: return VK::Subtract;
    case SDLK_KP_PERIOD: case SDLK_KP_DECIMAL: return VK::Decimal;
    case SDLK_KP_DIVIDE: return VK::Divide;
    case SDLK_NUMLOCKCLEAR: return VK::NumLock;
    case SDLK_SCROLLLOCK: return VK::Scroll;
    case SDLK_LSHIFT: return VK::LShift;
    case SDLK_RSHIFT: return VK::RShift;
    case SDLK_LCTRL: return VK::LControl;
    case SDLK_RCTRL: return VK::RControl;
    case SDLK_LALT: return VK::LMenu;
    case SDLK_RALT: case SDLK_MODE: return VK::RMenu;
    case SDLK_SEMICOLON: return VK::Oem1;
    case SDLK_EQUALS: case SDLK_PLUS: return VK::OemPlus;
    case SDLK_COMMA: return VK::OemComma;
    case SDLK_MINUS: return VK::OemMinus;
    case SDLK_PERIOD: return VK::OemPeriod;
    case SDLK_SLASH: return VK::Oem2;
    case SDLK_BACKQUOTE: return VK::Oem3;
    case SDLK_LEFTBRACKET: return VK::Oem4;
    case SDLK_BACKSLASH: return VK::Oem5;
    case SDLK_RIGHTBRACKET: return VK::Oem6;
    case SDLK_QUOTE: return VK::Oem7;
    default: return 0;
    }
}

// Keys by their position on a US keyboard, for key codes the table above
// does not know (non-Latin letters, the top row of layouts that put symbols
// on the digits, national keys).
int fromScancode(int code)
{
    const auto sc = static_cast<SDL_Scancode>(code);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return VK::KeyA + (sc - SDL_SCANCODE_A);
    // The scan codes too run from 1 to 9 and then 0. On a French layout the first digit key has
    // the key code of '&', which the table above does not know, and comes out here as 48 + 1 = 49.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return VK::Key0 + 1 + (sc - SDL_SCANCODE_1);
    switch (sc) {
    case SDL_SCANCODE_0: return VK::Key0;
    case SDL_SCANCODE_MINUS: return VK::OemMinus;
    case SDL_SCANCODE_EQUALS: return VK::OemPlus;
    case SDL_SCANCODE_LEFTBRACKET: return VK::Oem4;
    case SDL_SCANCODE_RIGHTBRACKET: return VK::Oem6;
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return VK::Oem5;
    case SDL_SCANCODE_SEMICOLON: return VK::Oem1;
    case SDL_SCANCODE_APOSTROPHE: return VK::Oem7;
    case SDL_SCANCODE_GRAVE: return VK::Oem3;
    case SDL_SCANCODE_COMMA: return VK::OemComma;
    case SDL_SCANCODE_PERIOD: return VK::OemPeriod;
    case SDL_SCANCODE_SLASH: return VK::Oem2;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK::Oem102;
    default: return 0;
    }
}

// Atomic so that threads may set and query keys without a lock. Relaxed order is enough because
// each flag stands alone and announces no other data.
std::array<std::atomic<bool>, 256> keyStates{};

bool stateOf(int vk)
{
    return vk >= 0 && vk < 256 && keyStates[static_cast<std::size_t>(vk)].load(std::memory_order_relaxed);
}

} // namespace

int SidedVirtualKeyFromSdl(std::int32_t sdlKeycode, int sdlScancode)
{
    const int vk = fromKeycode(sdlKeycode);
    return vk != 0 ? vk : fromScancode(sdlScancode);
}

int VirtualKeyFromSdl(std::int32_t sdlKeycode, int sdlScancode)
{
    return GenericVirtualKey(SidedVirtualKeyFromSdl(sdlKeycode, sdlScancode));
}

int GenericVirtualKey(int vk)
{
    switch (vk) {
    case VK::LShift: case VK::RShift: return VK::Shift;
    case VK::LControl: case VK::RControl: return VK::Control;
    case VK::LMenu: case VK::RMenu: return VK::Menu;
    default: return vk;
    }
}

bool IsVirtualKeyDown(int vk)
{
    switch (vk) {
    // With both Shift keys held, releasing the left one clears 160 but leaves 161 set, so Shift
    // still reads as down. A single generic flag would lose that.
    case VK::Shift: return stateOf(VK::Shift) || stateOf(VK::LShift) || stateOf(VK::RShift);
    case VK::Control: return stateOf(VK::Control) || stateOf(VK::LControl) || stateOf(VK::RControl);
    case VK::Menu: return stateOf(VK::Menu) || stateOf(VK::LMenu) || stateOf(VK::RMenu);
    default: return stateOf(vk);
    }
}

void SetVirtualKeyState(int vk, bool down)
{
    // Codes outside the table are dropped. The 0 of an unknown key passes and lands in slot 0,
    // which no VK constant uses.
    if (vk >= 0 && vk < 256)
        keyStates[static_cast<std::size_t>(vk)].store(down, std::memory_order_relaxed);
}

void ResetVirtualKeyStates()
{
    for (auto& state : keyStates)
        state.store(false, std::memory_order_relaxed);
}

} // namespace Platform
