/*
 * Accepts a text child even if it is empty, but a name attribute only with content.
 */
#include "ISpy/IsFindableItemNode.h"

bool IsFindableItemNode(const Core::XmlNode* element)
{
    if (!element)
        return false;
    if (element->first_node("text0") || element->first_node("text1"))
        return true;
    return !Core::GetStringAttr(element, "name").empty();
}
