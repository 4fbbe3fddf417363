/*
 * Draws the arrow purely from the step's time, so nothing is kept between frames and the same time
 * gives the same picture.
 */
#include "Tasks/TutorialArrow.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The lowest rows of the picture are left out.
constexpr float kLowestV = 0.065625f;

} // namespace

void TutorialArrow::Draw(float t, Render::Texture& picture) const
{
    if (t < delay)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    const float a = t - delay;
    // The absolute values make both motions repeat every pi / 4.5, about 0.7 seconds. At a = 0 the
    // bounce is 0 and the squash about 0.106.
    const float squash = std::fabs(0.15f * std::sin(4.5f * a + kPi / 4.0f));
    const float bounce = std::fabs(15.0f * std::sin(4.5f * a));
    struct Pass
    {
        int dx, dy;
        float uStart, uEnd;
    };
    const Pass passes[2] = {{4, -4, 0.5f, 1.0f}, {0, 0, 0.0f, 0.5f}};
    for (const Pass& pass : passes) {
        device->PushMatrix();
        // The shadow's offset is applied before the rotation, so it falls the same way on screen
        // at any angle; the bounce comes after and follows the arrow's own axis.
        device->Translate(math::Vector3(float(position.x + pass.dx), float(position.y + pass.dy), 0.0f));
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
        device->Translate(math::Vector3(0.0f, bounce, 0.0f));
        device->Scale(1.1f + squash, 1.0f - 0.9f * squash, 1.0f);
        device->Translate(math::Vector3(0.0f, -15.0f, 0.0f));
        device->ScaleUniform(size);
        picture.DrawRectUV(IRect(-32, 0, 60, 110), pass.uStart, pass.uEnd, kLowestV, 1.0f);
        device->PopMatrix();
    }
}
