/*
 * Turns the "Param" children of an element into tracks, choosing the class by "type", and hands
 * them out by name.
 */
#include "Results/BoneAnimationParamSet.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlUtils.h"
#include "Results/BoneAnimationParamWithEase.h"

BoneAnimationParamSet::BoneAnimationParamSet(const TiXmlElement* element)
{
    if (!element)
        return;
    name = Core::ElemStringAttrOr(element, "name", "");
    for (const TiXmlElement* param = element->FirstChildElement("Param"); param;
         param = param->NextSiblingElement("Param")) {
        const std::string paramName = Core::ElemStringAttrOr(param, "name", "");
        const std::string type = Core::ElemStringAttrOr(param, "type", "");
        // Stays null unless a type matches exactly; a missing "type" reads as empty and is skipped
        // too.
        std::unique_ptr<BoneAnimationParam> track;
        if (type == "lerp")
            track = std::make_unique<BoneAnimationParam>(param);
        else if (type == "ease")
            track = std::make_unique<BoneAnimationParamWithEase>(param);
        if (!track) {
            Core::LogError("Bone parameters", "the set \"" + name + "\" skips the track \"" + paramName +
                                                  "\" of the unknown type \"" + type + "\"");
            continue;
        }
        // Assignment deletes an earlier track of that name, so the last one wins.
        params[paramName] = std::move(track);
    }
}

BoneAnimationParam* BoneAnimationParamSet::GetParam(const std::string& paramName) const
{
    auto it = params.find(paramName);
    // The set keeps ownership, so the pointer must not be deleted or outlive the set.
    return it == params.end() ? nullptr : it->second.get();
}
