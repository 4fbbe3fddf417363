// The hall's answers: the shop's design queries, the basket, the fireplace
// and the gramophone, the name endings of the purchases' looks, and whether
// an object was drawn in the last frame.
#include "Hall/Hall.h"

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"

namespace {

constexpr int kKamin = 1;

bool AnswersYes(GardenObject* object)
{
    return object && object->Query(Message("IsOn")).is("Yes");
}

} // namespace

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
    if (_mode == kVevezMode)
        return _vevezField.Query(message);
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

bool Hall::IsKaminOn()
{
    const int v = GetDisplayVariant(kKamin);
    if (v == 0)
        return false;
    return AnswersYes(FindObject("Kamin" + GetPostix(v)));
}

bool Hall::IsGrammophoneOn()
{
    if (!gameInfo || !gameInfo->getLocalBool("Gramm", false))
        return false;
    return AnswersYes(FindObject("Grammophone"));
}

std::string Hall::GetPostix(int variant)
{
    static const char* const kEndings[] = {"", "_first", "_second", "_third"};
    if (variant >= 0 && variant <= 3)
        return kEndings[variant];
    ReportAssertion("Try to GetPostix for " + Core::IntToString(variant) + " progress ", kAssertionFailed,
                    "src\\Hall", __LINE__);
    return "";
}
