#pragma once
// The shop's catalogue, read from "SlotIcons.xml": one row per purchase in
// purchase order (row i is purchase i, also its digit in the player's
// garden progress), in each row one entry per design. The slots, the design
// variants and the price tooltip read icons, prices, texts and placement
// from it by purchase and design index.
#include <set>
#include <string>
#include <vector>

#include "Shop/SlotIcon.h"
#include "math/IPoint.h"

class SlotIcons
{
public:
    // Price kinds of GetPrice.
    static constexpr int kFirstPrice = 0;
    static constexpr int kDesignPrice = 1;
    static constexpr int kObjectPrice = 2;
    // What a purchase without designs costs: more than anyone can pay.
    static constexpr int kNoPrice = 100000000;

    SlotIcons() = default;

    // Empties the table and reads "SlotIcons.xml" ("Premium\SlotIcons.xml"
    // in the collector's edition); a missing file leaves it empty.
    void Load();
    // The same from the named file.
    void LoadFile(const std::string& fileName);

    // A purchase the catalogue has no row for is logged (once) and answers
    // empty: no designs, no icon, empty texts, (0, 0), a price no one can pay.
    int GetPurchaseCount() const { return int(rows.size()); }
    int GetIconCount(int p) const;
    // A design past the last selects the last; null for a row without any.
    Render::Texture* GetIcon(int p, int d) const;
    std::string GetText(int p, int d) const;
    float GetTailFactor(int p, int d) const;
    std::string GetName(int p) const;
    std::string GetTailSide(int p) const;
    int GetTextWidth(int p) const;
    IPoint GetIconsPos(int p) const;
    IPoint GetTooltipPos(int p) const;
    // Kind 0 the first price, 1 the design price, 2 the price of one of the
    // purchase's objects (design price / objects, rounded down, plus 1);
    // any other kind 1000.
    int GetPrice(int p, int d, int kind) const;
    int GetMinPrice(int p, bool design) const;
    // One price as money, or the lowest and highest joined by " - ".
    std::string GetPriceText(int p, bool design) const;

    const std::vector<SlotIcon>& Rows() const { return rows; }

private:
    // Row p, or null (logged once for each p) when the table has none.
    const SlotIcon* row(int p) const;
    // The design d of p, the last for a d beyond; null without designs.
    const PriceTooltip* design(int p, int d) const;

    std::vector<SlotIcon> rows;
    mutable std::set<int> reportedMissing;
};
