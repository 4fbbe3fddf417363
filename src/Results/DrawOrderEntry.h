#pragma once
// One line of a skeleton's drawing order: a bone by name, drawn or left out.
#include <string>

struct DrawOrderEntry
{
    std::string boneName;
    bool draw = true;
};
