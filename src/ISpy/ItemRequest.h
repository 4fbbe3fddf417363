#pragma once
// What one customer asks for: one item, or a group of items under one name
// with a text for each count of items left. Copied by value; the items stay
// shared with the board.
#include <string>
#include <vector>

#include "ISpy/ISpyItem.h"

struct ItemRequest
{
    int index = -1;   // a group request's number among the level's groups, else -1
    std::string name; // the text shown
    std::vector<std::string> texts;
    std::vector<ISpyItemPtr> items; // in order
};
