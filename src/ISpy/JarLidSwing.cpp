/*
 * Computes a jar lid's pose from progress and a clock, keeping no state of its own. The caller
 * feeds the pose of one move into the next: the cord angle left by the swing is the base of the
 * hang, and settling works on the caller's own values.
 */
#include "ISpy/JarLidSwing.h"

#include <cmath>

#include "math/MathUtils.h"

namespace {

float wobble(float clock) { return 7.0f * std::sin(clock) + 3.0f * std::sin(1.234f * clock + 2.3424f); }

} // namespace

JarLidPose SwingJarLid(FPoint from, FPoint to, float p, float clock, float lift, float lean, bool back)
{
    // q is 0 at the jar and 1 away from it on both ways, so the way back starts with the lean the
    // way out ended with.
    const float q = back ? 1.0f - p : p;
    JarLidPose pose;
    pose.offset = LerpPoint(from, to, p);
    pose.offset.y += lift * std::sin(math::Pi * ease(p, 0.2f, 0.0f));
    // The sine is zero at both ends, so the wobble fades out there whatever the clock says.
    pose.spin = std::sin(math::Pi * p) * wobble(clock) + Lerp(0.0f, lean, q);
    pose.tilt = back ? 50.0f * std::sin(math::Pi * p) : 40.0f * std::sin(math::Pi * ease(p, 0.05f, 0.95f));
    pose.cordAngle = -pose.tilt - 1.5f * pose.spin + Lerp(0.0f, -65.0f, q) +
                     60.0f * (1.0f - std::cos(math::Pi * ease(q, 0.05f, 0.95f)));
    return pose;
}

float HangingJarCord(float cordBase, float p, float clock)
{
    return cordBase + (1.0f - std::sin(math::Pi * p / 2.0f)) * (-30.0f * std::sin(clock / 2.0f));
}

void SettleJarLid(FPoint& offset, float& spin, float& tilt, float& cordAngle, float p)
{
    // The share is taken of what is left: two calls with p 0.5 leave a quarter.
    offset = LerpPoint(offset, FPoint(0.0f, 0.0f), p);
    spin = Lerp(spin, 0.0f, p);
    tilt = Lerp(tilt, 0.0f, p);
    cordAngle = Lerp(cordAngle, 0.0f, p);
}
