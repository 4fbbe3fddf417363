/*
 * Samples a channel by finding the first segment that ends at or after t and easing between its
 * two keys.
 */
#include "Results/BoneKeyTrack.h"

#include "math/MathUtils.h"

void BoneKeyTrack::AddKey(float value, float time)
{
    keys.push_back(BoneKey{value, time});
}

void BoneKeyTrack::Clear()
{
    keys.clear();
}

float BoneKeyTrack::GetValue(float t) const
{
    t = math::clamp(0.0f, 1.0f, t);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const BoneKey& from = keys[i - 1];
        const BoneKey& to = keys[i];
        if (t > to.time)
            continue;
        const float span = to.time - from.time;
        // Two keys at one time make a jump: the later key holds from there.
        if (span <= 0.0f)
            return to.value;
        const float into = t - from.time;
        // Before the first key the position stays at the start: with keys at 0.2 and 0.6, t = 0.1
        // gives u = 0.
        const float u = into < 0.0f ? 0.0f : into / span;
        return Lerp(from.value, to.value, ease(u, 0.2f, 0.2f));
    }
    return 0.0f;
}
