#pragma once
// A test of what a hall purchase shows now: its state equals the iteration,
// or, with equal false, differs from it.
#include <vector>

#include "Core/XmlUtils.h"

struct PurchaseCondition
{
    int purchaseIndex = 0;
    bool equal = true;
    int iteration = 0;

    // The element's "Purchase" children ("id", "iteration", "sign"), in file
    // order; an "id" that names no hall purchase is reported.
    static std::vector<PurchaseCondition> ReadAll(const Core::XmlNode* owner);
};
