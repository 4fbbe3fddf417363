#pragma once
// What the kit's widgets share when they report a bad element: the widget
// named with the layer whose file holds it, found among the element's
// ancestors when there is one.
#include <string>

#include <tinyxml.h>

#include "Core/XmlUtils.h"

namespace Interface {

// "Layer <name>: <kind> \"<widget>\"", or "<kind> \"<widget>\"" for an
// element outside any "Layer" element.
std::string DescribeWidget(const Core::XmlNode* element, const std::string& kind, const std::string& widget);
std::string DescribeWidget(const TiXmlElement* element, const std::string& kind, const std::string& widget);

} // namespace Interface
