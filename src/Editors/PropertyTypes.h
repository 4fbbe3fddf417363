#pragma once
// The property rows of each item type, from the "Types" section of the
// editor settings: one list per "Type" by its "name", each followed by the
// "TypeDefault" rows except the list of "General".
#include <map>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Editors/PropertyRow.h"

// Empty for a missing section.
std::map<std::string, std::vector<PropertyRow>> ReadPropertyTypes(const Core::XmlNode* types);
