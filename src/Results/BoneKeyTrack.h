#pragma once
// One channel of a bone's motion (angle, x, y or y bound): keys at fractions
// of the animation's length, eased in and out within every segment.
#include <vector>

struct BoneKey
{
    float value = 0.0f;
    // A fraction 0..1 of the animation's length.
    float time = 0.0f;
};

class BoneKeyTrack
{
public:
    // Keys are kept in the order given; they are expected to ascend in time.
    void AddKey(float value, float time);
    void Clear();
    // The value at t (clamped to 0..1); 0 with fewer than two keys or past
    // the last key.
    float GetValue(float t) const;
    int Count() const { return static_cast<int>(keys.size()); }
    float ValueAt(int i) const { return keys[static_cast<std::size_t>(i)].value; }

    std::vector<BoneKey> keys;
};
