/*
 * Turns text from layer files into TextStyle fields and answers questions about the resulting
 * font. Markup strings go through parseMarkup, while attributes of either XML library go through
 * one shared reader, which sees them only as a lookup callback. Both paths write over an existing
 * style, so whatever the source leaves out keeps its earlier value. The two differ in precedence
 * and in how they treat unknown alignment words. Font lookups end in GetFont, which supplies the
 * default font, so the measuring functions and MakeCurrent agree on the font used.
 */
#include "GUI/TextStyle.h"

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Render/Font.h"
#include "math/MathUtils.h"

#include <tinyxml.h>

#include <functional>

namespace {

// An unknown word counts as centre here, so "align=foo" overrides a left alignment set earlier.
std::uint8_t alignFromMarkup(const std::string& value)
{
    if (value == "left")
        return TextStyle::kLeft;
    if (value == "right")
        return TextStyle::kRight;
    if (value == "width")
        return TextStyle::kWidth;
    return TextStyle::kCenter;
}

// Unknown words give the vertical centre, not the struct's own default: "valign=foo" on a fresh
// style turns kTop into kVCenter.
std::uint8_t valignFromMarkup(const std::string& value)
{
    if (value == "top")
        return TextStyle::kTop;
    if (value == "bottom")
        return TextStyle::kBottom;
    return TextStyle::kVCenter;
}

// The attribute forms differ from markup: an unknown word keeps the alignment.
void alignFromAttribute(const std::string& value, std::uint8_t& align)
{
    if (value == "left")
        align = TextStyle::kLeft;
    else if (value == "right")
        align = TextStyle::kRight;
    else if (value == "center")
        align = TextStyle::kCenter;
    else if (value == "width")
        align = TextStyle::kWidth;
}

void valignFromAttribute(const std::string& value, std::uint8_t& valign)
{
    if (value == "top")
        valign = TextStyle::kTop;
    else if (value == "bottom")
        valign = TextStyle::kBottom;
    else if (value == "center")
        valign = TextStyle::kVCenter;
}

// Both XML libraries read the same attributes in the same order.
void readAttributes(const std::function<bool(const char*, std::string&)>& attr, TextStyle& style)
{
    std::string value;
    if (attr("font", value))
        style.SetFont(value);
    // The general scale must be read before the two single ones, so that they can refine it. With
    // scale="2" and xScale="3" the result is xScale 3 and yScale 2, in whatever order the element
    // lists them.
    if (attr("scale", value))
        style.xScale = style.yScale = Core::StrToFloat(value);
    if (attr("xScale", value))
        style.xScale = Core::StrToFloat(value);
    if (attr("yScale", value))
        style.yScale = Core::StrToFloat(value);
    // The field is one signed byte, so only shifts from -128 to 127 survive the cast unchanged.
    if (attr("shift", value))
        style.shift = static_cast<std::int8_t>(Core::StrToInt(value));
    if (attr("color", value))
        style.color = Color(value);
    if (attr("width", value))
        style.width = static_cast<std::int16_t>(Core::StrToInt(value));
    if (attr("align", value))
        alignFromAttribute(value, style.align);
    if (attr("valign", value))
        valignFromAttribute(value, style.valign);
}

} // namespace

void TextStyle::SetFont(const std::string& name)
{
    font = Render::GetFont(name);
}

Render::Font* TextStyle::GetFont() const
{
    // The default is looked up at each call and never stored, so font stays null and the style
    // follows the default font of the moment.
    return font ? font : Render::GetDefaultFont();
}

std::string TextStyle::GetFontName() const
{
    // Names the font really used: a style without a font reports the default font's name, and the
    // result is empty when there is no font at all.
    const Render::Font* f = GetFont();
    return f ? f->name : std::string();
}

void TextStyle::MakeCurrent() const
{
    Render::MakeFontCurrent(GetFont());
}

void TextStyle::parseMarkup(const std::string& markup, TextStyle& style)
{
    // Tokens apply from left to right and the last one wins, unlike the fixed order of the
    // attributes: "xScale=3 scale=2" ends with both scales at 2.
    for (const std::string& token : Core::SplitString(markup, ' ', false)) {
        std::size_t eq = token.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = token.substr(0, eq);
        // A second '=' ends the value, and the rest of the token is dropped: "font=a=b" asks for
        // font "a".
        std::size_t end = token.find('=', eq + 1);
        const std::string value = token.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        if (key == "font")
            style.SetFont(value);
        else if (key == "scale")
            style.xScale = style.yScale = Core::StrToFloat(value);
        else if (key == "yScale")
            style.yScale = Core::StrToFloat(value);
        else if (key == "xScale")
            style.xScale = Core::StrToFloat(value);
        else if (key == "shift")
            style.shift = static_cast<std::int8_t>(Core::StrToInt(value));
        else if (key == "color")
            style.color = Color(value);
        else if (key == "width")
            style.width = static_cast<std::int16_t>(Core::StrToInt(value));
        else if (key == "align")
            style.align = alignFromMarkup(value);
        else if (key == "valign")
            style.valign = valignFromMarkup(value);
    }
}

void TextStyle::FromTiXml(const TiXmlElement* element, TextStyle& style)
{
    if (!element)
        return;
    readAttributes(
        [element](const char* name, std::string& value) {
            // TinyXML returns null for an absent attribute; reporting false then leaves the
            // style's field alone.
            const char* text = element->Attribute(name);
            if (!text)
                return false;
            value = text;
            return true;
        },
        style);
}

void TextStyle::FromXml(const Core::XmlNode* element, TextStyle& style)
{
    if (!element)
        return;
    readAttributes(
        [element](const char* name, std::string& value) {
            const rapidxml::xml_attribute<char>* a = element->first_attribute(name);
            if (!a)
                return false;
            // Copied by length, because rapidxml values need not end in a zero byte.
            value.assign(a->value(), a->value_size());
            return true;
        },
        style);
}

int GetFontHeightForStyle(const TextStyle& style)
{
    const Render::Font* font = style.GetFont();
    if (!font)
        return 0;
    // Only the font's own scale counts, not the style's yScale: a height of 25 at font scale 0.5
    // gives 12.
    return math::SaturatingInt(static_cast<float>(font->height) * font->scale);
}

int GetStringWidthForStyle(const std::string& text, const TextStyle& style)
{
    // The style's xScale is not applied either; a caller that draws scaled text has to multiply it
    // in.
    return math::SaturatingInt(Render::MeasureString(text, style.GetFont()));
}
