/*
 * Draws a ball turned by how far it stands from the start of its track, with a highlight over it
 * that moves along. DrawTexture passes no sway to drawRolled; a derived class can pass an extra
 * angle through the same drawing.
 */
#include "ISpy/ISpyRollRotate.h"

#include "ISpy/ISpyField.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kTurnAxis(0.0f, 0.0f, -1.0f);

} // namespace

ISpyRollRotate::ISpyRollRotate(const Core::XmlNode* picture, ISpyField* board) : ISpyRollingItem(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (!attributes)
        return;
    radius = Core::GetFloatAttrOr(attributes, "Radius", 20.0f);
    if (Core::HasAttr(attributes, "blick") && board)
        blick = board->GetItemTexture(Core::GetStringAttr(attributes, "blick"));
    if (radius == 0.0f)
        holdStill("\"Radius\" 0");
}

ISpyRollRotate::~ISpyRollRotate() = default;

// GetTopLeft includes the shift along the track, so this position follows the ball.
IPoint ISpyRollRotate::GetEffectPosition() { return GetTopLeft(); }

void ISpyRollRotate::DrawTexture() { drawRolled(0.0f); }

void ISpyRollRotate::drawRolled(float sway)
{
    const FPoint p = Displacement();
    Render::device->PushMatrix();
    Render::device->Translate(p.ToVector3());
    if (texture) {
        const IRect r = texture->GetTextureRect();
        // The inner matrix holds the turn about the picture's centre and is popped before the
        // highlight is drawn. With radius 20, 31.4 units rolled give 90 degrees.
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(float(r.width) / 2.0f, float(r.height) / 2.0f, 0.0f));
        if (radius != 0.0f)
            Render::device->Rotate(kTurnAxis, (p - start).Length() * 180.0f / radius / kPi);
        if (sway != 0.0f)
            Render::device->Rotate(kTurnAxis, sway);
        texture->Draw(-(r.width / 2), -(r.height / 2));
        Render::device->PopMatrix();
    }
    if (blick)
        blick->Draw(0, 0);
    Render::device->PopMatrix();
}
