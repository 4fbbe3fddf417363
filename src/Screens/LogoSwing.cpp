/*
 * Integrates the swing of the title logo's hanging pieces and works out where such a board is
 * drawn and hit. A piece's angle, speed, last mouse point and mouse timer belong to the caller and
 * come in by reference, so one set of parameters can serve several pieces. Push turns a sideways
 * mouse move into angular speed; Step then wears that speed down and pulls the angle back to 0.
 */
#include "Screens/LogoSwing.h"

#include <algorithm>
#include <cstdlib>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoSettingsReader.h"
#include "math/MathUtils.h"

const IPoint LogoSwing::kNoMouse(-1, -1);

LogoSwing::LogoSwing(float mouseK_, float maxAngleSpeed_, float frequency_, float friction_, float weight_)
    : mouseK(mouseK_), maxAngleSpeed(maxAngleSpeed_), frequency(frequency_), friction(friction_), weight(weight_)
{
}

void LogoSwing::Load(LogoSettingsReader& params)
{
    mouseK = params.Float("mouseK");
    maxAngleSpeed = params.Float("maxAngleSpeed");
    frequency = params.Float("frequency");
    friction = params.Float("friction");
    weight = params.Float("weight");
}

void LogoSwing::Step(float& angle, float& angularSpeed, float h) const
{
    // Friction slows the speed by at least 0.01 x friction per second and
    // never drives it through zero.
    if (angularSpeed != 0.0f) {
        // The 0.01 floor lets a slow piece stop, where purely proportional friction would only
        // approach 0. By friction alone, with speed 0.005, friction 2 and h 0.1, d is -0.002 and
        // the speed becomes 0.003; two steps later it would be -0.001, so the sign test sets it to
        // 0.
        const float f = angularSpeed > 0.0f ? std::max(angularSpeed, 0.01f) : std::min(angularSpeed, -0.01f);
        const float d = -f * friction * h;
        angularSpeed += d;
        if (math::Sign(angularSpeed) == math::Sign(d))
            angularSpeed = 0.0f;
    }
    // A piece that has nearly stopped creeps to exactly 0 instead of
    // trembling about it for ever.
    if (angularSpeed == 0.0f && angle != 0.0f && math::Abs(angle) < 0.01f) {
        const float g = angle > 0.0f ? std::max(angle, 0.0005f) : std::min(angle, -0.0005f);
        const float d = -g * h * weight;
        angle += d;
        if (math::Sign(angle) == math::Sign(d))
            angle = 0.0f;
    } else {
        angle += angularSpeed * h * weight;
    }
    // The pull uses the angle just moved, not the one the step began with. Updating both from the
    // old values would feed energy into the swing.
    angularSpeed -= frequency * angle * h;
}

bool LogoSwing::Push(const IPoint& mouse, IPoint& lastMouse, float& timeSinceMouse, float& angularSpeed) const
{
    // The time test also keeps a zero divisor out of the push below. The timer is only reset here,
    // so the caller has to advance it.
    if (mouse.x == lastMouse.x || timeSinceMouse <= 0.001f) {
        lastMouse = kNoMouse;
        return false;
    }
    bool pushed = false;
    if (lastMouse != kNoMouse) {
        // A jump of the mouse (a lost frame, the window entered) counts as a
        // short move, so it cannot fling the piece.
        const int dx = std::min(std::abs(lastMouse.x - mouse.x), 10);
        // With mouseK 0.01, a move of 40 pixels in 0.02 s counts as 10 pixels: p = 0.01 x 10 /
        // 0.02 = 5.
        const float p = mouseK * static_cast<float>(dx) / timeSinceMouse;
        angularSpeed = Clamped(mouse.x < lastMouse.x ? angularSpeed - p : angularSpeed + p);
        pushed = true;
    }
    lastMouse = mouse;
    timeSinceMouse = 0.0f;
    return pushed;
}

float LogoSwing::Clamped(float angularSpeed) const { return math::clamp(-maxAngleSpeed, maxAngleSpeed, angularSpeed); }

void LogoSwing::DrawBoard(Render::Texture* texture, const FPoint& offset, const FPoint& position,
                          const FPoint& rotatePos, float angle)
{
    Render::device->Translate(offset.ToVector3());
    Render::device->Translate(position.ToVector3());
    Render::device->Translate(rotatePos.ToVector3());
    // The device takes degrees, so the radians are converted here.
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle * 180.0f / math::Pi);
    Render::device->Translate((-rotatePos).ToVector3());
    if (texture) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
    }
}

FPoint LogoSwing::BoardPoint(const FPoint& o, const FPoint& offset, const FPoint& position, const FPoint& rotatePos,
                             float angle)
{
    return rotatePos + (o + position + offset - rotatePos).Rotated(angle);
}

bool LogoSwing::OnBoard(Render::Texture* texture, const IPoint& root, const FPoint& position, const IPoint& mouse)
{
    if (!texture)
        return false;
    const FPoint corner = FPoint(root) + position;
    return texture->GetBitmapRect().MovedTo(int(corner.x), int(corner.y)).Contains(mouse);
}
