#pragma once
// One phrase of a person's random phrase list: the text said, the hall
// purchases' states it needs, and its weight, which drops by a factor when
// it is said (weights above 1 only) and recovers while others are.
#include <string>
#include <vector>

#include "People/PurchaseCondition.h"

struct Phrase
{
    std::vector<PurchaseCondition> conditions;
    std::string textId;
    float probability = 0.0f;
    float baseProbability = 0.0f;
    float onSelectMul = 0.1f;
    bool enabled = false;
    // Read and kept.
    float timeOnScreen = 8.0f;
    float pause = 0.0f;
};
