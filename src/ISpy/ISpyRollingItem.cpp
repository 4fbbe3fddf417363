/*
 * Moves an item along a straight track and keeps its hit test, corner and children in step with
 * it. MouseMove records the stroke and whether it is over the item; Update turns the stroke into
 * velocity and velocity into rollPos. Displacement maps rollPos to a point, from which the rest is
 * derived.
 */
#include "ISpy/ISpyRollingItem.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "ISpy/ItemAttributes.h"
#include "math/MathUtils.h"

namespace {

// The physics step is capped, so a slow frame rolls less far.
const float kMaxStep = 0.01f;
const float kMaxVelocity = 100.0f;
const float kFriction = 100.0f;
const float kEndBrake = 2000.0f;

} // namespace

ISpyRollingItem::ISpyRollingItem(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (!attributes)
        return;
    start = FPoint(Core::GetFloatAttr(attributes, "pos0_x"), Core::GetFloatAttr(attributes, "pos0_y"));
    end = FPoint(Core::GetFloatAttr(attributes, "pos1_x"), Core::GetFloatAttr(attributes, "pos1_y"));
    push = Core::GetFloatAttrOr(attributes, "AddV", 0.1f);
    reaction = Core::GetFloatAttrOr(attributes, "reaction", 1.0f);
}

// Call this after the constructor of this class, which reads "AddV" into push and would undo the
// 0. Without a push the velocity stays at its initial 0 and the item rests at rollPos 0.5, the
// middle of the track.
void ISpyRollingItem::holdStill(const std::string& why)
{
    Core::LogError("ISpyField", "the rolling picture \"" + objectId + "\" has " + why + ": it stays still");
    push = 0.0f;
}

FPoint ISpyRollingItem::Displacement() const { return LerpPoint(start, end, std::fabs(rollPos)); }

IPoint ISpyRollingItem::Shift() const
{
    const FPoint p = Displacement();
    return IPoint(int(std::trunc(p.x)), int(std::trunc(p.y)));
}

// The point is moved back by the shift, so the base can test it as if the item had not moved.
bool ISpyRollingItem::IsPointInside(const IPoint& point) { return ISpyItem::IsPointInside(point - Shift()); }

void ISpyRollingItem::Update(float dt)
{
    ISpyPurchase::Update(dt);
    const float h = std::min(dt, kMaxStep);
    // A stroke to larger x pushes toward the end, whichever way the item runs.
    if (hover)
        velocity += math::Sign(rollPos) * (mouse.x - prevMouse.x) * push;
    // Speeds below 1 snap to 0, so friction ends in a true stop.
    velocity = std::fabs(velocity) < 1.0f ? 0.0f : TowardZero(velocity, kFriction * h);
    rollPos += velocity * h * h * reaction;
    // The sign of rollPos tells the leg of the trip: 1.005 becomes -1, the same place, and a
    // velocity still positive then carries it up to 0, back at the start. Crossing 0 turns the
    // item round without a brake.
    if (std::fabs(rollPos) > 1.0f) {
        // Still at the end, now running back.
        rollPos = rollPos > 1.0f ? -1.0f : 1.0f;
        velocity = std::fabs(velocity) < 1.0f ? 0.0f : TowardZero(velocity, kEndBrake * h);
    }
    if (std::fabs(velocity) > kMaxVelocity)
        velocity = math::Sign(velocity) * kMaxVelocity;
}

void ISpyRollingItem::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    hover = IsPointInside(point);
    prevMouse = mouse;
    mouse = FPoint(point);
}

math::Vector3 ISpyRollingItem::GetChildTransform(const FPoint&, bool)
{
    const FPoint p = Displacement();
    return math::Vector3(p.x, p.y, 0.0f);
}

IPoint ISpyRollingItem::GetTopLeft() { return ISpyItem::GetTopLeft() + Shift(); }
