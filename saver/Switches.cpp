#include "Switches.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSwitchMark(char c)
{
    return c == '/' || c == '-';
}

// The letter of a switch in either case.
bool IsLetter(char c, char lower)
{
    return c == lower || c == lower - 'a' + 'A';
}

bool IsHandleSeparator(char c)
{
    return c == ' ' || c == ':';
}

// "/x", a blank or ":", then a window handle: the form shared by the
// configure, preview and password switches. `letters` lists the lower-case
// letters the switch may use.
bool IsSwitchWithHandle(const std::string& commandLine, const char* letters, std::uint32_t& handle)
{
    if (commandLine.size() < 4 || !IsSwitchMark(commandLine[0]) || !IsHandleSeparator(commandLine[2]))
        return false;
    bool letterMatches = false;
    for (const char* letter = letters; *letter; ++letter)
        letterMatches = letterMatches || IsLetter(commandLine[1], *letter);
    return letterMatches && ParseWindowHandle(commandLine.substr(3), handle);
}

} // namespace

bool ParseWindowHandle(const std::string& text, std::uint32_t& handle)
{
    if (text.empty() || !IsDigit(text[0]))
        return false;
    std::uint32_t value = static_cast<std::uint32_t>(text[0] - '0');
    for (std::size_t i = 1; i < text.size(); ++i) {
        // A longer number may not start with 0, and nine digits are the most.
        if (!IsDigit(text[i]) || value >= 100000000 || value == 0)
            return false;
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    handle = value;
    return true;
}

bool IsConfigureSwitch(const std::string& commandLine, std::uint32_t& handle)
{
    switch (commandLine.size()) {
    case 0:
        handle = 0;
        return true;
    case 1:
    case 3:
        return false;
    case 2:
        if (!IsSwitchMark(commandLine[0]) || !IsLetter(commandLine[1], 'c'))
            return false;
        handle = 0;
        return true;
    default:
        return IsSwitchWithHandle(commandLine, "c", handle);
    }
}

bool IsRunSwitch(const std::string& commandLine)
{
    return commandLine.size() == 2 && IsSwitchMark(commandLine[0]) && IsLetter(commandLine[1], 's');
}

bool IsPreviewSwitch(const std::string& commandLine, std::uint32_t& handle)
{
    return IsSwitchWithHandle(commandLine, "pl", handle);
}

bool IsPasswordSwitch(const std::string& commandLine, std::uint32_t& handle)
{
    return IsSwitchWithHandle(commandLine, "a", handle);
}

SaverRequest ReadSwitches(const std::string& commandLine)
{
    SaverRequest request;
    if (IsConfigureSwitch(commandLine, request.handle))
        request.action = SaverAction::Configure;
    else if (IsRunSwitch(commandLine))
        request.action = SaverAction::Run;
    else if (IsPreviewSwitch(commandLine, request.handle))
        request.action = SaverAction::Preview;
    else
        IsPasswordSwitch(commandLine, request.handle); // parsed, and nothing is asked
    return request;
}
