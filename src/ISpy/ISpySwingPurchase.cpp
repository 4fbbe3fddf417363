/*
 * Holds what swinging pictures share: their tuning, the hit test, the place of children and one
 * step of the motion. A derived class supplies SwingAngle, and stepSwing takes the angle drawn
 * last as an argument. The pivot counts from the picture's corner, while the push rectangle uses
 * the same coordinates as topLeft.
 */
#include "ISpy/ISpySwingPurchase.h"

#include <cmath>

#include "Core/Log.h"
#include "ISpy/Moving.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.1415927f;

} // namespace

ISpySwingPurchase::ISpySwingPurchase(const Core::XmlNode* picture, ISpyField* board, bool pictureRect)
    : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "TranslationPointX") && Core::HasAttr(attributes, "TranslationPointY"))
        pivot = math::Vector3(Core::GetFloatAttr(attributes, "TranslationPointX"),
                              Core::GetFloatAttr(attributes, "TranslationPointY"), 0.0f);
    addV = Core::GetFloatAttrOr(attributes, "AddV", 1.0f);
    weight = Core::GetFloatAttrOr(attributes, "ves", 1.0f);
    friction = Core::GetFloatAttrOr(attributes, "trenie", 1.0f);
    reaction = Core::GetFloatAttrOr(attributes, "reaction", 1.0f);
    angleMax = Core::GetFloatAttrOr(attributes, "angle_max", 0.0f);
    // The default comes first so that a full set of "rect_" attributes can replace it; with one of
    // the four missing it stays.
    if (pictureRect)
        pushRect = IRect(topLeft, imageWidth(), imageHeight());
    if (Core::HasAttr(attributes, "rect_x") && Core::HasAttr(attributes, "rect_y") &&
        Core::HasAttr(attributes, "rect_w") && Core::HasAttr(attributes, "rect_h"))
        pushRect = IRect(Core::GetIntAttr(attributes, "rect_x"), Core::GetIntAttr(attributes, "rect_y"),
                         Core::GetIntAttr(attributes, "rect_w"), Core::GetIntAttr(attributes, "rect_h"));
    if (weight == 0.0f) {
        // The kick is divided by the weight.
        Core::LogError("ISpyField", "the swinging picture \"" + objectId + "\" has \"ves\" 0: it stays still");
        addV = 0.0f;
    }
}

bool ISpySwingPurchase::IsPointInside(const IPoint& point)
{
    return pushRect.Contains(point) || ISpyPurchase::IsPointInside(point);
}

FPoint ISpySwingPurchase::GetPivotPoint() const { return FPoint(topLeft) + FPoint(pivot.x, pivot.y); }

math::Vector3 ISpySwingPurchase::GetChildTransform(const FPoint& point, bool flag)
{
    // The child's place as seen from the pivot: corner (100, 50), pivot (20, 10) and point (130,
    // 90) give (10, 30).
    const FPoint d = point - FPoint(topLeft) - FPoint(pivot.x, pivot.y);
    return SwingChildTransform(d, SwingAngle(), flag) + ISpyPurchase::GetChildTransform(point, flag);
}

void ISpySwingPurchase::stepSwing(float h, float lastAngle)
{
    // The position moves with the velocity the last step left; only then is the velocity changed.
    swing += h * swingVelocity * 0.05f * reaction;
    // The pull opposes the swing, and the added 0.01 leaves some pull when the drawn angle is 0.
    // With weight 1, h 0.01 and 30 degrees it is (0.5 + 0.01) * 5 = 2.55.
    swingVelocity += math::Sign(-swing) * (std::sin(std::fabs(lastAngle) * kPi / 180.0f) + 0.01f) * (weight * h * 500.0f);
    swingVelocity += math::Sign(-swingVelocity) * (friction * h * 5.0f);
}
