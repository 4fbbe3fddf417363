#pragma once
// Money as the player reads it everywhere: the text-table entries
// "MoneyPrefix" and "MoneySuffix" around the amount in plain decimal.
#include <string>

// Both entries are looked up on every call; a missing one reads as empty.
std::string MoneyText(int amount);
