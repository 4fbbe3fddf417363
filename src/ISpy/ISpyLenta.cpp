/*
 * Accepts points strictly inside the picture's rectangle, then falls back on the base class's
 * test.
 */
#include "ISpy/ISpyLenta.h"

bool ISpyLenta::IsPointInside(const IPoint& point)
{
    const IPoint local = point - topLeft;
    if (local.x > 0 && float(local.x) < pictureW() && local.y > 0 && float(local.y) < pictureH())
        return true;
    return ISpyPurchaseSetkaWithMoving::IsPointInside(point);
}
