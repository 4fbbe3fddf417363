#pragma once
// The candidate requests one level load gathers for the choice of what the
// level's customers will ask for, with what that choice needs besides: the
// groups asked for last time, the collector level and the tutorial step.
#include <string>
#include <vector>

#include "ISpy/ItemRequest.h"

struct RequestPools
{
    std::vector<ItemRequest> reserve; // singles outside the complexity window
    std::vector<ItemRequest> groupPool;
    std::vector<ItemRequest> interestingPool; // items with several names
    std::vector<ItemRequest> pairPool;        // the kept item of each pair
    // The tutorial's item, asked for first; no items when there is none.
    ItemRequest tutorialRequest;
    std::vector<int> rememberedGroups;
    std::string collectorLevel; // the player's "CollectorLevel"
    // 1 "TrainISpyHello1", 2 "TrainISpyPhoto1", 3 "TrainISpyTermo1", else 0.
    int tutorialStep = 0;
};
