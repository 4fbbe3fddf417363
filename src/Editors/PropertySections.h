#pragma once
// The item properties of the editor settings, by section: the "Types" >
// "Type" elements of "ISpySettings.xml" by their "name", each with the
// properties of "TypeDefault" appended but "General". Held sorted by name.
#include <map>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Editors/PropertyRow.h"

using PropertySections = std::map<std::string, std::vector<PropertyRow>>;

// The sections of one "Types" element; none without one.
PropertySections ReadPropertySections(const Core::XmlNode* types);
