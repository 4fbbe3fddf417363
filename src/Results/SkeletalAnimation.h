#pragma once
// One named animation of a skeleton: a bone animation for every bone of the
// drawing order, run, reset and blended together.
#include <map>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Results/DrawOrderEntry.h"
#include "Results/OneBoneAnimation.h"

class Message;
class SkeletonAnimator;

class SkeletalAnimation
{
public:
    // From a "SkeletalAnimation" element: one bone animation per bone of the
    // drawing order, from the first "OneBoneAnimation" of its name or empty.
    SkeletalAnimation(const Core::XmlNode* element, const std::vector<DrawOrderEntry>& drawOrder,
                      SkeletonAnimator* owner);
    SkeletalAnimation(const SkeletalAnimation&) = delete;
    SkeletalAnimation& operator=(const SkeletalAnimation&) = delete;

    void Advance(float dt);
    void Reset();
    // True when every bone animation has finished, and for none.
    bool AllFinished() const;
    // The first bone animation by name speaks for all: they blend together.
    bool IsBlendDone() const;
    // Every bone both animations move blends towards the other's first frame.
    void BlendTo(const std::map<std::string, OneBoneAnimation>& other);
    const std::string& GetName() const { return name; }
    // Texture steps reach the bones through the skeleton.
    void SendToSkeleton(const Message& message);
    float GetProgress() const;

    SkeletonAnimator* owner = nullptr;
    std::string name;
    bool canBeProgrammable = false;
    std::map<std::string, OneBoneAnimation> boneAnimations;
};
