#include "Shop/SlotIcons.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Interface/MoneyText.h"
#include "Render/FileAccess.h"
#include "Scene/DescriptionFile.h"

namespace {

// The global "priceMul" (5 when unset), truncated.
int priceMultiplier()
{
    return gameInfo ? int(gameInfo->getGlobalFloat("priceMul", 5.0f)) : 5;
}

} // namespace

void SlotIcons::Load() { LoadFile(gameInfo && gameInfo->premium ? "Premium\\SlotIcons.xml" : "SlotIcons.xml"); }

void SlotIcons::LoadFile(const std::string& fileName)
{
    rows.clear();
    if (!Render::FileExists(fileName))
        return;
    const DescriptionFile document(fileName, "SlotIcons");
    const Core::XmlNode* purchases = document.section("Purchases");
    if (!purchases)
        return;
    const int multiplier = priceMultiplier();
    for (const Core::XmlNode* row = purchases->first_node("Purchase"); row; row = row->next_sibling("Purchase"))
        rows.emplace_back(row, multiplier, int(rows.size()));
}

const PriceTooltip* SlotIcons::design(int p, int d) const
{
    const std::vector<PriceTooltip>& icons = rows.at(p).icons;
    if (icons.empty())
        return nullptr;
    return &icons[std::min<std::size_t>(std::size_t(std::max(d, 0)), icons.size() - 1)];
}

Render::Texture* SlotIcons::GetIcon(int p, int d) const
{
    const PriceTooltip* icon = design(p, d);
    return icon ? icon->texture : nullptr;
}

std::string SlotIcons::GetText(int p, int d) const
{
    const PriceTooltip* icon = design(p, d);
    return icon ? icon->text : std::string();
}

float SlotIcons::GetTailFactor(int p, int d) const
{
    const PriceTooltip* icon = design(p, d);
    return icon ? icon->tailFactor : 0.0f;
}

int SlotIcons::GetPrice(int p, int d, int kind) const
{
    const PriceTooltip* icon = design(p, d);
    if (!icon)
        return kNoPrice;
    switch (kind) {
    case kFirstPrice:
        return icon->price;
    case kDesignPrice:
        return icon->designPrice;
    case kObjectPrice:
        // A purchase said to have no objects is priced as one object.
        return icon->designPrice / std::max(1, rows.at(p).numObjects) + 1;
    default:
        return 1000;
    }
}

int SlotIcons::GetMinPrice(int p, bool design_) const
{
    int lowest = kNoPrice;
    for (const PriceTooltip& icon : rows.at(p).icons)
        lowest = std::min(lowest, icon.GetPrice(design_));
    return lowest;
}

std::string SlotIcons::GetPriceText(int p, bool design_) const
{
    const std::vector<PriceTooltip>& icons = rows.at(p).icons;
    if (icons.empty())
        return MoneyText(kNoPrice);
    int lowest = icons.front().GetPrice(design_), highest = lowest;
    for (const PriceTooltip& icon : icons) {
        lowest = std::min(lowest, icon.GetPrice(design_));
        highest = std::max(highest, icon.GetPrice(design_));
    }
    if (icons.size() == 1)
        return MoneyText(lowest);
    return MoneyText(lowest) + " - " + MoneyText(highest);
}
