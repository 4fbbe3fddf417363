#pragma once
// How hard one item of a level is to find, from the level's complexity file.
#include <string>

struct ComplexityEntry
{
    std::string name; // the item's objectId
    float complexity = 0.0f;
};
