/*
 * Reads integer points from the elements of either XML library, limiting each coordinate with
 * ClampCoordinate, and converts them to 3D vectors by way of FPoint.
 */
#include "math/IPoint.h"

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "math/FPoint.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

IPoint::IPoint(const TiXmlElement* element)
{
    if (!element)
        return;
    // TinyXML leaves the target untouched when the attribute is missing or not a number, so the
    // initial 0 stands.
    element->QueryIntAttribute("x", &x);
    element->QueryIntAttribute("y", &y);
    // A point from a file is clamped to what a screen can use.
    x = math::ClampCoordinate(x);
    y = math::ClampCoordinate(y);
}

IPoint::IPoint(const rapidxml::xml_node<char>* node)
{
    if (!node)
        return;
    if (const auto* attribute = node->first_attribute("x"))
        x = math::ClampCoordinate(Core::StrToInt(attribute->value()));
    if (const auto* attribute = node->first_attribute("y"))
        y = math::ClampCoordinate(Core::StrToInt(attribute->value()));
}

math::Vector3 IPoint::ToVector3() const
{
    return FPoint(*this).ToVector3();
}
