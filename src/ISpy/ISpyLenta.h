#pragma once
// A ribbon or cloth of the grid kind that takes the mouse anywhere inside
// its rectangle, its transparent parts too.
#include "ISpy/ISpyPurchaseSetkaWithMoving.h"

class ISpyLenta : public ISpyPurchaseSetkaWithMoving
{
public:
    using ISpyPurchaseSetkaWithMoving::ISpyPurchaseSetkaWithMoving;

    bool IsPointInside(const IPoint& point) override;
};
