#pragma once
// The screensaver switches the launcher is started with, and the window
// handle some of them carry: which one a command line asks for, and nothing
// else (no side effects, so every switch can be tried without acting on it).
#include <cstdint>
#include <string>

// A decimal window handle of at most nine digits, with no sign, blank or
// leading zero ("0" alone is allowed). Writes `handle` only on success.
bool ParseWindowHandle(const std::string& text, std::uint32_t& handle);

// Nothing, "/c", or "/c" with a blank or ":" and a handle; the bare forms set
// `handle` to 0 (no owner window).
bool IsConfigureSwitch(const std::string& commandLine, std::uint32_t& handle);
// "/s", exactly.
bool IsRunSwitch(const std::string& commandLine);
// "/p" or "/l", a blank or ":", and the handle of the window to preview in.
bool IsPreviewSwitch(const std::string& commandLine, std::uint32_t& handle);
// "/a", a blank or ":", and a handle; the launcher asks for no password.
bool IsPasswordSwitch(const std::string& commandLine, std::uint32_t& handle);

enum class SaverAction { Nothing, Configure, Run, Preview };

struct SaverRequest
{
    SaverAction action = SaverAction::Nothing;
    // The handle variable after the tests: 0 unless a switch parsed one.
    std::uint32_t handle = 0;
};

// The tests in their fixed order on the whole command line: the first that
// answers decides.
SaverRequest ReadSwitches(const std::string& commandLine);
