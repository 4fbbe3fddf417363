/*
 * Swings the rope like a spring and derives the rest from that one swing value: the curve of the
 * mesh, the lower end and the angle of whatever hangs there. Update steps the swing, then bends
 * the mesh and measures the angle. MouseMove changes only the velocity, which the next Update
 * takes up.
 */
#include "Extras/ExtrasIconRope.h"

#include <algorithm>
#include <cmath>

#include "Extras/ExtrasIcon.h"
#include "ISpy/PictureGrid.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kColumns = 2;
constexpr int kRows = 5;
// A rope passing the middle slower than this is sped up to it again.
constexpr float kLeastSpeed = 2.0f;
// A push never makes the rope faster than this.
constexpr float kMostSpeed = 8.0f;
// Mouse moves shorter than this push nothing.
constexpr float kLeastMove = 5.0f;

float withSign(float magnitude, float of) { return of > 0.0f ? magnitude : of < 0.0f ? -magnitude : 0.0f; }

} // namespace

ExtrasIconRope::ExtrasIconRope(const Core::XmlNode* element, ExtrasIcon* owner_)
    : ExtrasIconLayer(element, owner_), mesh(kColumns, kRows, true)
{
    LayGridOverPicture(mesh, texture);
}

float ExtrasIconRope::X(float t) const
{
    // The sine runs from -1 to 0 over this quarter turn, so the top stays put and the lower end
    // moves by the full swing; halfway down it is about 0.29 of it.
    return (std::sin(Lerp(3.0f * kPi / 2.0f, 2.0f * kPi, t)) + 1.0f) * swing;
}

float ExtrasIconRope::Y(float t) const { return std::fabs(X(t)) / 6.0f; }

FPoint ExtrasIconRope::EndPoint() const { return FPoint(float(position.x) + X(1.0f), float(position.y) + Y(1.0f)); }

void ExtrasIconRope::Update(float dt)
{
    ExtrasIconLayer::Update(dt);
    // The cap is reached at a dt of 0.45, so a long frame can't fling the rope.
    const float s = std::min(dt / 1.5f, 0.3f);
    swing += swingVelocity * s * 4.0f;
    if (swingVelocity > kLeastSpeed)
        swingVelocity -= 2.0f * s;
    else if (swingVelocity < -kLeastSpeed)
        swingVelocity += 2.0f * s;
    swingVelocity -= s * swing * 1.2f;
    // withSign returns 0 for a velocity of exactly 0, so a rope resting in the middle stays there
    // until pushed.
    if (std::fabs(swing) < 0.01f && std::fabs(swingVelocity) < kLeastSpeed)
        swingVelocity = withSign(kLeastSpeed, swingVelocity);
    bend();
    const float height = float(pictureHeight());
    const float ex = X(1.0f), ey = Y(1.0f);
    // The angle comes from the last fifth of the rope: a swing of 10 at height 100 gives about 9
    // degrees.
    const float ux = X(0.8f), uy = Y(0.8f) + height / 5.0f;
    const float d = std::hypot(ux - ex, uy - ey);
    // A rope of no height hangs straight.
    const float ratio = d > 0.0f ? std::clamp((ux - ex) / d, -1.0f, 1.0f) : 0.0f;
    bottomAngle = -std::asin(ratio) * 180.0f / kPi;
}

void ExtrasIconRope::bend()
{
    if (!mesh.isValid())
        return;
    for (int col = 0; col < kColumns; ++col)
        for (int row = 0; row < kRows; ++row) {
            // Row 0 is the lower end.
            const float v = 1.0f - float(row) / 5.0f;
            mesh.SetVertexOffset(col, row, X(v), Y(v), 0);
        }
}

void ExtrasIconRope::MouseMove(IPoint m)
{
    const float dx = float(lastMouse.x - m.x);
    const float length = std::hypot(dx, float(lastMouse.y - m.y));
    if (owner && owner->IsUnderMouse() && length >= kLeastMove) {
        const float k = std::min(std::fabs(dx), 10.0f);
        const int hangX = math::Round(owner->hangOffset.x);
        // The push weakens away from the hanging point: 10 pixels off with dx 10, e is 1.5 and the
        // velocity changes by 0.5.
        const float e = (40.0f - float(std::abs(hangX - m.x))) / 200.0f * k;
        if (lastMouse.x < m.x)
            swingVelocity -= e / 3.0f;
        else
            swingVelocity += e / 3.0f;
        if (std::fabs(swingVelocity) > kMostSpeed || swing > 10.0f)
            swingVelocity = withSign(kMostSpeed, swingVelocity);
    }
    // Kept even when nothing was pushed, so the next move is measured from here and not from an
    // old point.
    lastMouse = m;
}

void ExtrasIconRope::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !texture || !mesh.isValid())
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    texture->Bind(0, 0);
    mesh.Draw();
    device->PopMatrix();
}
