/*
 * Turns sideways pointer movement into the angle of a swaying picture. TrackMouse records the last
 * two pointer positions and whether the pointer is over the picture; Update feeds their difference
 * into a damped spring and Draw passes the resulting angle on. TrackMouse has to run every frame,
 * since an old difference would otherwise push again.
 */
#include "Screens/LSLeaves.h"

#include <algorithm>
#include <cmath>

#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"

namespace {
// The spring never integrates more than this per frame, so that a long
// frame cannot throw it.
constexpr float kLongestStep = 0.01f;
} // namespace

LSLeaves::LSLeaves(const Core::XmlNode* element)
    : LSObject(element), sway(element, "a \"Leave\" element"),
      reaction(Core::GetFloatAttrOr(element, "reaction", 3.0f))
{
    RequiredAttributes required(element, "LoadScreen_Objects.xml", "a \"Leave\" element");
    const int x = required.Int("x");
    sway.position = IPoint(x, required.Int("y"));
}

void LSLeaves::Update(float dt)
{
    sway.Advance(dt);
    const float h = std::min(dt, kLongestStep);
    // A move of 10 pixels in a step of 0.01 s adds 10 * 0.01 * 0.01 * 1000 = 1 to the speed.
    if (mouseOver)
        springVel += float(mouseNow.x - mousePrev.x) * pushFactor * h * 1000.0f;
    springPos += reaction * springVel * h * 0.05f;
    // The pull grows with the sine of the last angle; the added 0.01 keeps some pull near the
    // middle, where the sine fades to nothing.
    springVel += math::Sign(-springPos) * (std::sin(std::fabs(angle) / 180.0f * math::Pi) + 0.01f) * stiffness * h *
                 500.0f;
    springVel += math::Sign(-springVel) * damping * h * 5.0f;
    // At either stop the speed is dropped too, or it would hold the leaves against the stop until
    // the spring had used it up.
    if (std::fabs(springPos) > 1.0f) {
        springPos = math::Sign(springPos);
        springVel = 0.0f;
    }
    angle = springPos * angleScale;
}

void LSLeaves::Draw() { sway.Draw(angle); }

void LSLeaves::TrackMouse(const IPoint& mouse)
{
    const IPoint p = mouse - sway.position;
    const IRect size = sway.texture ? sway.texture->GetBitmapRect() : IRect();
    mouseOver = p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height;
    mousePrev = mouseNow;
    mouseNow = mouse;
}
