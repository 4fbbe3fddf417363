#pragma once
// The padlock over a design slot of a purchase not bought yet: it hangs
// from a pivot and swings like a pendulum when kicked, settling back by its
// spring and friction.
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class Lock
{
public:
    virtual ~Lock() = default;
    // Loads the pictures and puts the lock at rest; the slot calls it once.
    virtual void Init();
    // In the slot's current transform.
    virtual void Draw();

    void Update(float dt);
    // Ignored while the lock still swings fast (speed 4 or more).
    void Kick(float impulse);

    float GetAngle() const { return angle; }
    float GetVelocity() const { return velocity; }

private:
    Render::Texture* lockPicture = nullptr;
    Render::Texture* nailPicture = nullptr;
    IPoint pivot;
    IPoint offset;
    float angle = 0.0f;
    float velocity = 0.0f;
};
