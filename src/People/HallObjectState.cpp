#include "People/HallObjectState.h"

#include "App/GameInfo.h"
#include "Hall/Hall.h"

namespace {

constexpr int kPaintBox = 24;

} // namespace

int GetHallObjectState(int index)
{
    if (index == kPaintBox)
        return gameInfo->getLocalInt("StatePaintBox", 0);
    // Without a hall nothing is bought.
    return hallInstance ? hallInstance->GetPurchaseVariant(index) : 0;
}
