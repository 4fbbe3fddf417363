#pragma once
// Two items of a level of which only one may be asked for: the one taken
// is asked for, the other set aside.
#include <string>

struct ItemPair
{
    ItemPair(const std::string& id1, const std::string& id2) : objectId1(id1), objectId2(id2) {}

    std::string objectId1;
    std::string objectId2;
    bool taken = false;
    bool setAside = false;
};
