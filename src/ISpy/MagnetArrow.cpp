#include "ISpy/MagnetArrow.h"

#include <cmath>

#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyField.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kGrowth = 20.0f;         // pieces per second
const float kHighlightSpeed = 20.0f; // pieces per second on a long arrow
const float kDegrees = 57.29578f;
const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

} // namespace

void MagnetArrow::takePicture()
{
    if (texture)
        return;
    texture = Core::ResourceManagerImpl::Instance().GetTexture("M_Arrow");
    if (!texture)
        return;
    segmentLength = float(texture->GetBitmapRect().height);
    segmentWidth = float(texture->GetBitmapRect().width);
}

void MagnetArrow::Update(float dt, const IPoint& target)
{
    takePicture();
    time += dt;
    grown += kGrowth * dt;
    from = Core::inputState.GetMousePos();
    to = target + IPoint(GetFieldOffsetX(), 0);
    const float length = std::hypot(float(to.x - from.x), float(to.y - from.y));
    // A picture of no height makes no pieces.
    count = segmentLength > 0.0f ? int(length / segmentLength) : 0;
    if (int(grown) < count)
        count = int(grown);
    else
        grown = 100.0f;
    const float speed = count < 6 ? 3.5f * float(count) : kHighlightSpeed;
    highlight = int(time * speed);
    if (highlight >= count) {
        highlight = 0;
        time = 0.0f;
    }
}

void MagnetArrow::Draw()
{
    if (time < 0.0f || !texture)
        return;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(from.x), float(from.y), 0.0f));
    const float angle = std::atan2(float(to.y - from.y), float(to.x - from.x)) * kDegrees;
    Render::device->Rotate(kZAxis, angle - 90.0f);
    const int x = -int(segmentWidth / 2.0f);
    for (int i = 0; i < count; ++i)
        texture->Draw(x, int(float(i) * segmentLength));
    // The bright piece shows even before the first piece has grown, or with
    // the mouse within a piece of the target: the arrow is never invisible
    // once it runs.
    Render::device->SetBlendMode(kAdditiveBlend);
    texture->Draw(x, int(float(highlight) * segmentLength));
    Render::device->SetBlendMode(kNormalBlend);
    Render::device->PopMatrix();
}
