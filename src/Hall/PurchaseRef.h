#pragma once
// One object of a purchase designed object by object: its variant and its
// position in that variant; both -1 while nothing is chosen.
struct PurchaseRef
{
    int variant = -1;
    int index = -1;

    void Reset()
    {
        variant = -1;
        index = -1;
    }
    bool IsValid() const { return variant != -1 && index != -1; }
};
