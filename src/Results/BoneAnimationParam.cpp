/*
 * Loads a track of keys and evaluates it at a given time. GetValue asks Segment for the two keys
 * around the time and interpolates between them, or returns the value Segment has already settled.
 * The scan in Segment relies on key times that do not go back; the constructor logs a breach but
 * keeps the keys.
 */
#include "Results/BoneAnimationParam.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlUtils.h"
#include "math/MathUtils.h"

namespace {

const char* const kLogTitle = "Bone parameters";

std::string TrackName(const TiXmlElement* element)
{
    const std::string name = Core::ElemStringAttrOr(element, "name", "");
    return name.empty() ? std::string("a track") : "the track \"" + name + "\"";
}

} // namespace

BoneAnimationParam::BoneAnimationParam(const TiXmlElement* element)
{
    // A null element leaves an empty track that lasts 0 seconds and reads 0.
    if (!element)
        return;
    duration = Core::ElemFloatAttr(element, "time");
    for (const TiXmlElement* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
        keys.push_back(BoneParamKey{Core::ElemFloatAttr(key, "value"), Core::ElemFloatAttr(key, "time")});
    if (keys.empty()) {
        Core::LogError(kLogTitle, TrackName(element) + " has no \"key\": it reads 0");
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) {
            Core::LogError(kLogTitle, TrackName(element) + ": the key times go back at key " +
                                          std::to_string(i + 1) + "; keys must be in time order");
            return;
        }
}

float BoneAnimationParam::FirstValue() const { return keys.empty() ? 0.0f : keys.front().value; }

bool BoneAnimationParam::Segment(float t, const BoneParamKey*& from, const BoneParamKey*& to, float& u,
                                 float& value) const
{
    std::size_t i = 0;
    // Stops at the first key later than t. With key times 0, 1, 1, 2 and t = 1 it stops at the
    // fourth, so the second of the equal keys starts the segment.
    while (i < keys.size() && !(keys[i].time > t))
        ++i;
    if (keys.empty()) {
        value = 0.0f;
        return false;
    }
    if (i == keys.size()) {
        value = keys.back().value;
        return false;
    }
    if (i == 0) {
        value = keys.front().value;
        return false;
    }
    from = &keys[i - 1];
    to = &keys[i];
    const float span = to->time - from->time;
    // Written negated so that a NaN span also ends here, before the division.
    if (!(span > 0.0f)) {
        value = to->value;
        return false;
    }
    // Keys at 2 and 4 with t = 3 give u = 0.5; values 10 and 30 then interpolate to 20.
    u = (t - from->time) / span;
    return true;
}

float BoneAnimationParam::GetValue(float t) const
{
    const BoneParamKey *from = nullptr, *to = nullptr;
    float u = 0.0f, value = 0.0f;
    if (!Segment(t, from, to, u, value))
        return value;
    return Lerp(from->value, to->value, u);
}
