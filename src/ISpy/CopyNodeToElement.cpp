/*
 * Rebuilds an element tree by recursion, one call per element. A null on either side ends the call
 * with nothing changed.
 */
#include "ISpy/CopyNodeToElement.h"

#include <string>

void CopyNodeToElement(const Core::XmlNode* source, TiXmlNode* target)
{
    if (!source || !target)
        return;
    target->Clear();
    if (TiXmlElement* element = target->ToElement())
        for (const rapidxml::xml_attribute<char>* a = source->first_attribute(); a; a = a->next_attribute())
            element->SetAttribute(std::string(a->name(), a->name_size()), std::string(a->value(), a->value_size()));
    for (const Core::XmlNode* child = source->first_node(); child; child = child->next_sibling()) {
        // Text between elements carries nothing a picture needs.
        if (child->type() != rapidxml::node_element)
            continue;
        TiXmlElement copy(std::string(child->name(), child->name_size()));
        // InsertEndChild stores its own clone and returns it, so the recursion has to fill the
        // returned node; filling the local copy would lose the children.
        TiXmlNode* added = target->InsertEndChild(copy);
        CopyNodeToElement(child, added);
    }
}
