#include "People/HallObjectState.h"

#include "App/GameInfo.h"

namespace {

constexpr int kPaintBox = 24;

} // namespace

int GetHallObjectState(int index)
{
    if (index == kPaintBox)
        return gameInfo->getLocalInt("StatePaintBox", 0);
    // The hall's displayed variant of the purchase answers here once the
    // hall exists (Hall::GetPurchaseVariant); until then nothing is bought.
    return 0;
}
