/*
 * Turns vertical mouse strokes over a handle into speed and moves the handle between two stops.
 * MouseMove keeps the last two points; Update adds their difference to the speed, applies the fall
 * and limits the lift; DrawTexture shifts the handle by that lift. IsPointInside uses the same
 * lift, so the answering area travels with the handle.
 */
#include "ISpy/ISpyPump.h"

#include <algorithm>
#include <cmath>

#include "ISpy/ISpyField.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kMaxStep = 0.01f;
const float kFall = 80.0f;
// The handle rests a hair off either stop.
const float kRest = 0.1f;

} // namespace

ISpyPump::ISpyPump(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (board)
        handle = board->GetItemTexture(Core::GetStringAttr(picture, "textureId") + "_part");
    addV = Core::GetFloatAttrOr(attributes, "AddV", 1.0f);
    maxHeight = Core::GetFloatAttrOr(attributes, "maxHeight", 0.0f);
    handlePos = FPoint(Core::GetFloatAttr(attributes, "posX"), Core::GetFloatAttr(attributes, "posY"));
    const IRect handleRect = handle ? handle->GetBitmapRect() : IRect(0, 0, 0, 0);
    pushRect = IRect(topLeft.x + int(handlePos.x), topLeft.y + int(handlePos.y), handleRect.width, handleRect.height);
    // The four attributes replace the handle's own rectangle only together, and are taken as they
    // stand, without topLeft added.
    if (Core::HasAttr(attributes, "rect_x") && Core::HasAttr(attributes, "rect_y") &&
        Core::HasAttr(attributes, "rect_w") && Core::HasAttr(attributes, "rect_h"))
        pushRect = IRect(Core::GetIntAttr(attributes, "rect_x"), Core::GetIntAttr(attributes, "rect_y"),
                         Core::GetIntAttr(attributes, "rect_w"), Core::GetIntAttr(attributes, "rect_h"));
}

void ISpyPump::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    if (IsPointInside(point)) {
        mouseOver = true;
        // The first point inside has no stroke to measure.
        if (prevMouse.y < 1 || curMouse.y < 1)
            prevMouse = curMouse = point;
    } else {
        mouseOver = false;
    }
    prevMouse = curMouse;
    curMouse = point;
}

bool ISpyPump::IsPointInside(const IPoint& point)
{
    // Taking the lift off the point equals moving the rectangle: at lift 30 a point at y 140 is
    // tested as 110.
    return pushRect.Contains(point - IPoint(0, int(handleLift)));
}

void ISpyPump::Update(float dt)
{
    ISpyPurchase::Update(dt);
    // A frame longer than 0.01 seconds moves the handle by just 0.01 seconds' worth, which keeps
    // the step small.
    const float a = std::min(dt, kMaxStep);
    if (mouseOver)
        handleSpeed += float(curMouse.y - prevMouse.y) * addV * a * 200.0f;
    if (handleLift > kRest)
        handleSpeed -= kFall * a;
    handleLift += handleSpeed * a;
    // The other stop has to be tested after this one: with maxHeight 0 this leaves the lift at
    // -0.1, and the next test brings it to 0.1.
    if (handleLift >= maxHeight) {
        handleSpeed = 0.0f;
        handleLift = maxHeight - kRest;
    }
    if (handleLift <= 0.0f) {
        handleSpeed = 0.0f;
        handleLift = kRest;
    }
}

void ISpyPump::DrawTexture()
{
    Render::device->PushMatrix();
    // Flying, the handle is drawn at rest.
    if (state != Placed)
        handleLift = 0.0f;
    Render::device->Translate(math::Vector3(handlePos.x, handlePos.y + handleLift, 0.0f));
    if (handle)
        handle->Draw(0, 0);
    Render::device->PopMatrix();
    // Drawn after the handle, so the picture covers the part of the handle behind it.
    ISpyItem::DrawTexture();
}
