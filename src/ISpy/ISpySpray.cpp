/*
 * Draws a hand beneath the spray can's picture, turned for a short while after each start.
 * HandAngle derives the turn from the base's sinceStart and delay, so no timer is kept here;
 * DrawTexture draws the hand first and lets the base paint over it.
 */
#include "ISpy/ISpySpray.h"

#include "ISpy/ISpyField.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// The hand's pivot on the picture, and its picture's corner from the pivot.
const math::Vector3 kHandPivot(22.0f, 93.0f, 0.0f);
const IPoint kHandCorner(-22, -31);
const float kPressAngle = 40.0f;

} // namespace

ISpySpray::ISpySpray(const Core::XmlNode* picture, ISpyField* board) : ISpyClickEffect(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "SprayHand") && field)
        handTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "SprayHand"));
}

float ISpySpray::HandAngle() const
{
    // For a sinceStart of 0 or more, this also keeps a delay of 0 from reaching the division.
    if (!(sinceStart < delay))
        return 0.0f;
    float c = sinceStart / delay;
    // The second half mirrors the first: with a delay of 2, 0.5 seconds give 20 degrees, 1 gives
    // 40 and 1.5 gives 20 again.
    if (c > 0.5f)
        c = 1.0f - c;
    return 2.0f * c * kPressAngle;
}

void ISpySpray::DrawTexture()
{
    Render::device->PushMatrix();
    Render::device->Translate(kHandPivot);
    Render::device->Rotate(kZAxis, HandAngle());
    if (handTexture)
        handTexture->Draw(kHandCorner.x, kHandCorner.y);
    Render::device->PopMatrix();
    ISpyClickEffect::DrawTexture();
}
