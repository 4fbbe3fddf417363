#pragma once
// A bone parameter track whose every segment starts and ends slowly: the
// keys' place in their segment passes through the shared ease curve.
#include "Results/BoneAnimationParam.h"

class BoneAnimationParamWithEase : public BoneAnimationParam
{
public:
    explicit BoneAnimationParamWithEase(const TiXmlElement* element) : BoneAnimationParam(element) {}

    float GetValue(float t) const override;
};
