#pragma once
// A coin hidden on the board: found, the picture vanishes and a stack of
// five coins flies from its place to the money panel, carrying the tuning's
// "Money_Field_Coin"; finding it also frees the mouse of the click limiter.
#include "ISpy/ISpyHintItem.h"

class ISpyItemCoin : public ISpyHintItem
{
public:
    using ISpyHintItem::ISpyHintItem;

    bool MouseDown(const IPoint& point) override;
};
