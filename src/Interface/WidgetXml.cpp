/*
 * Builds the name used for a widget in error reports, once for each of two XML libraries: both
 * overloads climb the parents to a "Layer" element and hand its name to describe.
 */
#include "Interface/WidgetXml.h"

#include <cstring>

namespace Interface {

namespace {

std::string describe(const std::string& layer, const std::string& kind, const std::string& widget)
{
    const std::string described = kind + " \"" + widget + "\"";
    // Kind Button, widget Ok and layer Menu give: Layer Menu: Button "Ok".
    return layer.empty() ? described : "Layer " + layer + ": " + described;
}

} // namespace

std::string DescribeWidget(const Core::XmlNode* element, const std::string& kind, const std::string& widget)
{
    std::string layer;
    // The climb starts at the parent and stops at the nearest Layer; a null element skips it and
    // leaves the name empty.
    for (const Core::XmlNode* n = element ? element->parent() : nullptr; n; n = n->parent()) {
        if (n->type() == rapidxml::node_element && std::strcmp(n->name(), "Layer") == 0) {
            layer = Core::GetStringAttr(n, "name");
            break;
        }
    }
    return describe(layer, kind, widget);
}

std::string DescribeWidget(const TiXmlElement* element, const std::string& kind, const std::string& widget)
{
    std::string layer;
    for (const TiXmlNode* n = element ? element->Parent() : nullptr; n; n = n->Parent()) {
        const TiXmlElement* e = n->ToElement();
        if (e && std::strcmp(e->Value(), "Layer") == 0) {
            layer = Core::ElemStringAttr(e, "name");
            break;
        }
    }
    return describe(layer, kind, widget);
}

} // namespace Interface
