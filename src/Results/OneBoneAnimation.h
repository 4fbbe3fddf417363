#pragma once
// The motion of one bone within one skeletal animation: its key tracks, the
// picture changes it makes at given times, and the short blend that carries
// the bone from the pose it shows into the start of another animation.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Results/BoneKeyTrack.h"
#include "math/FPoint.h"

class SkeletalAnimation;

// A change of the bone's picture, sent once the animation has run past it.
struct TextureStep
{
    std::string textureName;
    bool fired = false;
    // Seconds from the start of the animation.
    float time = 0.0f;
};

struct BonePose
{
    float angle = 0.0f; // degrees
    FPoint shift;
    float yBound = 0.0f;
};

class OneBoneAnimation
{
public:
    // From a "OneBoneAnimation" element, or with empty tracks and no steps
    // when there is none (a bone the animation leaves alone).
    OneBoneAnimation(const Core::XmlNode* element, float duration, const std::string& boneName,
                     SkeletalAnimation* owner);

    // Runs the clock, sends the texture steps it passes, and stops on the
    // last pose; a blend never counts as finished.
    void Advance(float dt);
    void Reset();
    BonePose Evaluate() const;
    // The first frame of the animation's own tracks, blend or not.
    BonePose PoseAtStart() const;
    // From the pose shown now to the target over blendTime.
    void StartBlend(const BonePose& target, float blendTime);
    bool IsBlendDone() const;
    float GetProgress() const;
    void SetDuration(float value) { duration = value; }
    void Clear();

    BoneKeyTrack x, y, angle, yBound;
    BoneKeyTrack blendX, blendY, blendAngle, blendYBound;
    bool blending = false;
    std::string boneName;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float baseDuration = 0.0f;
    bool finished = false;
    SkeletalAnimation* owner = nullptr;
    std::vector<TextureStep> textureSteps;

private:
    // The share of the length that has run; an animation of no length is
    // at its end.
    float fraction() const;
};
