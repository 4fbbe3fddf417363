#pragma once
// The fixed numbering of the hall's purchases: the position of each purchase
// in the player's progress digits and in the hall's purchase file.
#include <string>

// The number of hall purchases, and of the player's progress digits the
// hall keeps.
constexpr int kHallPurchaseCount = 25;
// What HallPurchaseIndex gives for a name that is no hall purchase.
constexpr int kNoHallPurchase = kHallPurchaseCount;

// The purchase's index, or kNoHallPurchase; with report set, an unknown name
// is reported as a failed assertion.
int HallPurchaseIndex(const std::string& name, bool report);
// The name of indexes 0 to 23; "" for any other, "PaintBox" (24) included.
std::string HallPurchaseName(int index);
