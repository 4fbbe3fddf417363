/*
 * Carries a picture along a circular arc and turns it with the arc. The constructor reads the
 * angle and radius ranges and draws a random start from them, Update advances the angle and draws
 * new values after the end, and DrawTexture turns angle and radius into a place through the render
 * matrix.
 */
#include "ISpy/ISpyCloud.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// The arc's centre lies this far right of the cloud's place.
const float kCentreX = 512.0f;
// A cloud on a wider arc than this drifts ten times slower.
const float kFarDrop = 2000.0f;

} // namespace

ISpyCloud::ISpyCloud(const Core::XmlNode* picture, ISpyField* board) : ISpyItem(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    angleBegin = Core::GetFloatAttr(attributes, "angleBegin");
    angleEnd = Core::GetFloatAttr(attributes, "angleEnd");
    heightBegin = Core::GetFloatAttr(attributes, "heightBegin");
    heightEnd = Core::GetFloatAttr(attributes, "heightEnd");
    arcDrop = Core::GetFloatAttrOr(attributes, "heightDown", 450.0f);
    arcAngle = RandomFloatBetween(angleBegin, angleEnd);
    arcRadius = RandomFloatBetween(heightBegin, heightEnd);
    arcSpeed = RandomFloatBetween(0.3f, 1.5f);
    if (Core::HasAttr(attributes, "scale"))
        arcSpeed *= Core::GetFloatAttr(attributes, "scale");
}

void ISpyCloud::Update(float dt)
{
    ISpyItem::Update(dt);
    arcAngle += dt * arcSpeed;
    if (arcAngle > angleEnd) {
        // Starting up to 30 degrees before angleBegin varies the wait until the next pass.
        arcAngle = RandomFloatBetween(angleBegin - 30.0f, angleBegin);
        arcRadius = RandomFloatBetween(heightBegin, heightEnd);
        arcSpeed = RandomFloatBetween(0.6f, 1.3f);
        if (arcDrop > kFarDrop)
            arcSpeed /= 10.0f;
    }
}

void ISpyCloud::DrawTexture()
{
    if (!texture)
        return;
    const IRect r = texture->GetTextureRect();
    Render::device->PushMatrix();
    // Order matters: go to the arc's centre, turn, go out by the radius, then back by half the
    // picture so that its middle rides the arc. With arcDrop 450, arcRadius 900 and angle 0, the
    // middle lands at (512, 450).
    Render::device->Translate(math::Vector3(kCentreX, -arcDrop, 0.0f));
    Render::device->Rotate(kZAxis, -arcAngle);
    Render::device->Translate(math::Vector3(0.0f, arcRadius, 0.0f));
    Render::device->Translate(math::Vector3(-float(r.width / 2), -float(r.height / 2), 0.0f));
    texture->Draw(0, 0);
    Render::device->PopMatrix();
}
