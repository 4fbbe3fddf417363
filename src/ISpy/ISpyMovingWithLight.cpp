/*
 * Swings a lantern about its pivot and flickers its light and flame. MouseMove only records the
 * pointer; Update turns that into speed, swing and angle and advances flickerTime. DrawTexture
 * reads the angle and derives brightness and flame alpha from that clock, so drawing changes no
 * state of the lantern.
 */
#include "ISpy/ISpyMovingWithLight.h"

#include <algorithm>
#include <cmath>

#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kMaxStep = 0.01f;

} // namespace

ISpyMovingWithLight::ISpyMovingWithLight(const Core::XmlNode* picture, ISpyField* board)
    : ISpySwingPurchase(picture, board, false)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (board && Core::HasAttr(attributes, "light"))
        lightTexture = board->GetItemTexture(Core::GetStringAttr(attributes, "light"));
    timeScale = Core::GetFloatAttrOr(attributes, "time_scale", 1.0f);
    // A flame without its foot would hang anywhere: all three or none.
    if (board && Core::HasAttr(attributes, "tongue") && Core::HasAttr(attributes, "tongue_x") &&
        Core::HasAttr(attributes, "tongue_y")) {
        tongueTexture = board->GetItemTexture(Core::GetStringAttr(attributes, "tongue"));
        tonguePos = math::Vector3(Core::GetFloatAttr(attributes, "tongue_x"),
                                  Core::GetFloatAttr(attributes, "tongue_y"), 0.0f);
    }
}

void ISpyMovingWithLight::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    mouseOver = IsPointInside(point);
    prevMouse = curMouse;
    curMouse = point;
}

void ISpyMovingWithLight::Update(float dt)
{
    ISpyPurchase::Update(dt);
    // Caps the step at 0.01 s, so after a long frame the swing and flicker lag behind instead of
    // leaping.
    const float a = std::min(dt, kMaxStep);
    // The push scales with the step: a 5 pixel move with addV 0.002 at the full step of 0.01 adds
    // 0.1.
    if (mouseOver)
        swingVelocity += float(curMouse.x - prevMouse.x) * addV * a * 1000.0f;
    stepSwing(a, swingAngle);
    // The swing stops dead at its limit: 1.2 becomes 1 with no speed left, which draws exactly
    // angleMax.
    if (std::fabs(swing) > 1.0f) {
        swing = math::Sign(swing);
        swingVelocity = 0.0f;
    }
    swingAngle = swing * angleMax;
    flickerTime += a * timeScale;
    // Has to follow the assignment of swingAngle: swing keeps its value here and would tilt the
    // picture again.
    if (beingFound())
        swingVelocity = swingAngle = reaction = 0.0f;
}

float ISpyMovingWithLight::LightLevel() const
{
    const float t = flickerTime;
    // The slow product gives 0.6 to 0.9 and the fast one shifts that by up to 0.1, so the level
    // stays between 0.5 and 1; at time 0 it is 0.75. The angle slightly shifts the fast wave.
    const float level = (std::sin(0.43f * t) * std::sin(t + 0.34f) + 1.0f) * 0.15f + 0.6f +
                        std::sin(10.0f * t) * 0.1f * std::sin(7.39f * t + 0.01f * swingAngle);
    return std::min(level, 1.0f);
}

float ISpyMovingWithLight::FlameAlpha() const
{
    const float t = flickerTime;
    return std::sin(0.3f * t) * 0.25f * std::sin(t + 0.34f) + 0.75f;
}

void ISpyMovingWithLight::DrawTexture()
{
    Render::device->PushMatrix();
    Render::device->Translate(pivot);
    Render::device->Rotate(kZAxis, swingAngle);
    Render::device->Translate(-pivot);
    if (texture)
        texture->Draw(0, 0);
    const float level = LightLevel();
    if (tongueTexture) {
        Render::PushAlpha(FlameAlpha());
        Render::device->PushMatrix();
        // Moving to tonguePos before scaling keeps that point fixed while the flame shrinks and
        // grows with the light; half the width centres it there.
        Render::device->Translate(tonguePos);
        Render::device->ScaleUniform(level);
        tongueTexture->Draw(-(tongueTexture->GetTextureRect().width / 2), 0);
        Render::device->PopMatrix();
        Render::PopAlpha();
    }
    if (lightTexture) {
        Render::PushAlpha(level);
        lightTexture->Draw(0, 0);
        Render::PopAlpha();
    }
    Render::device->PopMatrix();
}
