/*
 * Turns a needle after the mouse. MouseMove only stores the pointer, and Update works out the
 * angle every frame, so the needle goes on turning and wandering while the mouse rests.
 */
#include "ISpy/ISpyKompas.h"

#include <algorithm>
#include <cmath>

#include "ISpy/ItemAttributes.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kTurnSpeed = 360.0f;
// Beyond this distance the needle wanders its widest.
const float kSteadyRange = 100.0f;

} // namespace

ISpyKompas::ISpyKompas(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    whole = ReadRequiredTexture(attributes, "strelka", objectId, board, needle);
    if (Core::HasAttr(attributes, "x") && Core::HasAttr(attributes, "y"))
        needlePivot = math::Vector3(Core::GetFloatAttr(attributes, "x"), Core::GetFloatAttr(attributes, "y"), 0.0f);
    timeScale = Core::GetFloatAttrOr(attributes, "loc_time_scale", 1.0f);
}

void ISpyKompas::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    curMouse = point;
}

void ISpyKompas::Update(float dt)
{
    ISpyPurchase::Update(dt);
    const float vx = float(curMouse.x - topLeft.x) - needlePivot.x;
    const float vy = float(curMouse.y - topLeft.y) - needlePivot.y;
    const float k = std::min(std::sqrt(vx * vx + vy * vy) / kSteadyRange, 1.0f);
    // A zero vx would divide by zero. The arctangent covers only the right half, so the left half
    // gets 180 more: (-10, 10) gives -45 + 180 = 135.
    if (vx == 0.0f)
        needleTarget = vy > 0.0f ? 90.0f : -90.0f;
    else
        needleTarget = std::atan(vy / vx) * 180.0f / kPi + (vx < 0.0f ? 180.0f : 0.0f);

    wobbleClock += dt * timeScale;
    const float w = wobbleClock;
    const float wobble = std::sin(w) * 180.0f * std::sin(0.33f * w) + std::sin(10.4f * w + 0.34f * w) * 40.0f;
    // Squaring k calms the needle near the mouse: at 50 units only a quarter of the wobble counts.
    needleTarget += k * k * wobble;

    // The short way round.
    if (needleAngle - needleTarget > 180.0f)
        needleTarget += 360.0f;
    else if (needleAngle - needleTarget < -180.0f)
        needleTarget -= 360.0f;
    // The second test sees the needle already moved, so an upward step past the target is taken
    // back at once. At 0.02 s a step is 7.2 degrees, and a target 3 degrees ahead leaves the
    // needle where it was.
    if (needleTarget > needleAngle)
        needleAngle += kTurnSpeed * dt;
    if (needleTarget < needleAngle)
        needleAngle -= kTurnSpeed * dt;
}

void ISpyKompas::DrawTexture()
{
    Render::device->PushMatrix();
    if (texture)
        texture->Draw(0, 0);
    Render::device->Translate(needlePivot);
    // The picture is drawn unturned when needleAngle is -90.
    Render::device->Rotate(kZAxis, needleAngle + 90.0f);
    if (needle)
        needle->Draw(-(needle->GetTextureRect().width / 2), -(needle->GetBitmapRect().height / 2));
    Render::device->PopMatrix();
}
