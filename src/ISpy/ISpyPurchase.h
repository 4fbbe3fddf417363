#pragma once
// The findable board item: when a customer asks for it and the player finds
// it, it lifts off its place with a pulse of its size, flies along a bent
// path to the customer while turning, shrinking, glowing, casting a lifted
// shadow and trailing particles, and tells the board when it has landed.
#include "ISpy/ISpyItem.h"
#include "SceneGraph/SplinePath.h"

class ParticleEffect;

class ISpyPurchase : public ISpyItem
{
public:
    enum State { Placed = 0, Rising = 1, Flying = 2, Sliding = 3, Gone = 4 };

    ISpyPurchase(const Core::XmlNode* picture, ISpyField* board);

    void SetActive(bool active) override;
    void DrawTexture() override;
    void Draw() override;
    void DrawShadow() override;
    void UpdateFlight(float dt) override;
    void OnMouseMove(const IPoint& point) override;
    // "FindPurchase" with the landing point "pos" starts the flight.
    void OnMessage(const Message& message) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    void AcceptMessage(const Message& message) override;
    bool IsTaken() override;
    void Hide() override;
    bool IsNeeded() override;

    // The picture while it rises; the kinds draw their rise differently.
    virtual void DrawRising();
    // The flying picture with its glow.
    virtual void DrawFlying();
    // The bent path to flightTarget and the speed along it.
    virtual void BuildFlightPath();

    // ---- state, in declaration order
    int state = Placed;
    float progress = 0.0f;
    int pictureWidth = 0;
    int pictureHeight = 0;
    float scale = 1.0f;
    math::Vector3 flightPosition; // top-left of the flying picture
    math::Vector3 flightTarget;
    math::Vector3 slideStart;
    IPoint mousePoint;
    SceneGraph::SplinePath<math::Vector3> flightPath;
    float wobbleTime = 0.0f;
    float flightSpeed = 1.0f;
    EffectsContainer trailEffects;
    ParticleEffect* trail = nullptr; // one of trailEffects
    FPoint trailOffset;
    bool glowOn = false;
    float glow = 0.0f;
    float flightAlpha = 1.0f;
    float flightAngle = 0.0f; // degrees
    float lift = 0.0f;
    float shadowFade = 0.0f;
    bool noShadow = false;
    SceneGraph::SplinePath<float> scaleCurve;

protected:
    // The steps every findable kind's flight takes alike. The rise: the
    // picture lifts and pulses to the middle of its scale curve, then flies.
    void stepRise(float dt);
    // Late in the flight the glow goes off; the lifted shadow fades in over
    // its first 0.3.
    void fadeFlightGlowAndShadow();
    // After each step: the glow moves toward on or off (it rises at 4 a
    // second and falls at glowFallRate), the flight stays flat and the
    // progress at most 1.
    void settleFlight(float dt, float glowFallRate);

private:
    // The "HideShadow" of this item to the board's widget.
    void hideShadows();
};

// The shadow painted under a findable item: only its effects show, and it
// fades when its item is found.
class ISpyShade : public ISpyItem
{
public:
    using ISpyItem::ISpyItem;
    void DrawTexture() override;
};
