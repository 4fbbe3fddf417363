#pragma once
// The lid of the vevez game's hint jar: a gauge on a cord hanging from it
// fills while the jar charges and flashes once it is full; when the
// butterfly leaves, the lid lifts off, hangs swinging on its cord, comes back
// and settles, and the gauge empties. The jar owns and draws it in its own
// frame.
#include "Core/EffectsContainer.h"
#include "math/FPoint.h"

class ParticleEffect;
namespace Render {
class Texture;
}

class VevezQuestBankaCover
{
public:
    enum State {
        Charging = 0,
        Flashing = 1,
        Full = 2,
        Lifting = 3,
        Settling = 5,
        Hanging = 6,
        Returning = 7,
        Emptying = 8
    };

    VevezQuestBankaCover();
    VevezQuestBankaCover(const VevezQuestBankaCover&) = delete;
    VevezQuestBankaCover& operator=(const VevezQuestBankaCover&) = delete;

    // Back on the jar, charging from an empty gauge over 30 seconds.
    void Reset();
    void SetFull();
    // The butterfly leaves: off the lid goes.
    void Start();
    void Update(float dt);
    // In the jar's frame.
    void Draw();
    int GetState() const { return state; }

    Render::Texture* hint = nullptr;
    Render::Texture* gauge = nullptr;
    Render::Texture* gaugeLight = nullptr;
    Render::Texture* cord = nullptr;
    Render::Texture* cordEnd = nullptr;
    Render::Texture* lid = nullptr;
    int state = Charging;
    // Where the lid rests in the jar's drawing, and the pivot of the parts
    // hanging from it.
    FPoint base = FPoint(104.0f, 82.0f);
    FPoint cordPoint = FPoint(15.0f, 5.0f);
    // The lid's offset from base, and the ends of its current move.
    FPoint pos;
    FPoint from;
    FPoint to;
    float time = 0.0f;
    float duration = 30.0f;
    // Seconds scaled by clockRate: the beat of the wobble.
    float clock = 0.0f;
    float clockRate = 1.0f;
    // Degrees: the lid's tilt, its turn about the cord and the swing of the
    // hanging parts.
    float angle1 = 0.0f;
    float angle2 = 0.0f;
    float angle3 = 0.0f;
    float angle3Saved = 0.0f;
    EffectsContainer effects;
    // One of effects while it runs.
    ParticleEffect* effect = nullptr;
    // The gauge's height, 0 to 1.
    float fill = 0.0f;

private:
    // The lift off and the way back share their pose; `back` runs it in
    // reverse. `lift` is the height of the arc.
    void swingPose(float p, float lift, bool back);
    void enter(int next, float nextDuration);
    void drawHanging(float p);
};
