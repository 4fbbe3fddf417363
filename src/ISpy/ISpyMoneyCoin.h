#pragma once
// One animated coin of the board's money: it drops onto the desk, waits
// there (jumping now and then), and when its stack is collected flies along
// a bent path to the money panel, trailing a flame strip and sparks. The
// coin that carries its stack's amount shows it as a rising text and pays
// it to the panel when it arrives. Its stack owns and draws it.
#include <memory>

#include "Core/EffectsContainer.h"
#include "GUI/KeySpline.h"
#include "Interface/LetterText.h"
#include "Interface/SplineRibbon.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class ParticleEffect;

namespace Render {
class Animation;
class Texture;
} // namespace Render

class ISpyMoneyCoin
{
public:
    enum State { Waiting = 0, Dropping = 1, Resting = 2, Flying = 3, Done = 4 };

    // point: the stack's place for this coin (the coin rests at point +
    // CoinStackOffset); wait: seconds before it drops in; angle: its tilt;
    // direct: a found coin item's coin, on a curve computed from its place.
    ISpyMoneyCoin(const IPoint& point, float wait, float angle, bool hasTrail, int amount, bool direct);
    ISpyMoneyCoin(const ISpyMoneyCoin&) = delete;
    ISpyMoneyCoin& operator=(const ISpyMoneyCoin&) = delete;
    ~ISpyMoneyCoin();

    // Flies off after delay / 2 seconds, for half a second.
    void StartFly(float delay);
    void Jump(float height, float tilt);
    // True once the coin has arrived and its text and trail are gone.
    bool Update(float dt);
    void Draw();

    // ---- state, in declaration order
    int state = Waiting;
    IPoint rest;
    FPoint current;
    float phase = 0.0f;
    float alpha = 0.0f;
    float scale = 1.0f;
    float angle = 0.0f; // degrees
    float jump = 0.0f;  // 1 down to 0 while a jump runs
    float jumpHeight = 0.0f;
    float jumpTilt = 0.0f;
    std::shared_ptr<Render::Animation> animation; // "ISpyMoneyAnim", a copy of its own
    Render::Texture* flameTexture = nullptr;      // "#CoinFlame", the resource manager's
    GUI::KeySpline dropFrames;
    GUI::KeySpline flyFrames;
    // The flight: parameter 1 at rest, 0 at the panel.
    GUI::KeySpline pathX;
    GUI::KeySpline pathY;
    GUI::KeySpline flyScale;
    int frame = 8;
    int amount = 0;
    bool direct = false;
    ParticleEffect* trailEffect = nullptr; // one of effects, while it flies
    EffectsContainer effects;
    std::unique_ptr<LetterText> amountText;
    SplineRibbon trail;
    bool hasTrail = false;

private:
    int frameWidth() const;
    int frameHeight() const;
    void beginFlight();
    void arrive();
    bool flightBegun = false;
};
