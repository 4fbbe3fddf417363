#include "Shop/Lock.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

constexpr int kClampAddress = 1;
constexpr float kMaxStep = 0.2f;
constexpr float kMaxSpeed = 7.0f;
constexpr float kKickableBelow = 4.0f;
// The spring: the angle gains 40 x velocity a second and the velocity loses
// 3 x angle a second, so the swing's reach is sqrt(angle^2 + (40 v)^2 / 120).
constexpr float kSpring = 40.0f * 3.0f;
// A swing that would reach less than this many degrees comes to rest. The
// friction overshoots its dead band every frame, so a swing of 1.5 to 2
// degrees would go on for ever at common frame rates without once entering
// the box of |angle| < 1 and |velocity| < 0.1, which this reach holds.
constexpr float kRestReach = 2.0f;

Render::Texture* clampedPicture(const char* id)
{
    Render::Texture* texture = Core::ResourceManagerImpl::Instance().GetTexture(id, true);
    texture->SetAddressMode(kClampAddress);
    return texture;
}

} // namespace

void Lock::Init()
{
    lockPicture = clampedPicture("#DesignLock");
    nailPicture = clampedPicture("#DesignLock2");
    pivot = IPoint(33, 51);
    offset = IPoint(-2, 4);
    angle = 0.0f;
    velocity = 0.0f;
}

void Lock::Update(float dt)
{
    dt = std::min(dt, kMaxStep);
    // The speed is in degrees per 1/40 s.
    angle += velocity * dt * 40.0f;
    if (velocity > 0.01f)
        velocity -= 10.0f * dt;
    if (velocity < -0.01f)
        velocity += 10.0f * dt;
    velocity -= angle * 3.0f * dt;
    const float speed = 40.0f * velocity;
    if (angle * angle + speed * speed / kSpring < kRestReach * kRestReach) {
        angle = 0.0f;
        velocity = 0.0f;
    }
}

void Lock::Kick(float impulse)
{
    if (std::fabs(velocity) >= kKickableBelow)
        return;
    velocity = std::clamp(velocity + impulse, -kMaxSpeed, kMaxSpeed);
}

void Lock::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !lockPicture || !nailPicture)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(offset.x), float(offset.y), 0.0f));
    device->PushMatrix();
    device->Translate(math::Vector3(0.0f, -2.0f, 0.0f));
    // A slight tilt toward the viewer makes the swing look three-dimensional.
    device->Rotate(math::Vector3(1.0f, 0.0f, 0.0f), angle * 0.44f);
    device->Rotate(math::Vector3(0.0f, 1.0f, 0.0f), angle * 0.33f);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    lockPicture->DrawAt(IPoint(-pivot.x, -pivot.y));
    device->PopMatrix();
    nailPicture->DrawAt(IPoint(-6, -7));
    device->PopMatrix();
}
