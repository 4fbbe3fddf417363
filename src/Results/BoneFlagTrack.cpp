/*
 * Reads a bone's on/off keys in file order and answers for a time by scanning them, which relies
 * on ascending times.
 */
#include "Results/BoneFlagTrack.h"

#include <tinyxml.h>

#include "Core/XmlUtils.h"

BoneFlagTrack::BoneFlagTrack(const TiXmlElement* element)
{
    if (!element)
        return;
    name = Core::ElemStringAttrOr(element, "name", "");
    for (const TiXmlElement* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        BoneFlag flag;
        flag.text = Core::ElemStringAttrOr(key, "value", "");
        flag.on = flag.text == "true";
        // The size is taken before the push, so a third key without a time gets 2.
        flag.time = Core::ElemFloatAttrOr(key, "time", static_cast<float>(flags.size()));
        flags.push_back(flag);
    }
}

bool BoneFlagTrack::IsOn(float t) const
{
    bool on = false;
    for (const BoneFlag& flag : flags) {
        if (flag.time > t)
            break;
        on = flag.on;
    }
    return on;
}
