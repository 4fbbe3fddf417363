#pragma once
// Money as the player reads it everywhere: the text-table entries
// "MoneyPrefix" and "MoneySuffix" around the amount in plain decimal.
#include <string>

// Both entries are looked up on every call; a missing one reads as empty
// and is logged ("Not found text: ") once, not on every frame that shows
// money, until the text table changes.
std::string MoneyText(int amount);
