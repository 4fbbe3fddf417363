// Script functions of the purchases and the shop: prices and garden time
// come from the shop widget, the bought purchases from the player's garden
// progress and the hall.
#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "App/GameScriptFunctions.h"
#include "App/LayerWidgets.h"
#include "Core/Message.h"
#include "Core/StringUtils.h"
#include "GUI/Widget.h"
#include "Hall/Hall.h"
#include "People/HallPurchaseIndex.h"
#include "math/Random.h"

namespace {

// The shop answers with a message whose name is the figure as text; no
// shop gives the empty text, which reads as 0.
std::string askShop(const Message& query)
{
    GUI::Widget* shop = FindLayerWidget("Shop", "Shop");
    return shop ? shop->QueryState(query).getPublisher() : std::string();
}

} // namespace

int GetPrice(int purchaseIndex)
{
    // In screensaver mode the shop is not asked.
    if (gameInfo->IsScreenSaver())
        return 1000;
    return Core::StrToInt(askShop(Message("GetPrice", Core::IntToString(purchaseIndex))));
}

bool MakeTalkAboutSell(int minGardenTime, int chance)
{
    if (RandomBetween(0, chance) != 0)
        return false;
    if (gameInfo->IsScreenSaver())
        return false;
    const float gardenTime = Core::StrToFloat(askShop(Message("GetGardenTime")));
    return static_cast<float>(minGardenTime) < gardenTime;
}

bool IsPurchaseExist(const std::string& purchase)
{
    const std::size_t index = static_cast<std::size_t>(HallPurchaseIndex(purchase, true));
    const std::string progress = gameInfo->GetGardenProgress();
    // An unknown name's index lies past the progress digits: not bought.
    return index < progress.size() && progress[index] != '0';
}

// The hall's random choices among its purchases, index + 1 or 0 for none
// (also without a hall).
int GetRandomGoodPurchase() { return hallInstance ? hallInstance->RandomGoodPurchaseExcept() : 0; }
int GetRandomVeryGoodPurchase() { return hallInstance ? hallInstance->RandomGoodPurchase() : 0; }
int GetRandomBadPurchase() { return hallInstance ? hallInstance->RandomBadPurchase() : 0; }
int GetRandomBadPurchaseFrom4() { return hallInstance ? hallInstance->RandomBadPurchaseFrom4() : 0; }

// Every object of the hall's purchases designed object by object takes the
// variant.
void SetNewPurchases(int variant)
{
    if (hallInstance)
        hallInstance->SetAllObjectVariants(variant);
}

// The garden's purchases, which its own loading sets back to none, take
// the looks of the player's purchases again.
void PassPurchasesToGarden()
{
    if (hallInstance)
        hallInstance->PassPurchasesToGarden();
}

bool KaminIsOn() { return hallInstance && hallInstance->IsKaminOn(); }
bool GrammIsOn() { return hallInstance && hallInstance->IsGrammophoneOn(); }
bool BasketIsEmpty() { return hallInstance && hallInstance->IsBasketEmpty(); }

void SetBasketEmpty(bool empty)
{
    if (hallInstance)
        hallInstance->AcceptMessage(Message(empty ? "SetBasketEmpty" : "SetBasketFull"));
}

luabind::scope PurchaseFunctions()
{
    using luabind::def;
    return def("GetRandomBadPurchaseFrom4", &GetRandomBadPurchaseFrom4),
           def("GetRandomBadPurchase", &GetRandomBadPurchase),
           def("GetRandomVeryGoodPurchase", &GetRandomVeryGoodPurchase),
           def("GetRandomGoodPurchase", &GetRandomGoodPurchase), def("MakeTalkAboutSell", &MakeTalkAboutSell),
           def("GetPrice", &GetPrice), def("IsPurchaseExist", &IsPurchaseExist),
           def("SetNewPurchases", &SetNewPurchases), def("PassPurchasesToGarden", &PassPurchasesToGarden),
           def("GrammIsOn", &GrammIsOn), def("KaminIsOn", &KaminIsOn),
           def("BasketIsEmpty", &BasketIsEmpty), def("SetBasketEmpty", &SetBasketEmpty);
}
