/*
 * Loads a bone tree with its animations and moves the tree each frame by the current animation.
 * Load must succeed first; from then on root and current are both set, and several methods use
 * root after testing only current. In Update, time goes to the current animation, its poses go to
 * the tree, and the tree then updates itself. A blend runs inside the old animation while
 * pendingName holds the new one's name, and Update makes the switch once the blend is done. While
 * programmable is set, Update does nothing.
 */
#include "Results/SkeletonAnimator.h"

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "Skeleton";

} // namespace

SkeletonAnimator::~SkeletonAnimator() = default;

void SkeletonAnimator::clear()
{
    // The map holds plain pointers to bones that root owns, and current points into animations, so
    // both are emptied before their owners go.
    bones.clear();
    current = nullptr;
    animations.clear();
    root.reset();
    // Load starts with this call, so a freshly loaded figure stands still until Play, SetAnimation
    // or EndProgrammable, and a loop mode has to be set after loading.
    programmable = true;
    pendingName.clear();
    bonePaths.clear();
    loopMode = 0;
    drawOrder.clear();
}

bool SkeletonAnimator::Load(const Core::XmlNode* rootElement)
{
    clear();
    // A null root element ends up in the same refusal as a missing "Skeleton" or "Bone".
    const Core::XmlNode* skeleton = rootElement ? rootElement->first_node("Skeleton") : nullptr;
    const Core::XmlNode* rootBone = skeleton ? skeleton->first_node("Bone") : nullptr;
    if (!rootBone) {
        Core::LogError(kLogTitle, "skeleton refused: no \"Skeleton\" with a \"Bone\" in " +
                                      Scene::ElementText(rootElement));
        return false;
    }
    root = std::make_unique<Bone>(rootBone, nullptr);
    // Has to be read before the animations, since each of them builds its set of bones from
    // drawOrder.
    if (const Core::XmlNode* order = rootElement->first_node("DrawOrder")) {
        for (const Core::XmlNode* entry = order->first_node("Bone"); entry; entry = entry->next_sibling("Bone")) {
            std::string draw = "true";
            Core::ReadXmlAttribute(entry, "draw", draw);
            // Text other than exactly "true" keeps the entry from being drawn, but its bone is
            // still animated.
            drawOrder.push_back(DrawOrderEntry{Scene::RequiredAttr(entry, "nameBone", kLogTitle), draw == "true"});
        }
    }
    if (const Core::XmlNode* list = rootElement->first_node("SkeletalAnimations")) {
        for (const Core::XmlNode* element = list->first_node("SkeletalAnimation"); element;
             element = element->next_sibling("SkeletalAnimation")) {
            auto animation = std::make_unique<SkeletalAnimation>(element, drawOrder, this);
            const std::string name = animation->GetName();
            // Of two animations with the same name the later one in the file replaces the earlier.
            animations[name] = std::move(animation);
        }
    }
    // Every animation moves the bones of the drawing order; with no such
    // bone, or no animation, there is nothing to play or to ask whether it
    // has finished.
    if (drawOrder.empty() || animations.empty()) {
        // The message takes the root's name, so it must be logged before clear() destroys the
        // root. With both parts missing, only the drawing order is named.
        Core::LogError(kLogTitle, std::string("skeleton of \"") + root->GetName() + "\" refused: it has no " +
                                      (drawOrder.empty() ? "\"DrawOrder\" entry" : "\"SkeletalAnimation\""));
        clear();
        return false;
    }
    // The map is sorted, so the starting animation is the first by name and not the first in the
    // file.
    current = animations.begin()->second.get();
    root->RegisterBones(bones);
    return true;
}

void SkeletonAnimator::Draw()
{
    if (!root)
        return;
    for (const DrawOrderEntry& entry : drawOrder)
        if (entry.draw)
            root->DrawByName(entry.boneName);
}

void SkeletonAnimator::SetBoneDrawn(const std::string& boneName, bool draw)
{
    for (DrawOrderEntry& entry : drawOrder)
        if (entry.boneName == boneName)
            entry.draw = draw;
}

void SkeletonAnimator::DrawGroup(const std::string& groupName)
{
    if (!root)
        return;
    for (const DrawOrderEntry& entry : drawOrder) {
        // An entry that names no existing bone is passed over, as is one switched off by
        // SetBoneDrawn.
        const Bone* bone = GetBone(entry.boneName);
        if (entry.draw && bone && bone->GetGroup() == groupName)
            root->DrawByName(entry.boneName);
    }
}

void SkeletonAnimator::DrawMarked(const std::string& boneName)
{
    if (root)
        root->DrawMarked(boneName);
}

void SkeletonAnimator::Update(float dt)
{
    if (programmable || !current)
        return;
    // Checked before time advances, so the new animation is reset, advanced and shown within the
    // same update and no frame is lost at the switch.
    if (current->IsBlendDone()) {
        const auto pending = animations.find(pendingName);
        if (pending != animations.end()) {
            current = pending->second.get();
            current->Reset();
        }
    }
    // The order matters: the poses are worked out for the new time, then given to the bones, and
    // the tree updates from them.
    current->Advance(dt);
    root->ApplyAnimation(current->boneAnimations);
    root->UpdateTree(dt);
    // The finished pose has already gone to the bones, so the last frame is shown once before the
    // animation starts over. Loop modes other than 1 leave it finished.
    if (loopMode == 1 && current->AllFinished())
        current->Reset();
}

