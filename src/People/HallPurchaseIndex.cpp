#include "People/HallPurchaseIndex.h"

#include <iterator>

#include "App/ReportAssertion.h"

namespace {

// By index: 0 "Roof" to 24 "PaintBox".
const char* const kPurchases[] = {
    "Roof",    "Kamin",   "Table",       "Chair",   "Kennel",    "Ground", "Stairs",
    "Coop",    "Wall",    "SecondFloor", "Library", "Vegetable", "Cowhouse", "Ice",
    "WallDecor", "Window", "Lantern",    "Clock",   "Tree",      "Tractor", "Poker",
    "Toolbox", "Fire_ext", "Milker",     "PaintBox",
};

// Names are given back for the purchases before the paint box only; the
// paint box is found by its name but answers no name for its index.
constexpr int kNamedPurchases = 24;

} // namespace

int HallPurchaseIndex(const std::string& name, bool report)
{
    for (int i = 0; i < static_cast<int>(std::size(kPurchases)); ++i)
        if (name == kPurchases[i])
            return i;
    if (report)
        ReportAssertion("No such purchase: " + name, kAssertionFailed, ".\\src\\PersParent", __LINE__);
    return kNoHallPurchase;
}

std::string HallPurchaseName(int index)
{
    return (index >= 0 && index < kNamedPurchases) ? kPurchases[index] : "";
}
