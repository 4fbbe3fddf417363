/*
 * Builds decorative items from their "type" text and orders them by depth. Create hands element
 * and owner on to the chosen class.
 */
#include "Extras/BonusItem.h"

#include "Extras/BonusCloud.h"
#include "Extras/BonusTexture.h"
#include "Extras/BonusVetka.h"

BonusItem::BonusItem(const Core::XmlNode* element, void* owner_)
    : x(Core::GetIntAttr(element, "x")), y(Core::GetIntAttr(element, "y")),
      yBound(Core::GetIntAttr(element, "yBound")), owner(owner_), type(Core::GetStringAttr(element, "type"))
{
}

std::shared_ptr<BonusItem> BonusItem::Create(const Core::XmlNode* element, void* owner)
{
    const std::string type = Core::GetStringAttr(element, "type");
    if (type == "ExtrasItem")
        return std::make_shared<BonusItem>(element, owner);
    if (type == "ExtrasTexture")
        return std::make_shared<BonusTexture>(element, owner);
    if (type == "ExtrasCloud")
        return std::make_shared<BonusCloud>(element, owner);
    if (type == "ExtrasVetka")
        return std::make_shared<BonusVetka>(element, owner);
    return nullptr;
}

// Repeats the names Create tests, so a new kind must be added in both places.
bool BonusItem::IsItemType(const std::string& type)
{
    return type == "ExtrasItem" || type == "ExtrasTexture" || type == "ExtrasCloud" || type == "ExtrasVetka";
}

// The strict comparison gives false for equal keys, as std::sort requires. Both pointers must be
// non-null, so a null from Create must not reach it.
bool DrawsBefore(const std::shared_ptr<BonusItem>& a, const std::shared_ptr<BonusItem>& b)
{
    return a->GetYBound() < b->GetYBound();
}
