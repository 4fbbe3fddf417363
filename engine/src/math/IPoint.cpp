#include "math/IPoint.h"

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "math/FPoint.h"
#include "math/Vector3.h"

IPoint::IPoint(const TiXmlElement* element)
{
    if (!element)
        return;
    element->QueryIntAttribute("x", &x);
    element->QueryIntAttribute("y", &y);
}

IPoint::IPoint(const rapidxml::xml_node<char>* node)
{
    if (!node)
        return;
    if (const auto* attribute = node->first_attribute("x"))
        x = Core::StrToInt(attribute->value());
    if (const auto* attribute = node->first_attribute("y"))
        y = Core::StrToInt(attribute->value());
}

math::Vector3 IPoint::ToVector3() const
{
    return FPoint(*this).ToVector3();
}
