/*
 * Rocks a picture about its centre: MouseMove notes whether the mouse is inside, Update feeds that
 * to StepShake and keeps the angle in kindValue, and DrawTexture turns by a share of it.
 */
#include "ISpy/ISpyCar.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kGrowth = 10.0f;
const float kDecay = 0.98f;
// The picture turns by a tenth of the shake.
const float kTurnShare = 0.1f;

} // namespace

float StepShake(bool over, float dt, float max, float freq, float& clock, float& shake)
{
    // The clock runs on without the mouse, so the swing keeps its rhythm while dying away. The
    // limit is tested before adding, so shake may pass max by one step. Decay goes by calls, not
    // by dt: about 35 updates halve it.
    clock += dt;
    if (over && max > shake)
        shake += kGrowth * dt;
    else if (!over && shake > 0.0f)
        shake *= kDecay;
    return std::sin(clock * freq) * shake;
}

ISpyCar::ISpyCar(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    shakeMax = Core::GetFloatAttr(attributes, "ampMax");
    shakeFreq = Core::GetFloatAttr(attributes, "freq");
}

void ISpyCar::MouseMove(const IPoint& point) { mouseOver = IsPointInside(point); }

void ISpyCar::Update(float dt)
{
    ISpyPurchase::Update(dt);
    kindValue = StepShake(mouseOver, dt, shakeMax, shakeFreq, shakeClock, shake);
}

void ISpyCar::DrawTexture()
{
    const math::Vector3 half(float(pictureWidth / 2), float(pictureHeight / 2), 0.0f);
    Render::device->PushMatrix();
    Render::device->Translate(half);
    Render::device->Rotate(kZAxis, kTurnShare * kindValue);
    Render::device->Translate(-half);
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
}
