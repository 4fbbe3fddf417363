/*
 * Turns an XML description into a table of purchases and answers lookups by purchase and design
 * index. Loading empties the table and appends one row per "Purchase" element, so an element's
 * place in the file becomes its index. The indexed getters pass through row(), which answers null
 * and logs an index outside the table; design() adds the choice of a design, and the getters turn
 * null into their empty value. Pointers to rows and designs lead into the vector, so a new load
 * invalidates them.
 */
#include "Shop/SlotIcons.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Interface/MoneyText.h"
#include "Render/FileAccess.h"
#include "Scene/DescriptionFile.h"

namespace {

// The global "priceMul" (5 when unset), truncated.
int priceMultiplier()
{
    return gameInfo ? int(gameInfo->getGlobalFloat("priceMul", 5.0f)) : 5;
}

// A field of the row, or the empty answer for a purchase without one.
template <class T>
T fieldOf(const SlotIcon* row, T SlotIcon::*field, T empty)
{
    return row ? row->*field : empty;
}

} // namespace

void SlotIcons::Load() { LoadFile(gameInfo && gameInfo->premium ? "Premium\\SlotIcons.xml" : "SlotIcons.xml"); }

void SlotIcons::LoadFile(const std::string& fileName)
{
    rows.clear();
    // Forgotten along with the rows, so an index missing from the new table is logged again.
    reportedMissing.clear();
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

const SlotIcon* SlotIcons::row(int p) const
{
    if (p >= 0 && p < int(rows.size()))
        return &rows[std::size_t(p)];
    // insert() reports true only for an index not yet in the set, which keeps a getter called
    // every frame from flooding the log. The set is mutable because the lookups are const.
    if (reportedMissing.insert(p).second)
        Core::LogError("SlotIcons", "no purchase " + Core::IntToString(p) + " in the catalogue of " +
                                        Core::IntToString(int(rows.size())) + ": it has no icon, text or price");
    return nullptr;
}

int SlotIcons::GetIconCount(int p) const
{
    const SlotIcon* r = row(p);
    return r ? int(r->icons.size()) : 0;
}

std::string SlotIcons::GetName(int p) const { return fieldOf(row(p), &SlotIcon::name, std::string()); }

std::string SlotIcons::GetTailSide(int p) const { return fieldOf(row(p), &SlotIcon::tailSide, std::string()); }

int SlotIcons::GetTextWidth(int p) const { return fieldOf(row(p), &SlotIcon::textWidth, 0); }

IPoint SlotIcons::GetIconsPos(int p) const { return fieldOf(row(p), &SlotIcon::iconsPos, IPoint(0, 0)); }

IPoint SlotIcons::GetTooltipPos(int p) const { return fieldOf(row(p), &SlotIcon::tooltipPos, IPoint(0, 0)); }

const PriceTooltip* SlotIcons::design(int p, int d) const
{
    const SlotIcon* r = row(p);
    if (!r || r->icons.empty())
        return nullptr;
    const std::vector<PriceTooltip>& icons = r->icons;
    // With three designs, d = -2 selects 0 and d = 7 selects 2. The check for an empty list has to
    // come first, since size() - 1 would wrap round on it.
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
    // A design price of 100 for 3 objects gives 100 / 3 + 1 = 34. row(p) cannot be null here,
    // because design() has just found an icon in that row.
    case kObjectPrice:
        // A purchase said to have no objects is priced as one object.
        return icon->designPrice / std::max(1, row(p)->numObjects) + 1;
    default:
        return 1000;
    }
}

int SlotIcons::GetMinPrice(int p, bool design_) const
{
    // Starting at kNoPrice gives an unknown purchase and one without designs the same answer.
    int lowest = kNoPrice;
    const SlotIcon* r = row(p);
    if (!r)
        return lowest;
    for (const PriceTooltip& icon : r->icons)
        lowest = std::min(lowest, icon.GetPrice(design_));
    return lowest;
}

std::string SlotIcons::GetPriceText(int p, bool design_) const
{
    const SlotIcon* r = row(p);
    if (!r)
        return std::string();
    const std::vector<PriceTooltip>& icons = r->icons;
    // A row without designs shows the unpayable price, while an unknown purchase gives an empty
    // text.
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
