/*
 * Converts between text and numbers, bools and addresses. The integer readers come in two kinds.
 * Those built on sscanf skip leading white space and stop at the first character that does not
 * fit, while the hand-written octal, hex and decimal loops reject no character and do plain
 * arithmetic on what they find. Most std::string overloads hand c_str() to the pointer form, so a
 * zero byte inside the text ends the reading there.
 */
#include "Core/StringUtils.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace Core {

std::string PointerText(const void* p)
{
    char buffer[32];
    // Eight is a minimum width, not a limit: 0x1A2B prints as 00001A2B, and a 64-bit address may
    // take 16 digits, which the buffer still holds.
    std::snprintf(buffer, sizeof buffer, "%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(p));
    return buffer;
}

float StrToFloat(const char* text)
{
    float value = 0.0f;
    if (!text || std::sscanf(text, "%f", &value) != 1)
        return 0.0f;
    return value;
}

float StrToFloat(const std::string& text)
{
    return StrToFloat(text.c_str());
}

int StrToInt(const char* text)
{
    int value = 0;
    if (!text || std::sscanf(text, "%d", &value) != 1)
        return 0;
    return value;
}

int StrToInt(const std::string& text)
{
    return StrToInt(text.c_str());
}

unsigned char ParseByte(const char* text)
{
    // Larger and negative numbers wrap to the low byte: "300" is 0x12C and gives 44, "-1" gives
    // 255.
    return static_cast<unsigned char>(StrToInt(text) & 0xFF);
}

unsigned char ParseByte(const std::string& text)
{
    return ParseByte(text.c_str());
}

// The readers below accumulate in unsigned arithmetic so that long texts wrap
// like the 32-bit machine arithmetic they mirror instead of overflowing an int.

int OctalToInt(const std::string& text)
{
    if (text.empty())
        return 0;
    const bool negative = text[0] == '-';
    unsigned value = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned digit = c == ' ' ? 0u : static_cast<unsigned>(c - '0');
        // "17" goes 1, then 1 * 8 + 7 = 15, and "-17" gives -15.
        value = value * 8u + digit;
    }
    return static_cast<int>(negative ? 0u - value : value);
}

int HexToInt(const std::string& text)
{
    unsigned value = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        // A character that is no hex digit still shifts the value: "1x" gives 16. A "0x" prefix
        // only adds leading zeros, so "0x1F" reads as 31.
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}

std::string IntToString(int value)
{
    return std::to_string(value);
}

int StringToInt(const std::string& text)
{
    // An empty text and a lone '-' read as 0.
    if (text.empty())
        return 0;
    unsigned value = 0;
    if (text[0] == '-') {
        // The negative value is built downwards: "-12" goes 0, -1, -12. The leading '0' rule below
        // is not reached on this path, so "-07" gives -7.
        for (std::size_t i = 1; i < text.size(); ++i)
            value = value * 10u - static_cast<unsigned>(text[i] - '0');
        return static_cast<int>(value);
    }
    if (text[0] == '0')
        return 0;
    for (const char c : text)
        value = value * 10u + static_cast<unsigned>(c - '0');
    return static_cast<int>(value);
}

std::string AppendChar(const std::string& text, char c)
{
    std::string out = text;
    out += c;
    return out;
}

std::string BoolToText(bool value)
{
    return value ? "true" : "false";
}

bool TextToBool(const char* text)
{
    if (!text)
        return false;
    const std::string s(text);
    return s == "true" || s == "1";
}

bool TextToBool(const std::string& text)
{
    return text == "true" || text == "1";
}

bool StringToBool(const std::string& text)
{
    return text == "true";
}

} // namespace Core
