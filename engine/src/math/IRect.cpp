/*
 * Builds integer rectangles from two kinds of XML node and converts between the corner-and-size
 * form and the edge form of FRect. Both readers clamp each value on its own, so a negative width
 * or height passes through. ToIRect delegates to FromFRect.
 */
#include "math/IRect.h"

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "math/FRect.h"
#include "math/MathUtils.h"

IRect IRect::FromXml(const rapidxml::xml_node<char>* node)
{
    IRect rect;
    if (!node)
        return rect;
    auto read = [node](const char* name) {
        const auto* attribute = node->first_attribute(name);
        return attribute ? math::ClampCoordinate(Core::StrToInt(attribute->value())) : 0;
    };
    rect.x = read("x");
    rect.y = read("y");
    rect.width = read("width");
    rect.height = read("height");
    return rect;
}

IRect IRect::FromTiXml(const TiXmlElement* element)
{
    IRect rect;
    if (!element)
        return rect;
    auto read = [element](const char* name) {
        const char* value = element->Attribute(name);
        return value ? math::ClampCoordinate(Core::StringToInt(value)) : 0;
    };
    rect.x = read("x");
    rect.y = read("y");
    rect.width = read("width");
    rect.height = read("height");
    return rect;
}

IRect IRect::FromFRect(const FRect& rect)
{
    // The size is the truncated difference of the edges, not the difference of truncated edges:
    // 0.5 to 2.4 gives x 0 and width 1, not 2.
    return IRect(math::SaturatingInt(rect.xStart), math::SaturatingInt(rect.yStart),
                 math::SaturatingInt(rect.xEnd - rect.xStart), math::SaturatingInt(rect.yEnd - rect.yStart));
}

IRect& IRect::SwapSizeIfRotated(int kind)
{
    if (kind == 1 || kind == 3) {
        const int w = width;
        width = height;
        height = w;
    }
    return *this;
}

// The far edges are added as ints, so x + width and y + height must fit an int; values clamped by
// the XML readers do.
FRect::FRect(const IRect& rect)
    : xStart(static_cast<float>(rect.x)),
      xEnd(static_cast<float>(rect.x + rect.width)),
      yStart(static_cast<float>(rect.y)),
      yEnd(static_cast<float>(rect.y + rect.height))
{
}

IRect FRect::ToIRect() const
{
    return IRect::FromFRect(*this);
}
