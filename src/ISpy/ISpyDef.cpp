/*
 * Simulates a damped spring that stretches a picture vertically. MouseMove keeps the last two
 * mouse points and whether the mouse is over the push rectangle; Update turns their vertical
 * distance into speed, integrates it into squash and shifts the grid's rows, which DrawTexture
 * then draws. A squash of 1 is the resting shape.
 */
#include "ISpy/ISpyDef.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "ISpy/PictureGrid.h"
#include "Render/Texture.h"

namespace {

const int kGridSize = 3;
// The physics step is capped, so a slow frame does not fling the picture.
const float kMaxStep = 0.01f;
const float kSpring = 10.0f;

} // namespace

ISpyDef::ISpyDef(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), grid(kGridSize, kGridSize, true)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    addV = Core::GetFloatAttrOr(attributes, "AddV", 1.0f);
    maxScale = Core::GetFloatAttrOr(attributes, "maxScale", 0.0f);
    minScale = Core::GetFloatAttrOr(attributes, "minScale", 0.0f);
    friction = Core::GetFloatAttrOr(attributes, "trenie", 0.05f);
    // All four attributes are needed; with one missing, the picture's own rectangle serves.
    if (Core::HasAttr(attributes, "rect_x") && Core::HasAttr(attributes, "rect_y") &&
        Core::HasAttr(attributes, "rect_w") && Core::HasAttr(attributes, "rect_h"))
        pushRect = IRect(Core::GetIntAttr(attributes, "rect_x"), Core::GetIntAttr(attributes, "rect_y"),
                         Core::GetIntAttr(attributes, "rect_w"), Core::GetIntAttr(attributes, "rect_h"));
    else
        pushRect = IRect(topLeft, imageWidth(), imageHeight());
    // Update holds squash between these limits, so the resting value 1 must lie strictly between
    // them. A bad pair is only logged and the item is still built.
    if (!(maxScale > 1.0f && minScale < 1.0f))
        Core::LogError("ISpyField", "the deformation \"" + objectId +
                                        "\" needs a \"maxScale\" above 1 and a \"minScale\" below 1");
    LayGridOverPicture(grid, texture.get());
}

bool ISpyDef::IsPointInside(const IPoint& p)
{
    return p.x >= pushRect.x && p.x <= pushRect.x + pushRect.width && p.y >= pushRect.y &&
           p.y <= pushRect.y + pushRect.height;
}

void ISpyDef::MouseMove(const IPoint& p)
{
    ISpyPurchase::MouseMove(p);
    if (IsPointInside(p)) {
        mouseOver = true;
        // A sweep starts where the mouse comes in.
        if (prevMouse.y < 1 || curMouse.y < 1) {
            prevMouse = p;
            curMouse = p;
        }
    } else {
        mouseOver = false;
    }
    prevMouse = curMouse;
    curMouse = p;
}

void ISpyDef::Update(float dt)
{
    ISpyPurchase::Update(dt);
    const float a = std::min(dt, kMaxStep);
    if (mouseOver) {
        const float d = float(curMouse.y - prevMouse.y);
        // A push counts while the motion is slow or addV and the speed have opposite signs, which
        // limits how far repeated pushes add up. With d 20, addV 1 and a 0.01, the speed drops by
        // 0.2.
        if (std::fabs(squashSpeed) < 1.0f || addV * squashSpeed < 0.0f)
            squashSpeed -= d * addV * a;
    }
    // The pull has constant strength, at most 0.1 a step, however far squash is from 1.
    if (squash < 1.0f)
        squashSpeed += kSpring * a;
    else if (squash > 1.0f)
        squashSpeed -= kSpring * a;
    // Friction applies per call, not per unit of time: 0.05 leaves 95% of the speed after each
    // update.
    squashSpeed *= 1.0f - friction;
    const float b = std::fabs(squash - 1.0f);
    squash += squashSpeed * a;
    // Close to rest and still approaching, the speed is cut hard so that the picture settles
    // instead of swinging on: at b 0.04, a speed of 0.5 becomes 0.02.
    if (std::fabs(squash - 1.0f) < b && b < 0.05f)
        squashSpeed *= b;
    // Stopping just inside the limit lets the spring take over from there: a maxScale of 1.5
    // leaves squash at 1.485.
    if (squash >= maxScale) {
        squashSpeed = 0.0f;
        squash = 0.99f * maxScale;
    }
    if (squash <= minScale) {
        squashSpeed = 0.0f;
        squash = 1.01f * minScale;
    }
    const float t = texture ? float(texture->GetTextureRect().height) : 0.0f;
    // Row 0 stays put and later rows move in proportion. With height 90 and squash 0.8, the rows
    // shift by 0, 6 and 12.
    for (int i = 0; i < kGridSize; ++i)
        for (int j = 0; j < kGridSize; ++j)
            grid.SetVertexOffset(j, i, 0.0f, (1.0f - squash) * t / 3.0f * float(i), 0);
}

void ISpyDef::DrawTexture()
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    grid.Draw();
}
