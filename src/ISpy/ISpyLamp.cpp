/*
 * Eases a brightness up and down and draws the lamp's picture with it as alpha. The mouse handlers
 * only set lit and the target, and Update does the easing. The method attribute picks which
 * handler and which easing apply.
 */
#include "ISpy/ISpyLamp.h"

#include <algorithm>
#include <cmath>

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
// The mouse lights the lamp from this near.
const float kReach = 100.0f;

} // namespace

ISpyLamp::ISpyLamp(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "TranslationPointX") && Core::HasAttr(attributes, "TranslationPointY"))
        lampTransform = math::Vector3(Core::GetFloatAttr(attributes, "TranslationPointX"),
                                      Core::GetFloatAttr(attributes, "TranslationPointY"), 0.0f);
    // Without the attribute the lamp works by clicks.
    method = Core::GetStringAttrOr(attributes, "method", "onClick");
}

bool ISpyLamp::MouseDown(const IPoint& point)
{
    if (method == "onClick" && !parentName.empty() && parent && parent->IsPointInside(point))
        lit = !lit;
    return false;
}

void ISpyLamp::MouseMove(const IPoint& point)
{
    if (method != "onMove")
        return;
    // Nearness is measured from the parent's position, or from the lamp's own corner when it has
    // no parent.
    const IPoint reference = (!parentName.empty() && parent) ? parent->GetPosition() : GetTopLeft();
    const float dx = float(point.x - reference.x), dy = float(point.y - reference.y);
    const float d2 = dx * dx + dy * dy;
    if (d2 < kReach * kReach) {
        // At distance 0 the target is 100/101, just under full; at 50 it is about 0.5.
        brightnessTarget = (kReach - std::sqrt(d2)) / (kReach + 1.0f);
        lit = true;
    } else {
        lit = false;
        brightnessTarget = 0.0f;
    }
}

void ISpyLamp::Update(float dt)
{
    // A lamp never flies: the findable item's flight does not run for it.
    ISpyItem::Update(dt);
    if (method == "onClick") {
        // Lighting up takes half a second, going out a full one.
        if (lit && brightness < 1.0f)
            brightness = std::min(1.0f, brightness + 2.0f * dt);
        else if (!lit && brightness > 0.0f)
            brightness = std::max(0.0f, brightness - dt);
    } else if (method == "onMove") {
        // The brightness moves by at most 0.5 a second toward the target, so a quick mouse does
        // not make the lamp flash.
        if (brightness < 1.0f && brightness < brightnessTarget)
            brightness = std::min(1.0f, brightness + 0.5f * dt);
        else if (brightness > 0.0f && brightness > brightnessTarget)
            brightness = std::max(0.0f, brightness - 0.5f * dt);
    }
    // The pose is refreshed only while lit; a lamp going out fades in its last pose. The angle
    // comes in z and is moved out, since DrawTexture uses the vector as a translation.
    if (!parentName.empty() && lit && parent) {
        lampTransform = parent->GetChildTransform(FPoint(topLeft), true);
        lampAngle = lampTransform.z;
        lampTransform.z = 0.0f;
    }
}

void ISpyLamp::DrawTexture()
{
    Render::device->PushMatrix();
    Render::PushAlpha(brightness);
    Render::device->SetBlendMode(kAdditiveBlend);
    // Moving to the point, turning and moving back makes lampTransform the pivot; at angle 0 the
    // two moves cancel out.
    Render::device->Translate(lampTransform);
    Render::device->Rotate(kZAxis, lampAngle);
    Render::device->Translate(-lampTransform);
    if (texture)
        texture->Draw(0, 0);
    Render::device->SetBlendMode(kNormalBlend);
    Render::PopAlpha();
    Render::device->PopMatrix();
}
