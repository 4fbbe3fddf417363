/*
 * Turns text, XML attributes and packed 32-bit values into four-byte colours, and multiplies or
 * blends them. The parsing constructors write only the channels their input supplies, so the rest
 * keep the 255 set by the member initialisers. Blending and unpacking hand ints to the constructor
 * that keeps low bytes.
 */
#include "math/Color.h"

#include <rapidxml.hpp>

#include "Core/StringUtils.h"

namespace {

unsigned char hexPair(const std::string& text, std::size_t first)
{
    return static_cast<unsigned char>(Core::HexToInt(text.substr(first, 2)));
}

} // namespace

Color::Color(const std::string& text)
{
    if (!text.empty() && text[0] == '#') {
        const std::size_t n = text.size();
        // A pair counts only when both its digits are present: "#80FF" has five characters, so red
        // becomes 128, green 255, and blue and alpha keep their defaults.
        if (n >= 3)
            red = hexPair(text, 1);
        if (n >= 5)
            green = hexPair(text, 3);
        if (n >= 7)
            blue = hexPair(text, 5);
        if (n >= 9)
            alpha = hexPair(text, 7);
        return;
    }
    unsigned char* channels[4] = {&red, &green, &blue, &alpha};
    std::size_t start = 0;
    // Text ending in ';' leaves start equal to the size, where substr is still valid and yields an
    // empty piece.
    for (int part = 0; part < 4 && start <= text.size() && !text.empty(); ++part) {
        const std::size_t end = text.find(';', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        *channels[part] = static_cast<unsigned char>(Core::StrToInt(piece));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

Color::Color(const char* text)
    : Color(std::string(text ? text : ""))
{
}

Color::Color(const rapidxml::xml_node<char>* node)
{
    if (!node)
        return;
    unsigned char* channels[4] = {&red, &green, &blue, &alpha};
    const char* names[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        if (const auto* attribute = node->first_attribute(names[i]))
            *channels[i] = Core::ParseByte(attribute->value());
    }
}

Color Color::FromARGB(std::uint32_t argb)
{
    return Color(static_cast<int>((argb >> 16) & 0xFFu), static_cast<int>((argb >> 8) & 0xFFu),
                 static_cast<int>(argb & 0xFFu), static_cast<int>((argb >> 24) & 0xFFu));
}

std::uint32_t Color::ToARGB() const
{
    // Widening comes first because a byte promotes to signed int, and an alpha of 128 or more
    // shifted by 24 would reach the sign bit.
    return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
           (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

Color& Color::operator*=(const Color& other)
{
    red = static_cast<unsigned char>(red * other.red / 255);
    green = static_cast<unsigned char>(green * other.green / 255);
    blue = static_cast<unsigned char>(blue * other.blue / 255);
    alpha = static_cast<unsigned char>(alpha * other.alpha / 255);
    return *this;
}

Color LerpColor(const Color& from, const Color& to, float t)
{
    if (!(t > 0.0f)) // also NaN, which no cast to int may see
        return from;
    if (t >= 1.0f)
        return to;
    // Only the difference is truncated, so direction matters: halfway from 10 to 13 gives 11, but
    // from 13 to 10 gives 12.
    auto channel = [t](int a, int b) { return a + static_cast<int>(static_cast<float>(b - a) * t); };
    return Color(channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue),
                 channel(from.alpha, to.alpha));
}
