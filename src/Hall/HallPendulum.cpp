/*
 * Sets up a swinging fitting with a fixed gravity of 50 and leaves the motion, the light and the
 * pushes to its base class. Each frame moves the object first and the swing second, and mouse
 * points are shifted before they are used.
 */
#include "Hall/HallPendulum.h"

namespace {

const float kPendulumGravity = 50.0f;

} // namespace

HallPendulum::HallPendulum(const Core::XmlNode* element, const std::string& name_, float touchAngle, float gain,
                           float limit, float damp, float sway)
    : HallSwingingFitting(element, name_, touchAngle, gain, limit, damp, sway, kPendulumGravity, true)
{
}

HallPendulum::~HallPendulum() = default;

void HallPendulum::Draw()
{
    if (buying)
        DrawArriving();
    else
        DrawHanging();
}

void HallPendulum::Update(float dt)
{
    VevezAppearObject::Update(dt);
    Swing(dt);
}

bool HallPendulum::MouseDown(const IPoint& point)
{
    if (effectName.empty())
        return false;
    const IPoint p = Shifted(point);
    GardenObject::MouseDown(p);
    ToggleLight(p);
    return false;
}

void HallPendulum::MouseMove(const IPoint& point)
{
    const IPoint p = Shifted(point);
    VevezAppearObject::MouseMove(p);
    if (InHitRect(p))
        Push(p);
    // Cleared after the base move, which may set them, so EndMove starts with neither flag set.
    underMouse = false;
    highlighted = false;
    EndMove(p);
}

void HallPendulum::StartBuying(bool on, float pause)
{
    VevezAppearObject::StartBuying(on, pause);
    // Set after the base call, and for both values of the switch.
    speed = 20.0f;
}
