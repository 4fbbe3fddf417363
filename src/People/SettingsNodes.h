// Walking a person's settings file: the first child of a name, and each
// child of a name in turn, both answering nothing under a missing parent so
// that an absent section reads as an empty one.
#pragma once

#include "Core/XmlUtils.h"

namespace SettingsNodes {

inline const Core::XmlNode* Child(const Core::XmlNode* parent, const char* name)
{
    return parent ? parent->first_node(name) : nullptr;
}

template <class Each>
void ForEach(const Core::XmlNode* parent, const char* name, Each each)
{
    for (const Core::XmlNode* node = Child(parent, name); node; node = node->next_sibling(name))
        each(node);
}

} // namespace SettingsNodes
