#pragma once
// Keyboard translation: SDL key and scan codes to Windows virtual-key codes,
// so key bindings and every key constant of the game keep their values, and
// the "is this virtual key down" query the input code asks.
#include <cstdint>

namespace Platform {

// Windows virtual-key codes used by the engine and the game.
namespace VK {
constexpr int LButton = 1, RButton = 2, MButton = 4;
constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13;
constexpr int Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20;
constexpr int Escape = 27, Space = 32;
constexpr int Prior = 33, Next = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Snapshot = 44, Insert = 45, Delete = 46;
constexpr int Key0 = 48, KeyA = 65; // '0'..'9' are 48..57, 'A'..'Z' are 65..90
constexpr int LWin = 91, RWin = 92, Apps = 93;
constexpr int Numpad0 = 96; // Numpad0..Numpad9 are 96..105
constexpr int Multiply = 106, Add = 107, Separator = 108, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112; // F1..F24 are 112..135
constexpr int NumLock = 144, Scroll = 145;
constexpr int LShift = 160, RShift = 161, LControl = 162, RControl = 163, LMenu = 164, RMenu = 165;
constexpr int Oem1 = 186;      // ;:
constexpr int OemPlus = 187;   // =+
constexpr int OemComma = 188;  // ,<
constexpr int OemMinus = 189;  // -_
constexpr int OemPeriod = 190; // .>
constexpr int Oem2 = 191;      // /?
constexpr int Oem3 = 192;      // `~
constexpr int Oem4 = 219;      // [{
constexpr int Oem5 = 220;      // \|
constexpr int Oem6 = 221;      // ]}
constexpr int Oem7 = 222;      // '"
constexpr int Oem102 = 226;    // the extra key left of Z on ISO keyboards
} // namespace VK

// Virtual-key code for an SDL key code (SDL_Keycode) and scan code
// (SDL_Scancode). The key code decides where it names a known key, so letters
// follow the user's layout as they do on Windows; keys the layout leaves
// without a Latin key code (a Cyrillic letter, say) fall back to the scan
// code's position. 0 when neither is known.
// Modifiers give the generic code (Shift, Control, Menu), as WM_KEYDOWN does.
int VirtualKeyFromSdl(std::int32_t sdlKeycode, int sdlScancode);
// The same, but modifiers keep their side (LShift, RControl, LMenu, ...).
int SidedVirtualKeyFromSdl(std::int32_t sdlKeycode, int sdlScancode);

// The generic code for a sided one (LShift -> Shift, RMenu -> Menu, ...);
// other codes are returned unchanged.
int GenericVirtualKey(int vk);

// Key state as of the events taken so far by Window's pump, as Windows'
// GetKeyState reports it: codes 0..255; Shift, Control and Menu are down when
// either side is; mouse buttons use LButton, RButton, MButton.
bool IsVirtualKeyDown(int vk);
// Called by the pump (and tests) with the sided code of a key or button.
void SetVirtualKeyState(int vk, bool down);
// All keys up: used when the window loses the keyboard.
void ResetVirtualKeyStates();

} // namespace Platform
