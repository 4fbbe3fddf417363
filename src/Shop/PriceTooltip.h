#pragma once
// One design of a purchase in the shop's catalogue: its icon, the text of
// its price tooltip, where the tooltip's tail points, and its two prices
// (first purchase and change of design), already multiplied.
#include <string>

#include "Core/XmlUtils.h"

namespace Render {
class Texture;
}

class PriceTooltip
{
public:
    // From an "Icon" element; the prices are multiplied by priceMultiplier.
    // A missing attribute is logged under owner and reads as empty or 0.
    PriceTooltip(const Core::XmlNode* element, int priceMultiplier, const std::string& owner);

    int GetPrice(bool design) const { return design ? designPrice : price; }

    Render::Texture* texture;
    std::string text;
    float tailFactor;
    int price;
    int designPrice;
};
