/*
 * Builds the property rows per type in two passes: first the rows of the types themselves, then
 * the defaults.
 */
#include "Editors/PropertyTypes.h"

namespace {

void AppendItems(const Core::XmlNode* section, std::vector<PropertyRow>& rows)
{
    for (const Core::XmlNode* item = section->first_node("item"); item; item = item->next_sibling("item")) {
        rows.emplace_back();
        rows.back().Load(item);
    }
}

} // namespace

std::map<std::string, std::vector<PropertyRow>> ReadPropertyTypes(const Core::XmlNode* types)
{
    std::map<std::string, std::vector<PropertyRow>> byType;
    if (!types)
        return byType;
    // Rows are appended, so "Type" elements sharing a name join: 2 and 3 items give one list of 5,
    // which then gets the defaults once.
    for (const Core::XmlNode* type = types->first_node("Type"); type; type = type->next_sibling("Type"))
        AppendItems(type, byType[Core::GetStringAttr(type, "name")]);
    if (const Core::XmlNode* defaults = types->first_node("TypeDefault"))
        for (auto& entry : byType)
            if (entry.first != "General")
                AppendItems(defaults, entry.second);
    return byType;
}
