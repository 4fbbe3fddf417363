#pragma once
// The settings of an effect a scene object starts when it is clicked or
// keeps running: which effect, where around a point, how many at once and
// how often. Read from one child element of the object's description and
// written back with exactly the keys that were read.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class EffectsContainer;
class TiXmlElement;

class EffectEmitter
{
public:
    EffectEmitter() = default;

    // From the first child element of that name; without one, or without
    // its "name", the emitter stays empty and never starts anything.
    void Load(const Core::XmlNode* element, const std::string& childName);
    void AddTime(float dt) { timer += dt; }
    // One effect in the container unless a limit refuses it: around the
    // point, or at a random place around the origin for an x of -1 or less.
    void Emit(EffectsContainer& container, const IPoint& point);
    // A child element of the name it was read from, in place of the old
    // ones of that name; none when empty.
    void Save(TiXmlElement* element) const;

    float timer = 0.0f;
    std::string elementName;
    std::string effectName;
    IPoint position;
    IPoint randomSpread;
    int numSimult = 999;
    float intervalBetween = 0.0f;
    bool disableFish = false;
    IPoint origin;
    std::vector<std::string> keysRead;

private:
    bool wasRead(const char* key) const;
};
