#pragma once
// One purchase of the shop's catalogue: its designs in design order, where
// its design variants and price tooltip stand, its name, the side of its
// tooltip's tail, how many objects it is made of and its text width.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Shop/PriceTooltip.h"
#include "math/IPoint.h"

class SlotIcon
{
public:
    // From a "Purchase" element; index names the row in log lines. A row
    // with a missing key, no design or "numObjects" below 1 is logged and
    // kept, as its index is the purchase's digit in the player's progress.
    SlotIcon(const Core::XmlNode* element, int priceMultiplier, int index);

    std::vector<PriceTooltip> icons;
    IPoint iconsPos;
    IPoint tooltipPos;
    std::string name;
    std::string tailSide;
    int numObjects;
    int textWidth;
};
