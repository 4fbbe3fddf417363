/*
 * Joins two bases, ISpyPurchase for the finding and Moving for the swing and the drawing, with the
 * purchase side handled first in updates and mouse moves.
 */
#include "ISpy/ISpyMovingPurchase.h"

#include "Render/Texture.h"

ISpyMovingPurchase::ISpyMovingPurchase(const Core::XmlNode* picture, ISpyField* board)
    : Moving(picture, board), ISpyPurchase(picture, board)
{
    if (!swingTexture)
        swingTexture = texture;
    // Below 1 counts as not given, for x and y separately.
    if (center.x < 1)
        center.x = position.x;
    if (center.y < 1)
        center.y = position.y;
    // One side below 1 replaces both: 120 by 0 becomes the whole image, and the pivot is read
    // afresh too.
    if (rectHeight < 1.0f || rectWidth < 1.0f) {
        rectWidth = float(imageWidth());
        rectHeight = float(imageHeight());
        const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
        pivot = IPoint(Core::GetIntAttr(attributes, "TranslationPointX"),
                       Core::GetIntAttr(attributes, "TranslationPointY"));
    }
}

void ISpyMovingPurchase::DrawTexture() { Moving::Draw(); }

void ISpyMovingPurchase::Update(float dt)
{
    ISpyPurchase::Update(dt);
    // Without "AddV" the picture never swings.
    if (addVGiven)
        Moving::Update(dt);
}

void ISpyMovingPurchase::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    SetMousePoint(point);
}

math::Vector3 ISpyMovingPurchase::GetChildTransform(const FPoint& point, bool flag)
{
    // Both transforms take the point relative to topLeft, and their results add up.
    const FPoint q = point - FPoint(topLeft);
    return ISpyItem::GetChildTransform(q, false) + Moving::GetChildTransform(q, flag);
}
