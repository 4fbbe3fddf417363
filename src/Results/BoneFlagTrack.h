#pragma once
// A named list of on/off keys for a bone, read from a TinyXML element: each
// "key" child's "value" is kept as text and is on when it is "true".
#include <string>
#include <vector>

class TiXmlElement;

struct BoneFlag
{
    std::string text;
    bool on = false;
    // Seconds: the key's "time", or its place in the list (0, 1, 2, ...)
    // when it has none.
    float time = 0.0f;
};

class BoneFlagTrack
{
public:
    explicit BoneFlagTrack(const TiXmlElement* element);

    // The flag of the last key whose time is at or before t; off before
    // the first key and for a track without keys.
    bool IsOn(float t) const;
    const std::string& GetName() const { return name; }
    const std::vector<BoneFlag>& GetFlags() const { return flags; }

private:
    std::string name;
    std::vector<BoneFlag> flags;
};
