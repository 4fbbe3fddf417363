/*
 * Reads purchase conditions from settings; a null owner gives an empty list, just like an element
 * without "Purchase" children.
 */
#include "People/PurchaseCondition.h"

#include "People/HallPurchaseIndex.h"

std::vector<PurchaseCondition> PurchaseCondition::ReadAll(const Core::XmlNode* owner)
{
    std::vector<PurchaseCondition> conditions;
    for (const Core::XmlNode* p = owner ? owner->first_node("Purchase") : nullptr; p;
         p = p->next_sibling("Purchase")) {
        PurchaseCondition condition;
        condition.purchaseIndex = HallPurchaseIndex(Core::GetStringAttr(p, "id"), true);
        condition.iteration = Core::GetIntAttr(p, "iteration");
        // Any sign other than "==" makes the condition ask for a different state.
        condition.equal = Core::GetStringAttr(p, "sign") == "==";
        conditions.push_back(condition);
    }
    return conditions;
}
