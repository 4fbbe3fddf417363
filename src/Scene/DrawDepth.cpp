/*
 * Orders two objects by one depth key each, and by y alone when the keys are equal and the tie
 * rule is on.
 */
#include "Scene/DrawDepth.h"

namespace {

float DepthKey(const GardenObject* object, bool background)
{
    if (background) {
        // Summed as integers, then taken as a float.
        const IRect rect = object->GetRect();
        return static_cast<float>(rect.y + rect.height);
    }
    return object->y + object->GetYBound();
}

} // namespace

bool DrawsBefore(const GardenObject* b, const GardenObject* a, bool tieRule)
{
    // Both must be background; a mixed pair uses y plus yBound for each.
    const bool background = a->GetYBound() > kBackgroundYBound && b->GetYBound() > kBackgroundYBound;
    const float keyA = DepthKey(a, background);
    const float keyB = DepthKey(b, background);
    if (keyB != keyA)
        return keyB > keyA;
    return tieRule && b->y > a->y;
}
