#pragma once
// A test of what a hall purchase shows now: its state equals the iteration,
// or, with equal false, differs from it.
struct PurchaseCondition
{
    int purchaseIndex = 0;
    bool equal = true;
    int iteration = 0;
};