void SkeletonAnimator::blendInto(const std::string& animationName)
{
    // The result is used unchecked, so callers must ask HasAnimation first. A name that exists
    // also proves that a load succeeded and current is set.
    const auto found = animations.find(animationName);
    pendingName = animationName;
    // A blend starts from the pose shown now, a running blend's among them.
    current->BlendTo(found->second->boneAnimations);
}

void SkeletonAnimator::Play(const std::string& animationName)
{
    // Program control ends even for an unknown name; the current animation then simply carries on.
    programmable = false;
    if (HasAnimation(animationName))
        blendInto(animationName);
    else
        ReportAssertion("Call to undefined skeletal animation: " + animationName, kAssertionFailed, __FILE__,
                        __LINE__);
}

void SkeletonAnimator::PlayQuiet(const std::string& animationName)
{
    // While programmable is still set, Update stands still, so the blend started here makes no
    // progress until program control ends.
    if (HasAnimation(animationName))
        blendInto(animationName);
}

void SkeletonAnimator::SetAnimation(const std::string& animationName)
{
    programmable = false;
    const auto found = animations.find(animationName);
    if (found == animations.end())
        return;
    current = found->second.get();
    current->Reset();
}

bool SkeletonAnimator::IsFinished() const
{
    return !current || current->AllFinished();
}

std::string SkeletonAnimator::GetAnimationName() const
{
    return current ? current->GetName() : std::string();
}

void SkeletonAnimator::AcceptMessage(const Message& message)
{
    // Messages other than these two are dropped here.
    if (root && (message.is("Change Rotation Point") || message.is("Change Bone's Texture")))
        root->AcceptMessage(message);
}

void SkeletonAnimator::ResetPose()
{
    if (!current)
        return;
    // Advancing by zero lets the bone animations work out their first pose without time passing.
    // This bypasses Update, so it also works under program control.
    current->Reset();
    current->Advance(0.0f);
    root->ApplyAnimation(current->boneAnimations);
}

bool SkeletonAnimator::IsBlendDone() const
{
    return current && current->IsBlendDone();
}

float SkeletonAnimator::GetProgress() const
{
    return current ? current->GetProgress() : 0.0f;
}

bool SkeletonAnimator::CanBeProgrammable() const
{
    return current && current->canBeProgrammable;
}

Bone* SkeletonAnimator::GetBone(const std::string& boneName) const
{
    const auto found = bones.find(boneName);
    return found == bones.end() ? nullptr : found->second;
}

const std::vector<std::string>& SkeletonAnimator::GetBonePath(const std::string& boneName)
{
    const auto cached = bonePaths.find(boneName);
    if (cached != bonePaths.end())
        return cached->second;
    // An unknown bone is remembered too, with an empty path. References into a std::map survive
    // later insertions, so the returned path stays valid until clear().
    std::vector<std::string>& path = bonePaths[boneName];
    for (const Bone* bone = GetBone(boneName); bone; bone = bone->GetParent())
        path.push_back(bone->GetName());
    return path;
}

void SkeletonAnimator::PushBoneTransforms(const std::string& boneName, bool flipAnim)
{
    const std::vector<std::string>& path = GetBonePath(boneName);
    // Read backwards, from the root down, so that each bone's transform is applied inside its
    // parent's. For a path of hand, arm, body the pushes go body, arm, hand.
    for (auto name = path.rbegin(); name != path.rend(); ++name)
        if (Bone* bone = GetBone(*name))
            bone->PushTransform(flipAnim);
}

void SkeletonAnimator::PopBoneTransforms(const std::string& boneName)
{
    // Bone first and root last, the exact reverse of the pushes. Each push needs one pop with the
    // same bone name.
    for (const std::string& name : GetBonePath(boneName))
        if (Bone* bone = GetBone(name))
            bone->PopTransform();
}

IPoint SkeletonAnimator::GetBoneGlobalPosition(const std::string& boneName) const
{
    const Bone* bone = GetBone(boneName);
    // An unknown bone gives (0, 0), which a caller can't tell from a bone that really is there.
    return bone ? bone->GetGlobalPosition() : IPoint(0, 0);
}

void SkeletonAnimator::MouseMove(IPoint point)
{
    if (root)
        root->MouseMoveTree(point);
}

bool SkeletonAnimator::HitTest(IPoint point)
{
    return root && root->HitTestTree(point);
}

void SkeletonAnimator::Notify(int value)
{
    if (root)
        root->NotifyTree(value);
}

int SkeletonAnimator::GetTextureWidth() const
{
    return root ? root->GetTextureWidth() : 0;
}

int SkeletonAnimator::GetTextureHeight() const
{
    return root ? root->GetTextureHeight() : 0;
}
