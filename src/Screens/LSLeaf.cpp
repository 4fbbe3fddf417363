/*
 * Runs one leaf through two alternating states that share the field timer: while waiting it counts
 * seconds, while falling it is the progress from 0 to 1. It is therefore set back to zero at each
 * change of state. Update places the leaf on its path and Draw uses that position and angle.
 */
#include "Screens/LSLeaf.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {
// How far below the straight line the path sags in its middle.
constexpr float kSag = 150.0f;
} // namespace

LSLeaf::LSLeaf(const Core::XmlNode* element)
    : LSSprite(element), wait(RandomFloat(0.5f, 4.0f)), speed(RandomFloat(0.08f, 0.15f))
{
}

void LSLeaf::StartFall()
{
    state = Falling;
    const float startX = RandomFloat(400.0f, 800.0f);
    start = FPoint(startX, RandomFloat(800.0f, 1000.0f));
    end = FPoint(-50.0f, RandomFloat(300.0f, 600.0f));
    position = math::Vector3(start.x, start.y, 0.0f);
    angle = 0.0f;
}

void LSLeaf::Update(float dt)
{
    if (state == Waiting) {
        timer += dt;
        if (wait < timer) {
            timer = 0.0f;
            // Drawn now but used after this fall has ended, as the next pause. The leaf itself
            // starts to move on the next update.
            wait = RandomFloat(2.0f, 6.0f);
            StartFall();
        }
        return;
    }
    timer += dt * speed;
    // An unsteady spin: its rate is drawn anew every update.
    const float r = RandomFloat(5.0f, 20.0f);
    // r * speed is a rate in radians a second, turned into degrees: r = 10 and speed = 0.1 give 1
    // radian, about 57 degrees, a second.
    angle += r * dt * 180.0f * speed / math::Pi;
    const float e = math::ease(timer, 0.0f, 0.5f);
    position = math::lerpVector3(math::Vector3(start.x, start.y, 0.0f), math::Vector3(end.x, end.y, 0.0f), e);
    // The sag is zero at both ends and the full 150 at timer = 0.5; at timer = 1/6 it is 75.
    position.y -= kSag * std::sin(timer * math::Pi);
    if (timer > 1.0f) {
        timer = 0.0f;
        state = Waiting;
    }
}

void LSLeaf::Draw()
{
    if (state != Falling || !texture)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    device->Translate(position);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
}
