#pragma once
// A colour of four bytes in the order red, green, blue, alpha; opaque white
// by default. The render device takes it packed as 32-bit ARGB.
#include <cstdint>
#include <string>

#include "math/XmlForward.h"

class Color
{
public:
    unsigned char red = 255;
    unsigned char green = 255;
    unsigned char blue = 255;
    unsigned char alpha = 255;

    Color() = default;
    // Each channel keeps the low byte of its value.
    Color(int red_, int green_, int blue_, int alpha_ = 255)
        : red(static_cast<unsigned char>(red_)), green(static_cast<unsigned char>(green_)),
          blue(static_cast<unsigned char>(blue_)), alpha(static_cast<unsigned char>(alpha_)) {}
    // White with the given alpha.
    explicit Color(int alpha_) : alpha(static_cast<unsigned char>(alpha_)) {}
    // "#RRGGBBAA" in hex pairs, or "r;g;b;a" in decimal; a missing part is 255.
    Color(const std::string& text);
    Color(const char* text);
    // Attributes "r", "g", "b", "a"; a missing one (or node) gives 255.
    explicit Color(const rapidxml::xml_node<char>* node);

    // Alpha in bits 24..31, red 16..23, green 8..15, blue 0..7.
    static Color FromARGB(std::uint32_t argb);
    std::uint32_t ToARGB() const;

    bool operator==(const Color& c) const
    {
        return red == c.red && green == c.green && blue == c.blue && alpha == c.alpha;
    }
    bool operator!=(const Color& c) const { return !(*this == c); }
    // Channel by channel: c * other / 255, integer division (white is neutral).
    Color& operator*=(const Color& other);
};

// Clamped interpolation of two colours, each channel on its own: t at or
// below 0 gives `from`, t at or above 1 gives `to`, otherwise every byte is
// from + (to - from) x t with the fraction dropped toward zero. The garden's
// fade and the screen transitions colour their widgets with it.
Color LerpColor(const Color& from, const Color& to, float t);
