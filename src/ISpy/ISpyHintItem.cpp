/*
 * Gives reward items their shared behaviour: switching on and off, the click test, messages to the
 * board, the tutorial glow and a trail that follows the picture. Derived items start a trail once
 * with StartTrail and then call PlaceTrail repeatedly while they move; both work on the same trail
 * pointer, which is null when nothing is running.
 */
#include "ISpy/ISpyHintItem.h"

#include <cmath>

#include "App/LayerWidgets.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const float kAngleStep = 0.1f;

} // namespace

ISpyHintItem::ISpyHintItem(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "angle"))
        angle = Core::GetFloatAttr(attributes, "angle");
}

void ISpyHintItem::SetActive(bool on)
{
    active = on;
    // Switching on also puts an item that was already taken back in its place, because the state
    // is overwritten whatever it was.
    state = on ? Placed : Gone;
    noShadow = !on;
}

float ISpyHintItem::NudgeAngle(bool decrease)
{
    angle += decrease ? -kAngleStep : kAngleStep;
    return angle;
}

bool ISpyHintItem::TakesClick(const IPoint& point) { return active && state == Placed && IsPointInside(point); }

// A 65 by 40 picture has its middle 32 right of and 20 below its corner.
IPoint ISpyHintItem::Centre() { return GetTopLeft() + IPoint(pictureWidth / 2, pictureHeight / 2); }

void ISpyHintItem::RunEffect(const IPoint& at, const std::string& effectName)
{
    if (!field)
        return;
    Message message("RunEffect", objectId);
    message.getVariables().setPoint("effPos", at);
    message.getVariables().setString("effName", effectName);
    field->AcceptMessage(message);
}

void ISpyHintItem::ToLevelWidget(const Message& message)
{
    if (GUI::Widget* widget = FindLayerWidget("ISpyField", "ISpyField"))
        widget->AcceptMessage(message);
}

void ISpyHintItem::DrawTutorialPulse()
{
    if (!texture)
        return;
    const float clock = field ? field->boardClock : 0.0f;
    Render::device->SetBlendMode(kAdditiveBlend);
    // The opacity swings between 0.2 and 0.9; taking the absolute sine makes one pulse last pi /
    // 4.5, about 0.7 on the board's clock. Without a board the clock is 0 and the glow stays at
    // 0.2.
    Render::PushAlpha(0.2f + 0.7f * std::fabs(std::sin(4.5f * clock)));
    texture->Draw(0, 0);
    Render::PopAlpha();
    Render::device->SetBlendMode(kNormalBlend);
}

void ISpyHintItem::SetScaleKeys(std::initializer_list<float> keys)
{
    scaleCurve.Clear();
    for (float key : keys)
        scaleCurve.addKey(key);
    // The gradients depend on the whole set of keys, so they are worked out after the last one is
    // added.
    scaleCurve.CalculateGradient(false);
}

ParticleEffect* ISpyHintItem::StartTrail(const std::string& effectName)
{
    trail = trailEffects.AddEffect(effectName);
    if (trail) {
        trail->setPosition(FPoint(Centre()));
        trail->Reset();
    }
    return trail;
}

void ISpyHintItem::PlaceTrail()
{
    // The effect system may have thrown a finished trail away already.
    if (trail && !trailEffects.IsEffectActive(trail))
        trail = nullptr;
    if (!trail)
        return;
    // The child transform of the origin is added as an offset, so the trail keeps to the picture's
    // middle as drawn in flight.
    const math::Vector3 o = GetChildTransform(FPoint(0.0f, 0.0f), false);
    trail->setPosition(FPoint(flightPosition.x + float(pictureWidth / 2) + o.x,
                              flightPosition.y + float(pictureHeight / 2) + o.y));
}
