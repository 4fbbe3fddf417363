/*
 * Draws a picture and, over it, a blade texture turning about a hub point, faster while the mouse
 * is inside. MouseMove notes whether the mouse is inside, Update turns that into speedMix and
 * bladeAngle, and DrawTexture rotates the blades by that angle. speedMix stays between 0 and 1 and
 * blends the two speeds.
 */
#include "ISpy/ISpyPlopeller.h"

#include <algorithm>

#include "ISpy/ItemAttributes.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kSpeedUp = 1.0f;
const float kSlowDown = 0.25f;

} // namespace

ISpyPlopeller::ISpyPlopeller(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    whole = ReadRequiredTexture(attributes, "tex_lopasti", objectId, board, bladeTexture);
    // The attributes count turns per second: 0.5 becomes 180 degrees per second.
    slowSpeed = Core::GetFloatAttr(attributes, "speed_0") * 360.0f;
    fastSpeed = Core::GetFloatAttr(attributes, "speed_1") * 360.0f;
    hub = math::Vector3(Core::GetFloatAttrOr(attributes, "x", 0.0f), Core::GetFloatAttrOr(attributes, "y", 0.0f),
                        0.0f);
}

void ISpyPlopeller::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    mouseOver = IsPointInside(point);
}

bool ISpyPlopeller::IsPointInside(const IPoint& point)
{
    if (ISpyPurchase::IsPointInside(point))
        return true;
    if (!bladeTexture)
        return false;
    const IRect blades = bladeTexture->GetTextureRect();
    // Makes the blades' corner the origin: with topLeft (100, 100), hub (50, 40) and 60 by 60
    // blades, the point (150, 140) becomes (30, 30), their middle.
    const IPoint r =
        point - IPoint(int(hub.x), int(hub.y)) + IPoint(blades.width / 2, blades.height / 2) - topLeft;
    return r.x > 0 && r.x < blades.width && r.y > 0 && r.y < blades.height;
}

void ISpyPlopeller::Update(float dt)
{
    ISpyPurchase::Update(dt);
    bladeAngle += dt * Lerp(slowSpeed, fastSpeed, speedMix);
    speedMix = mouseOver ? std::min(1.0f, speedMix + kSpeedUp * dt) : std::max(0.0f, speedMix - kSlowDown * dt);
}

void ISpyPlopeller::DrawTexture()
{
    Render::device->PushMatrix();
    if (texture)
        texture->Draw(0, 0);
    Render::device->Translate(hub);
    // Rotating after the move to the hub and before the half-size shift turns the blades about
    // their own centre.
    Render::device->Rotate(kZAxis, bladeAngle);
    if (bladeTexture) {
        const IRect blades = bladeTexture->GetTextureRect();
        Render::device->Translate(math::Vector3(-float(blades.width) / 2.0f, -float(blades.height) / 2.0f, 0.0f));
        bladeTexture->Draw(0, 0);
    }
    Render::device->PopMatrix();
}
