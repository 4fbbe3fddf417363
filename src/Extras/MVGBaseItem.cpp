/*
 * Turns an "Item" element into the matching object and supplies the depth order for drawing.
 * Create only picks the class; the constructor it calls reads the element again, so the kept type
 * word is the one that chose the class.
 */
#include "Extras/MVGBaseItem.h"

#include "Extras/IfNoButtonTexture.h"
#include "Extras/MVGCloud.h"
#include "Extras/MVGTexture.h"
#include "Extras/MVGVetka.h"

MVGBaseItem::MVGBaseItem(const Core::XmlNode* element, void* owner_)
    : x(Core::GetIntAttr(element, "x")), y(Core::GetIntAttr(element, "y")),
      yBound(Core::GetIntAttr(element, "yBound")), owner(owner_), type(Core::GetStringAttr(element, "type"))
{
}

std::shared_ptr<MVGBaseItem> MVGBaseItem::Create(const Core::XmlNode* element, void* owner)
{
    const std::string type = Core::GetStringAttr(element, "type");
    if (type == "MVGBaseItem")
        return std::make_shared<MVGBaseItem>(element, owner);
    if (type == "MVGTexture")
        return std::make_shared<MVGTexture>(element, owner);
    if (type == "MVGCloud")
        return std::make_shared<MVGCloud>(element, owner);
    if (type == "MVGVetka")
        return std::make_shared<MVGVetka>(element, owner);
    if (type == "IfNoButtonTexture")
        return std::make_shared<IfNoButtonTexture>(element, owner);
    // The widget's Load tests for this null and leaves such an item out.
    return nullptr;
}

bool CompareItemsByYBound(const std::shared_ptr<MVGBaseItem>& a, const std::shared_ptr<MVGBaseItem>& b)
{
    // Strictly less, so equal keys count as equivalent and a stable sort keeps their order.
    return a->GetYBound() < b->GetYBound();
}
