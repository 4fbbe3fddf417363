/*
 * Reads the editor's property sections into a map, loading the shared default rows once up front
 * and copying them to the end of each section but "General".
 */
#include "Editors/PropertySections.h"

namespace {

std::vector<PropertyRow> ReadItems(const Core::XmlNode* section)
{
    std::vector<PropertyRow> items;
    for (const Core::XmlNode* item = section->first_node("item"); item; item = item->next_sibling("item")) {
        items.emplace_back();
        items.back().Load(item);
    }
    return items;
}

} // namespace

PropertySections ReadPropertySections(const Core::XmlNode* types)
{
    PropertySections sections;
    if (!types)
        return sections;
    std::vector<PropertyRow> defaults;
    if (const Core::XmlNode* byDefault = types->first_node("TypeDefault"))
        defaults = ReadItems(byDefault);
    for (const Core::XmlNode* type = types->first_node("Type"); type; type = type->next_sibling("Type")) {
        const std::string kind = Core::GetStringAttr(type, "name");
        std::vector<PropertyRow>& section = sections[kind];
        // Assigning replaces the list, so when two "Type" elements share a name the later one wins
        // and the defaults still appear once.
        section = ReadItems(type);
        if (kind != "General")
            section.insert(section.end(), defaults.begin(), defaults.end());
    }
    return sections;
}
