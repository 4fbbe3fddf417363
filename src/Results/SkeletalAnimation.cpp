/*
 * Passes time, resets and blends on to a map of bone animations keyed by bone name, and answers
 * questions about the whole from the same map. The constructor fills the map from the drawing
 * order, and each entry is handed a pointer to this object. Messages for the figure go the other
 * way, through SendToSkeleton to the owner, which has to outlive this object.
 */
#include "Results/SkeletalAnimation.h"

#include "Core/Message.h"
#include "Core/StringUtils.h"
#include "Results/SkeletonAnimator.h"
#include "Scene/SceneXml.h"

namespace {

// Blends between animations take this long.
constexpr float kBlendTime = 0.3f;

const Core::XmlNode* FirstBoneAnimation(const Core::XmlNode* element, const std::string& boneName)
{
    for (const Core::XmlNode* node = element->first_node("OneBoneAnimation"); node;
         node = node->next_sibling("OneBoneAnimation"))
        if (Core::GetStringAttr(node, "nameBone") == boneName)
            return node;
    return nullptr;
}

} // namespace

SkeletalAnimation::SkeletalAnimation(const Core::XmlNode* element, const std::vector<DrawOrderEntry>& drawOrder,
                                     SkeletonAnimator* owner_)
    : owner(owner_)
{
    name = Scene::RequiredAttr(element, "name", "Skeleton");
    const float duration = Core::StrToFloat(Scene::RequiredAttr(element, "time", "Skeleton"));
    canBeProgrammable = Core::GetStringAttr(element, "CanBeProgrammble") == "true";
    // A bone listed twice in the drawing order still gets one animation, because emplace keeps the
    // entry already there.
    for (const DrawOrderEntry& entry : drawOrder)
        boneAnimations.emplace(entry.boneName,
                               OneBoneAnimation(FirstBoneAnimation(element, entry.boneName), duration,
                                                entry.boneName, this));
}

void SkeletalAnimation::Advance(float dt)
{
    for (auto& bone : boneAnimations)
        bone.second.Advance(dt);
}

void SkeletalAnimation::Reset()
{
    for (auto& bone : boneAnimations)
        bone.second.Reset();
}

bool SkeletalAnimation::AllFinished() const
{
    for (const auto& bone : boneAnimations)
        if (!bone.second.finished)
            return false;
    return true;
}

bool SkeletalAnimation::IsBlendDone() const
{
    // False for an empty map, so an animation without bones never reports a blend as over.
    return !boneAnimations.empty() && boneAnimations.begin()->second.IsBlendDone();
}

void SkeletalAnimation::BlendTo(const std::map<std::string, OneBoneAnimation>& other)
{
    for (auto& bone : boneAnimations) {
        // A bone the other animation lacks gets no blend and goes on with its own motion.
        const auto target = other.find(bone.first);
        if (target != other.end())
            bone.second.StartBlend(target->second.PoseAtStart(), kBlendTime);
    }
}

void SkeletalAnimation::SendToSkeleton(const Message& message)
{
    if (owner)
        owner->AcceptMessage(message);
}

float SkeletalAnimation::GetProgress() const
{
    return boneAnimations.empty() ? 0.0f : boneAnimations.begin()->second.GetProgress();
}
