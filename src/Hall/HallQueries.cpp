// The hall's answers: the shop's design queries, the basket, and whether an
// object was drawn in the last frame.
#include "Hall/Hall.h"

#include "Core/Log.h"
#include "Core/StringUtils.h"

Message Hall::QueryState(const Message& message)
{
    if (message.is("GetDesignActivePerchase"))
        return Message(Core::IntToString(_designHoverPurchase));
    if (message.is("GetDesignActiveObject")) {
        Message answer;
        std::string purchaseName;
        int objectIndex = -1;
        if (_designHoverPurchase >= 0 && _designHoverPurchase < static_cast<int>(_purchases.size()) &&
            _designHoverRef.IsValid()) {
            const HallPurchase& purchase = _purchases[static_cast<std::size_t>(_designHoverPurchase)];
            if (purchase.chosenVariant != 0 && _objectVariants.count(purchase.name)) {
                purchaseName = purchase.name;
                objectIndex = _designHoverRef.index;
            }
        }
        answer.getVariables().setString("namePurchase", purchaseName);
        answer.getVariables().setInt("num", objectIndex);
        return answer;
    }
    // "GetHintPosition" is answered by the vevez board here once it exists.
    return Message();
}

bool Hall::IsBasketEmpty()
{
    GardenObject* basket = FindObject("Basket");
    return basket && basket->Query(Message("IsEmpty")).is("true");
}

bool Hall::IsObjectOnScreen(const std::string& name) const
{
    const GardenObject* object = FindObject(name);
    if (!object) {
        // A box would stop the game for a name a script got wrong; the log
        // keeps the same text.
        Core::LogError("Hall", "Error in isObjectOnScreen: " + name);
        return false;
    }
    return object->IsEnabled();
}
