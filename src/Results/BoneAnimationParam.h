#pragma once
// A simpler description of one motion of a bone: a track of (value, time)
// keys with a duration, read from a TinyXML element and interpolated
// linearly between the keys around a time.
#include <string>
#include <vector>

class TiXmlElement;

struct BoneParamKey
{
    float value = 0.0f;
    float time = 0.0f; // seconds
};

class BoneAnimationParam
{
public:
    // "time" and the "key" children ("value", "time") when given. A track
    // without keys, or whose key times go back, is logged.
    explicit BoneAnimationParam(const TiXmlElement* element);
    // Tracks are kept and deleted through this base.
    virtual ~BoneAnimationParam() = default;
    BoneAnimationParam(const BoneAnimationParam&) = delete;
    BoneAnimationParam& operator=(const BoneAnimationParam&) = delete;

    virtual void Clear() { keys.clear(); }
    // 0 for a track without keys.
    virtual float FirstValue() const;
    // Between the last key at or before t and the first after it. Before
    // the first key the first key's value, at or past the last the last's;
    // keys of one time give the later one's value from that time on.
    virtual float GetValue(float t) const;
    virtual int KeyCount() const { return static_cast<int>(keys.size()); }
    virtual float GetDuration() const { return duration; }
    virtual const std::string& GetName() const { return name; }

protected:
    // The value of a t outside the keys, or of a segment of no length, in
    // `value` (answer false); else the segment's ends and t's place in it
    // (not clamped).
    bool Segment(float t, const BoneParamKey*& from, const BoneParamKey*& to, float& u, float& value) const;

    std::string name; // stays empty: the set files a track under its own "name"
    float duration = 0.0f;
    std::vector<BoneParamKey> keys;
};
