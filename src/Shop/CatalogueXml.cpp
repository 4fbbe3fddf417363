/*
 * Turns the attributes of one element into text and numbers, with a fallback for each that is
 * missing. The reading methods go through one lookup that does the logging, so a null element is
 * accepted too. The element is only pointed to and must outlive the reader.
 */
#include "Shop/CatalogueXml.h"

#include <cstdio>

#include "Core/Log.h"

CatalogueXml::CatalogueXml(const Core::XmlNode* element_, std::string owner_)
    : element(element_), owner(std::move(owner_))
{
}

const char* CatalogueXml::required(const Core::XmlNode* node, const char* name, const std::string& where) const
{
    // An attribute that is present but empty counts as found and is not logged.
    if (node)
        if (const auto* attribute = node->first_attribute(name))
            return attribute->value();
    Core::LogError("SlotIcons", owner + ": " + where + " has no \"" + name + "\"");
    return nullptr;
}

std::string CatalogueXml::Text(const char* name) const
{
    const char* text = required(element, name, element ? element->name() : "element");
    return text ? text : "";
}

// Numbers are scanned as the catalogue's authors expect: a leading number
// counts, anything else reads as 0.
int CatalogueXml::Int(const char* name) const
{
    // Stays 0 when the scan finds no number: "12px" gives 12, "3.7" gives 3 and "abc" gives 0.
    int value = 0;
    if (const char* text = required(element, name, element ? element->name() : "element"))
        std::sscanf(text, "%d", &value);
    return value;
}

float CatalogueXml::Float(const char* name) const
{
    float value = 0.0f;
    if (const char* text = required(element, name, element ? element->name() : "element"))
        std::sscanf(text, "%f", &value);
    return value;
}

IPoint CatalogueXml::Point(const char* child) const
{
    const Core::XmlNode* node = element ? element->first_node(child) : nullptr;
    // A missing child is logged once, not again for each coordinate.
    if (!node) {
        Core::LogError("SlotIcons", owner + ": no \"" + child + "\"");
        return IPoint(0, 0);
    }
    IPoint p(0, 0);
    // The coordinates are read independently: with only an x of 12 the result is (12, 0) and the
    // missing y is logged.
    if (const char* x = required(node, "x", child))
        std::sscanf(x, "%d", &p.x);
    if (const char* y = required(node, "y", child))
        std::sscanf(y, "%d", &p.y);
    return p;
}
