#pragma once
// Named bone parameter tracks read from one element: each "Param" child is
// a linear ("lerp") or eased ("ease") track filed under its "name".
#include <map>
#include <memory>
#include <string>

#include "Results/BoneAnimationParam.h"

class BoneAnimationParamSet
{
public:
    // Its "name" and the "Param" children; another "type" is skipped with a
    // log line, and a later track of a name replaces an earlier one.
    explicit BoneAnimationParamSet(const TiXmlElement* element);

    // Null for a name the set does not hold.
    BoneAnimationParam* GetParam(const std::string& paramName) const;
    const std::string& GetName() const { return name; }
    std::size_t Count() const { return params.size(); }

private:
    std::string name;
    std::map<std::string, std::unique_ptr<BoneAnimationParam>> params;
};
