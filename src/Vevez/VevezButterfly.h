#pragma once
// The butterfly of the vevez game's hint jar: it flutters and wanders inside
// the jar, and when the jar gives a hint it leaves, flies to the item it was
// sent to, sits on it a moment while a glow plays there, rises and leaves the
// screen. It lives in the jar's frame, with its origin at (143, 25) of it;
// the jar owns, updates and draws it. Its heading, progress and size factor
// are the base's `heading`, `t` and `scale`, its wing picture the object's
// `texture`.
#include "Core/EffectsContainer.h"
#include "Scene/BaseButterfly.h"
#include "math/Vector3.h"

class ParticleEffect;

class VevezButterfly : public BaseButterfly
{
public:
    enum State {
        Gone = 0,
        Fluttering = 1,
        Wandering = 2,
        LeavingJar = 3,
        FlyingHome = 4,
        Rising = 5,
        Sitting = 6,
        FlyingAway = 7
    };

    // Gone until the jar lets it flutter.
    explicit VevezButterfly(const std::string& name);
    ~VevezButterfly() override;

    void Draw() override;
    void Update(float dt) override;
    // "HideButterfly" turns a butterfly on its way to the item away.
    void AcceptMessage(const Message& message) override;
    // Gone at once; the effects it started run out in their containers.
    void Reset() override;

    void Flutter();
    void FlyOut();
    // In the butterfly's frame.
    void SetHome(float homeX, float homeY) { home = math::Vector3(homeX, homeY, 0.0f); }
    int GetState() const { return state; }
    // Sets up the state just set.
    void EnterState();

    // Degrees: the body's pitch, the wings' angle about the body, the wings'
    // opening, and the turn's two ends.
    float pitch = -100.0f;
    float flap = 0.0f;
    float opening = 2.0f;
    float headingFrom = 0.0f;
    float headingTo = 0.0f;
    // Progress per second of the current state.
    float speed = 0.1f;
    // Radians, and radians per second.
    float flapClock = 0.0f;
    float flapRate = 1.0f;
    // Pixels: the height of a wandering wave.
    float amplitude = 0.0f;
    math::Vector3 from;
    math::Vector3 to;
    math::Vector3 home;
    EffectsContainer trailEffects;
    EffectsContainer coverEffects;
    // One of trailEffects while it runs; the glow is one of coverEffects.
    ParticleEffect* trail = nullptr;
    ParticleEffect* cover = nullptr;
    // The landing sound and glow have started.
    bool standShown = false;
    int state = Gone;

private:
    // The motion of the state while its progress is below 1.
    void move();
    // The flight of the two long legs, to the item and off the screen.
    void flyTo();
};
