/*
 * Plays the key tracks of one bone against a clock and returns its pose for the current moment.
 * The constructor fills the tracks, Advance moves the clock and sends due picture changes through
 * the owner to the skeleton, and Evaluate samples the tracks at the share of the length that has
 * run. StartBlend makes Evaluate read a second set of tracks, which lead from the present pose to
 * a target; this lasts until Reset switches back to the animation's own tracks.
 */
#include "Results/OneBoneAnimation.h"

#include "Core/Log.h"
#include "Core/Message.h"
#include "Results/SkeletalAnimation.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "Skeleton";

// The keys of a channel: one "step" child each, its value under the
// channel's own attribute name.
void ReadTrack(const Core::XmlNode* channel, const char* valueName, BoneKeyTrack& track)
{
    // These times are shares of the length, from 0 to 1, because Evaluate samples with fraction().
    // The times of the texture steps are compared with the clock itself and are in its units.
    for (const Core::XmlNode* step = channel->first_node("step"); step; step = step->next_sibling("step"))
        track.AddKey(Core::GetFloatAttr(step, valueName), Core::GetFloatAttr(step, "time"));
}

} // namespace

OneBoneAnimation::OneBoneAnimation(const Core::XmlNode* element, float duration_, const std::string& boneName_,
                                   SkeletalAnimation* owner_)
    : boneName(boneName_), duration(duration_), baseDuration(duration_), owner(owner_)
{
    if (!element)
        return;
    const struct
    {
        const char* name;
        BoneKeyTrack& track;
    } channels[] = {{"angle", angle}, {"x", x}, {"y", y}};
    for (const auto& channel : channels) {
        if (const Core::XmlNode* node = element->first_node(channel.name))
            ReadTrack(node, channel.name, channel.track);
        else
            Core::LogError(kLogTitle, "bone \"" + boneName + "\": no \"" + channel.name + "\" track in " +
                                          Scene::ElementText(element) + "; it stays at 0");
    }
    if (const Core::XmlNode* node = element->first_node("yBound")) {
        ReadTrack(node, "yBound", yBound);
    } else {
        // This track is optional: a missing one is set flat at 0 and not logged, unlike the three
        // channels above.
        yBound.AddKey(0.0f, 0.0f);
        yBound.AddKey(0.0f, 1.0f);
    }
    if (const Core::XmlNode* node = element->first_node("texture")) {
        for (const Core::XmlNode* step = node->first_node("step"); step; step = step->next_sibling("step"))
            textureSteps.push_back(
                TextureStep{Core::GetStringAttr(step, "name"), false, Core::GetFloatAttr(step, "time")});
    }
}

float OneBoneAnimation::fraction() const
{
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

void OneBoneAnimation::Advance(float dt)
{
    elapsed += dt;
    // Steps are tested before the clock stops at the end, so a step at
    // exactly the length fires in the update that runs past it.
    for (TextureStep& step : textureSteps) {
        // In an animation 1.0 long, a step at 1.0 does not fire when the clock stands at 0.98. An
        // update of 0.04 takes it to 1.02, the step fires, and the clock is then set back to 1.0.
        // The fired mark is needed because the comparison stays true afterwards.
        if (step.fired || !(step.time < elapsed))
            continue;
        step.fired = true;
        Message change("Change Bone's Texture", boneName);
        change.getVariables().setString("textureName", step.textureName);
        if (owner)
            owner->SendToSkeleton(change);
    }
    if (elapsed >= duration) {
        elapsed = duration;
        if (!blending)
            finished = true;
    }
}

// Also undoes a length given by SetDuration or StartBlend, and arms the texture steps again. The
// tracks keep their keys.
void OneBoneAnimation::Reset()
{
    elapsed = 0.0f;
    duration = baseDuration;
    finished = false;
    blending = false;
    for (TextureStep& step : textureSteps)
        step.fired = false;
}

BonePose OneBoneAnimation::Evaluate() const
{
    const float t = fraction();
    BonePose pose;
    if (blending) {
        pose.angle = blendAngle.GetValue(t);
        pose.shift = FPoint(blendX.GetValue(t), blendY.GetValue(t));
        pose.yBound = blendYBound.GetValue(t);
    } else {
        pose.angle = angle.GetValue(t);
        pose.shift = FPoint(x.GetValue(t), y.GetValue(t));
        pose.yBound = yBound.GetValue(t);
    }
    return pose;
}

BonePose OneBoneAnimation::PoseAtStart() const
{
    BonePose pose;
    pose.angle = angle.GetValue(0.0f);
    pose.shift = FPoint(x.GetValue(0.0f), y.GetValue(0.0f));
    pose.yBound = yBound.GetValue(0.0f);
    return pose;
}

void OneBoneAnimation::StartBlend(const BonePose& target, float blendTime)
{
    // Has to be taken before Reset, which sets the clock to 0 and drops a running blend. Taken
    // here, a blend started in the middle of another goes on from the pose on screen.
    const BonePose pose = Evaluate();
    Reset();
    // Set after Reset, which would put the base length back; the blending mark below follows it
    // for the same reason.
    duration = blendTime;
    const auto twoKeys = [](BoneKeyTrack& track, float from, float to) {
        track.Clear();
        track.AddKey(from, 0.0f);
        track.AddKey(to, 1.0f);
    };
    twoKeys(blendAngle, pose.angle, target.angle);
    twoKeys(blendX, pose.shift.x, target.shift.x);
    twoKeys(blendY, pose.shift.y, target.shift.y);
    twoKeys(blendYBound, pose.yBound, target.yBound);
    blending = true;
}

bool OneBoneAnimation::IsBlendDone() const
{
    // The exact comparison holds because Advance assigns the duration to the clock at the end.
    return blending && elapsed == duration;
}

float OneBoneAnimation::GetProgress() const
{
    return fraction();
}

void OneBoneAnimation::Clear()
{
    x.Clear();
    y.Clear();
    angle.Clear();
    yBound.Clear();
    textureSteps.clear();
    finished = false;
}
