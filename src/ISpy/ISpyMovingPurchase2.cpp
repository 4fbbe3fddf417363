/*
 * Swings a picture about its pivot: MouseMove adds speed, Update turns it into swing, a fraction
 * from -1 to 1, and kindValue, that fraction of angleMax, is the angle drawn.
 */
#include "ISpy/ISpyMovingPurchase2.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kDamping = 0.997f;

} // namespace

ISpyMovingPurchase2::ISpyMovingPurchase2(const Core::XmlNode* picture, ISpyField* board)
    : ISpySwingPurchase(picture, board, true)
{
}

void ISpyMovingPurchase2::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    if (IsPointInside(point)) {
        // Without a usable earlier point the difference would be a huge false sweep; this makes
        // the first push 0.
        if (prevMouse.x <= 0 || curMouse.x <= 0)
            prevMouse = curMouse = point;
        // weight is never 0 here: a weightless item has no push.
        if (addV != 0.0f)
            swingVelocity += float(curMouse.x - prevMouse.x) * addV * (20.0f / weight);
    }
    // Shifted after the push, which therefore measures the move before this one.
    prevMouse = curMouse;
    curMouse = point;
}

void ISpyMovingPurchase2::Update(float dt)
{
    ISpyPurchase::Update(dt);
    stepSwing(dt, kindValue);
    // Applied once per call: 60 updates leave about 0.83 of the speed.
    swingVelocity *= kDamping;
    if (std::fabs(swing) > 1.0f) {
        swing = math::Sign(swing);
        swingVelocity = 0.0f;
    }
    kindValue = swing * angleMax;
    if (beingFound()) {
        swingVelocity = kindValue = reaction = swing = 0.0f;
    }
}

void ISpyMovingPurchase2::DrawTexture()
{
    Render::device->PushMatrix();
    Render::device->Translate(pivot);
    Render::device->Rotate(kZAxis, kindValue);
    Render::device->Translate(-pivot);
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
}
