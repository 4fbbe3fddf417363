#pragma once
// One level name of the player's progress: up to three interchangeable
// levels, played in turn one per completion, and the level played when the
// name comes up as a collector level. All four are level ids.
#include <string>

struct LevelVariant
{
    std::string first;
    std::string second;
    std::string third;
    int variantCount = 1; // 1, plus 1 for each of second and third given
    std::string collector;
};
