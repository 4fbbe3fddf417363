#pragma once
// The damped pendulum that the swinging scene objects share: one step of
// the swing under its gravity, the push of a passing mouse and the speed
// limit that keeps a push from swinging it past its widest angle. Angles
// in degrees, speeds in degrees per second.
#include <cmath>

namespace Scene {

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
