/*
 * Interpolates between the two keys that Segment picks, easing the position between them; when it
 * picks none, `value` is returned.
 */
#include "Results/BoneAnimationParamWithEase.h"

#include "math/MathUtils.h"

float BoneAnimationParamWithEase::GetValue(float t) const
{
    const BoneParamKey *from = nullptr, *to = nullptr;
    float u = 0.0f, value = 0.0f;
    if (!Segment(t, from, to, u, value))
        return value;
    return Lerp(from->value, to->value, ease(u, 0.2f, 0.2f));
}
