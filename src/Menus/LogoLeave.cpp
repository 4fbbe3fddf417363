#include "Menus/LogoLeave.h"

#include <algorithm>
#include <cmath>

#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"

namespace {

constexpr float kLongestSwingStep = 0.01f;

float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

} // namespace

void LogoLeave::Load(const Core::XmlNode* element)
{
    LogoSimple::Load(element);
    {
        RequiredAttributes required(element, kSettingsFile, "a \"Leave\" object");
        sway.amp = required.Float("amp");
        sway.timeScale = required.Float("timeScale");
        sway.dx = required.Float("dx");
        sway.dy = required.Float("dy");
    }
    const Core::XmlNode* centre = element ? element->first_node("PosCenter") : nullptr;
    RequiredAttributes required(centre, kSettingsFile, "a \"Leave\" object's \"PosCenter\"");
    const int x = required.Int("x");
    sway.pivot = IPoint(x, required.Int("y"));
    if (element)
        reaction = Core::GetFloatAttrOr(element, "reaction", reaction);
    previousMouse = IPoint(-1, -1);
    mouseSeen = false;
}

void LogoLeave::Draw()
{
    sway.texture = texture;
    sway.position = position;
    // The base angle turns the whole sway; the swing comes on top.
    sway.Draw(baseAngle + swingAngle);
}

void LogoLeave::Update(float dt)
{
    sway.Advance(dt);
    const float h = std::min(dt, kLongestSwingStep);
    // The last horizontal step of the mouse keeps pushing while it stays.
    if (mouseOver)
        swingSpeed += float(currentMouse.x - previousMouse.x) * pushFactor * h * 1000.0f;
    deflection += swingSpeed * h * 0.05f * reaction;
    swingSpeed += sign(-deflection) * (std::sin(std::fabs(swingAngle) / 180.0f * math::Pi) + 0.01f) *
                  (restoringStrength * h * 500.0f);
    swingSpeed += sign(-swingSpeed) * friction * h * 5.0f;
    if (std::fabs(deflection) > 1.0f) {
        deflection = sign(deflection);
        swingSpeed = 0.0f;
    }
    swingAngle = deflection * maxSwing;
}

void LogoLeave::MouseMove(IPoint point)
{
    const IPoint local = point - position;
    mouseOver = texture && local.x > 0 && local.y > 0 && local.x < texture->GetBitmapRect().width &&
                local.y < texture->GetBitmapRect().height;
    // The first place known has no step before it: the leaf is not pushed
    // as if the mouse had come from the screen's corner.
    previousMouse = mouseSeen ? currentMouse : point;
    currentMouse = point;
    mouseSeen = true;
}
