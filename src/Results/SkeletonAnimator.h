#pragma once
// One customer figure of the hidden-object board: the bone tree of its
// skeleton file, the drawing order, and the named animations it plays,
// blends between and draws.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "Results/Bone.h"
#include "Results/DrawOrderEntry.h"
#include "Results/SkeletalAnimation.h"

class SkeletonAnimator
{
public:
    SkeletonAnimator() = default;
    ~SkeletonAnimator();
    SkeletonAnimator(const SkeletonAnimator&) = delete;
    SkeletonAnimator& operator=(const SkeletonAnimator&) = delete;

    // Builds the figure from a skeleton file's root element. A file without
    // a root bone, a drawing order or an animation is refused with a log
    // line (false): the animator then draws nothing and counts as finished.
    bool Load(const Core::XmlNode* rootElement);
    // The bones of the drawing order, later ones over earlier ones.
    void Draw();
    void Update(float dt);
    // Blends into the named animation; the current one is reported until
    // the blend is over.
    void Play(const std::string& animationName);
    // As Play, without leaving program control and without the check.
    void PlayQuiet(const std::string& animationName);
    // Switches at once, without a blend.
    void SetAnimation(const std::string& animationName);
    bool IsFinished() const;
    bool IsFree() const { return !programmable; }
    void StartProgrammable() { programmable = true; }
    void EndProgrammable() { programmable = false; }
    std::string GetAnimationName() const;
    bool HasAnimation(const std::string& animationName) const { return animations.count(animationName) != 0; }
    // Bone messages the skeleton's animations send go to the root.
    void AcceptMessage(const Message& message);

    // The first frame of the current animation, shown at once.
    void ResetPose();
    bool IsBlendDone() const;
    float GetProgress() const;
    const std::string& GetPendingName() const { return pendingName; }
    bool CanBeProgrammable() const;
    void SetLoopMode(int mode) { loopMode = mode; }
    Bone* GetBone(const std::string& boneName) const;
    // Names from the bone up to the root, the bone first; empty for an
    // unknown bone.
    const std::vector<std::string>& GetBonePath(const std::string& boneName);
    // Moves the drawing into the named bone's frame, and back.
    void PushBoneTransforms(const std::string& boneName, bool flipAnim);
    void PopBoneTransforms(const std::string& boneName);
    IPoint GetBoneGlobalPosition(const std::string& boneName) const;
    void DrawGroup(const std::string& groupName);
    void DrawMarked(const std::string& boneName);
    void MouseMove(IPoint point);
    bool HitTest(IPoint point);
    void Notify(int value);
    int GetTextureWidth() const;
    int GetTextureHeight() const;

    const std::vector<DrawOrderEntry>& GetDrawOrder() const { return drawOrder; }
    // Takes every drawing-order entry of the bone into the drawing or out
    // of it (the bone still moves and carries its children).
    void SetBoneDrawn(const std::string& boneName, bool draw);
    Bone* GetRoot() const { return root.get(); }
    SkeletalAnimation* GetCurrent() const { return current; }

private:
    void clear();
    void blendInto(const std::string& animationName);

    std::map<std::string, Bone*> bones;
    std::unique_ptr<Bone> root;
    SkeletalAnimation* current = nullptr;
    bool programmable = true;
    std::string pendingName;
    std::map<std::string, std::vector<std::string>> bonePaths;
    int loopMode = 0;
    std::vector<DrawOrderEntry> drawOrder;
    std::map<std::string, std::unique_ptr<SkeletalAnimation>> animations;
};
