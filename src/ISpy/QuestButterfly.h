#pragma once
// A butterfly of the hint jar: it roams between the jar's seats, flies out
// to a point on a needed item when the player spends a hint, and hops into
// the jar from a found hint item. The jar owns, updates and draws it in the
// jar's frame; it never enters a scene. The flap angle is `wing`, the size
// factor `scale` and the depth `yBound`.
#include "Core/EffectsContainer.h"
#include "Scene/BaseButterfly.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

class ParticleEffect;

class QuestButterfly : public BaseButterfly
{
public:
    enum State {
        Gone = 0,
        SitInside = 1,
        SitOutside = 2,
        FlyToSeat = 3,
        FlyInside = 4,
        RiseOut = 5,
        FlyToHint = 6,
        LiftOff = 7,
        HoverAtHint = 8,
        FlyAway = 9,
        HopIntoJar = 11,
        WaitAtItem = 12,
    };

    // A new butterfly is Gone.
    explicit QuestButterfly(const std::string& name);
    ~QuestButterfly() override;

    void Draw() override;
    void Update(float dt) override;
    void Reset() override;

    // Sets up the state just set.
    void EnterState();
    void NewHeading();
    void StartHintFlight();
    void StartArrival();
    void SitInJar();
    void StartRoaming();
    // The hint point, in the butterfly frame.
    void SetTarget(float x, float y);
    int GetState() const { return state; }

    int state = Gone;
    float progress = 0.0f;
    float speed = 1.0f;
    float phase = 0.0f;
    float flapRate = 0.0f;
    float arcA = 0.0f;
    float arcB = 12.0f;
    // The segment runs from the base's `start` to `end`; the hint point is
    // the base's `target`.
    math::Vector3 end;
    float headingFrom = 0.0f, headingTo = 0.0f;
    float tiltFrom = 0.0f, tiltTo = 0.0f;
    float tiltExtraFrom = 0.0f, tiltExtraTo = 0.0f;
    float wingExtraFrom = 0.0f, wingExtraTo = 0.0f;
    float tiltExtra = 2.0f;
    float wingExtra = 0.0f;
    bool inside = false;
    bool coverEffectStarted = false;
    EffectsContainer trailEffects;
    EffectsContainer coverEffects;
    ParticleEffect* trail = nullptr; // one of trailEffects

private:
    // The motion of the state while its progress is below 1.
    void Move();
    // The state that follows the current one once its progress reaches 1.
    void Advance();
    void StartCoverEffect();
};

// Where the butterflies sit, in the butterfly frame; the first four are
// inside the jar, the rest on its rim with the angle they face.
struct JarSeat {
    float x;
    float y;
    float angle;
    bool inside;
};
extern const JarSeat jarSeats[8];
// The jar's frame less this is the butterfly frame.
extern const IPoint butterflyOrigin;
// The last seat handed out; -1 until the first is drawn at random.
extern int seatCounter;
// Where the next new butterfly starts, in the butterfly frame; the found
// hint item writes it.
extern IPoint arrivalSpot;
// A hint tutorial step is current: it holds a new butterfly at its item
// and the jar's lid open.
bool HintTutorialStepShown();
