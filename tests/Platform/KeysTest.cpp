/*
 * Checks the translation of SDL keys into Windows virtual key codes and the table of which keys
 * are held. Each row of kKeys runs as a test of its own through VirtualKeyTable. The remaining
 * tests cover what a plain table cannot show: left and right modifiers, layouts whose key codes
 * are not Latin, and codes outside the table. Key states are shared by the whole process, so the
 * test that depends on them resets them first.
 */
#include "Platform/Keys.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// One key as SDL reports it, by layout (key) and by position (scan), with the Windows code
// expected for the pair.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique and contain only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scan;
    int vk;
};

// The codes key bindings and the engine's key constants depend on.
const KeyCase kKeys[] = {
    {"A", SDLK_a, SDL_SCANCODE_A, 65},
    {"M", SDLK_m, SDL_SCANCODE_M, 77},
    {"Z", SDLK_z, SDL_SCANCODE_Z, 90},
    {"0", SDLK_0, SDL_SCANCODE_0, 48},
    {"5", SDLK_5, SDL_SCANCODE_5, 53},
    {"9", SDLK_9, SDL_SCANCODE_9, 57},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
    {"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
    {"LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
    {"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
    {"LeftCtrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
    {"RightCtrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
    {"LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT, 18},
    {"RightAlt", SDLK_RALT, SDL_SCANCODE_RALT, 18},
    {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
    {"CapsLock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
    {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
    {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
    {"End", SDLK_END, SDL_SCANCODE_END, 35},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 36},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 38},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
    {"PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
    {"LeftGui", SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
    {"Numpad0", SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
    {"Numpad1", SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
    {"Numpad9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
    {"NumpadMultiply", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
    {"NumpadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    {"NumpadMinus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
    {"NumpadPeriod", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
    {"NumpadDivide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
    {"F4", SDLK_F4, SDL_SCANCODE_F4, 115},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, 121},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, 124},
    {"NumLock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {"ScrollLock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
    {"Semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
    {"Equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
    {"Comma", SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
    {"Minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
    {"Period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
    {"Slash", SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
    {"Backquote", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
    {"LeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
    {"Backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
    {"RightBracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
    {"Quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
};

// Has no state of its own; it only binds the KeyCase parameter to the suite.
class VirtualKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTable, TranslatesToWindowsCode)
{
    const KeyCase& c = GetParam();
    // Different keys may share a code: both Enter keys give 13, and left and right Shift both give
    // 16.
    EXPECT_EQ(Platform::VirtualKeyFromSdl(c.key, c.scan), c.vk);
}

// The lambda names each test after its row, as in
// Keys/VirtualKeyTable.TranslatesToWindowsCode/Tab, so a failure shows the key rather than an
// index.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTable, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(VirtualKeys, ModifiersKeepTheirSideWhenAsked)
{
    // The sided codes come in pairs, left first: 160 and 161 for Shift, where the plain
    // translation gives 16 for both.
    EXPECT_EQ(Platform::SidedVirtualKeyFromSdl(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), 160);
    EXPECT_EQ(Platform::SidedVirtualKeyFromSdl(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT), 161);
    EXPECT_EQ(Platform::SidedVirtualKeyFromSdl(SDLK_LCTRL, SDL_SCANCODE_LCTRL), 162);
    EXPECT_EQ(Platform::SidedVirtualKeyFromSdl(SDLK_RCTRL, SDL_SCANCODE_RCTRL), 163);
    EXPECT_EQ(Platform::SidedVirtualKeyFromSdl(SDLK_LALT, SDL_SCANCODE_LALT), 164);
    EXPECT_EQ(Platform::SidedVirtualKeyFromSdl(SDLK_RALT, SDL_SCANCODE_RALT), 165);
}

// Layouts whose keys carry no Latin key code still give the key at that
// position, as Windows does; a symbol key code must not be read as the
// virtual key with the same number ('&' is 38, the code of Up).
TEST(VirtualKeys, UnknownKeyCodesFallBackToThePosition)
{
    // SDL uses the Unicode code point as the key code of a printable character. On a Russian
    // layout this letter is on the key that gives A on a US keyboard.
    const SDL_Keycode cyrillicEf = 0x0444;
    EXPECT_EQ(Platform::VirtualKeyFromSdl(cyrillicEf, SDL_SCANCODE_A), 65);
    // On a French layout the 1 key gives '&' without Shift. The answer has to be 49, the code of
    // the digit 1, and not 38.
    EXPECT_EQ(Platform::VirtualKeyFromSdl(SDLK_AMPERSAND, SDL_SCANCODE_1), 49);
    EXPECT_EQ(Platform::VirtualKeyFromSdl(0x00E9 /* e acute */, SDL_SCANCODE_2), 50);
    // Without a key code only the position can lead to 226.
    EXPECT_EQ(Platform::VirtualKeyFromSdl(SDLK_UNKNOWN, SDL_SCANCODE_NONUSBACKSLASH), 226);
    // With neither a key code nor a position the result is 0, meaning no key.
    EXPECT_EQ(Platform::VirtualKeyFromSdl(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);
}

TEST(VirtualKeys, GenericModifierIsDownWhileEitherSideIs)
{
    using namespace Platform;
    // Clears whatever an earlier test in the same process left held.
    ResetVirtualKeyStates();
    SetVirtualKeyState(VK::RShift, true);
    // Only the right side was set, so the generic code has to be derived from the sided ones.
    EXPECT_TRUE(IsVirtualKeyDown(VK::Shift));
    EXPECT_TRUE(IsVirtualKeyDown(VK::RShift));
    EXPECT_FALSE(IsVirtualKeyDown(VK::LShift));
    SetVirtualKeyState(VK::LShift, true);
    // Left Shift is still held here, so releasing the right one must not release the generic
    // Shift. A single flag overwritten by the last event would get this wrong.
    SetVirtualKeyState(VK::RShift, false);
    EXPECT_TRUE(IsVirtualKeyDown(VK::Shift));
    SetVirtualKeyState(VK::LShift, false);
    EXPECT_FALSE(IsVirtualKeyDown(VK::Shift));

    SetVirtualKeyState(VK::LControl, true);
    EXPECT_TRUE(IsVirtualKeyDown(VK::Control));
    // Menu is the Windows name for Alt. Holding Ctrl must not spill over into another modifier.
    EXPECT_FALSE(IsVirtualKeyDown(VK::Menu));
    // Left Ctrl was not released, so it is the reset alone that brings it up.
    ResetVirtualKeyStates();
    EXPECT_FALSE(IsVirtualKeyDown(VK::Control));
}

TEST(VirtualKeys, OutOfRangeCodesAreNeverDown)
{
    using namespace Platform;
    // Codes run from 0 to 255, so -1 and 256 are the nearest values outside on either side.
    // Setting them must have no effect, and asking for them must give false.
    SetVirtualKeyState(-1, true);
    SetVirtualKeyState(256, true);
    EXPECT_FALSE(IsVirtualKeyDown(-1));
    EXPECT_FALSE(IsVirtualKeyDown(256));
    EXPECT_FALSE(IsVirtualKeyDown(100000));
}

} // namespace
