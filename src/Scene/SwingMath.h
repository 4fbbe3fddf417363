#pragma once
// The damped pendulum that the swinging scene objects share: one step of
// the swing under its gravity, the push of a passing mouse and the speed
// limit that keeps a push from swinging it past its widest angle, and the
// hit test of a picture hung by its pivot. Angles in degrees, speeds in
// degrees per second.
#include <cmath>

#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/Vector3.h"

namespace Scene {

// Pictures turn clockwise for a positive angle.
const math::Vector3 kSwingAxis(0.0f, 0.0f, -1.0f);

// The model matrix pushed, then set for a picture hung at (x, y) at that
// scale and turned by angle about its pivot; the caller pops it.
void PushSwungTransform(float x, float y, float scaleX, float scaleY, float pivotX, float pivotY, float angle);

// The mouse as a hanging picture of that size tests it: half the
// picture's width to the left and its height up.
inline IPoint HangingPointer(const IRect& picture, const IPoint& pointer)
{
    return IPoint(pointer.x - picture.width / 2, pointer.y - picture.height);
}

// The shifted mouse inside the picture's rectangle, whose corner is the
// hanging point less the pivot.
inline bool InHangingPicture(const IRect& picture, float x, float y, float pivotX, float pivotY,
                             const IPoint& shifted)
{
    const IRect area(static_cast<int>(x - pivotX), static_cast<int>(y - pivotY), picture.width, picture.height);
    return area.Contains(shifted);
}

// One update: the angle moves by the speed, gravity pulls the speed back,
// and the speed is divided by the damping once per call, whatever dt is,
// so the swing dies faster at a higher frame rate.
inline void StepSwing(float& angle, float& speed, float dt, float gravity, float damping)
{
    const float radians = 3.14159265358979f / 180.0f;
    angle += dt * speed;
    speed = (speed - dt * gravity * std::sin(angle * radians)) / damping;
}

// The push of a mouse that moved dx pixels sideways, within the limit.
inline float SwingPush(int dx, float gain, float limit)
{
    float push = float(dx) * gain;
    if (push > limit)
        push = limit;
    else if (push < -limit)
        push = -limit;
    return push;
}

// The speed is held within the fastest a swing at this angle may have
// without passing the widest angle.
inline void LimitSwingSpeed(float& speed, float angle, float widestAngle, float gravity)
{
    const float radians = 3.14159265358979f / 180.0f;
    const float limit = gravity * (std::cos(angle * radians) - std::cos(widestAngle * radians));
    if (speed > limit)
        speed = limit;
    else if (speed < -limit)
        speed = -limit;
}

} // namespace Scene
