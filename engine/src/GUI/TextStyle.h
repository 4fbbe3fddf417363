#pragma once
// The look of a piece of rich text: font, scales, colour, wrap width, shift
// and alignment. A plain record copied by value; the font points into the
// program-wide font registry, which never frees its entries.
#include "Core/XmlUtils.h"
#include "math/Color.h"

#include <cstdint>
#include <string>

class TiXmlElement;

namespace Render {
class Font;
}

struct TextStyle
{
    enum Align : std::uint8_t { kLeft = 0, kRight = 1, kCenter = 2, kWidth = 5 };
    enum VAlign : std::uint8_t { kVCenter = 2, kTop = 3, kBottom = 4 };

    Render::Font* font = nullptr; // none: the font "default"
    float yScale = 1.0f;
    float xScale = 1.0f;
    Color color;
    std::int16_t width = 0; // wrap and justification width; 0 does not wrap
    std::int8_t shift = 0;  // added to every word's y and height
    std::uint8_t align = kCenter;
    std::uint8_t valign = kTop;

    void SetFont(const std::string& name);
    // The font, or the default font when none is set (null when neither exists).
    Render::Font* GetFont() const;
    std::string GetFontName() const;
    void AssignFont(const TextStyle& other) { font = other.font; }
    // The font becomes the current font with its picture bound.
    void MakeCurrent() const;

    // Applies "key=value" tokens separated by spaces on top of style.
    static void parseMarkup(const std::string& markup, TextStyle& style);
    // Applies the attributes of a text element present on it.
    static void FromTiXml(const TiXmlElement* element, TextStyle& style);
    static void FromXml(const Core::XmlNode* element, TextStyle& style);
};

// trunc(height x scale) of the style's font; 0 when there is no font at all.
int GetFontHeightForStyle(const TextStyle& style);
int GetStringWidthForStyle(const std::string& text, const TextStyle& style);

namespace GUI {
using ::TextStyle;
}
