#pragma once
// One comment a person may make about a purchase: the actions and texts it
// runs, the kind of event it is for, the purchase it is about, the
// purchases' states it needs, and its weight in the random choice, which
// drops when it is said and recovers while others are.
#include <vector>

#include "People/ActiveTalkAction.h"
#include "People/PurchaseCondition.h"

struct PurchaseTalk
{
    std::vector<ActiveTalkAction> actions;
    int aboutPurchase = 0;
    float weight = 0.0f;
    float baseWeight = 0.0f;
    int type = 0;
    std::vector<PurchaseCondition> conditions;
    bool enabled = false;
};
