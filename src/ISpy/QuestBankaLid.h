#pragma once
// The lid of the hint jar: it flies off when a hint is spent or earned,
// hangs open a while, comes back and settles, wobbling on the way; a label
// on a cord hanging from it shows the player's hint count.
#include "Core/EffectsContainer.h"
#include "math/FPoint.h"

class ParticleEffect;
struct JarLidPose;
namespace Render {
class Texture;
}

class QuestBankaLid
{
public:
    enum State { LidIdle = 2, LidFlyOff = 3, LidSettle = 5, LidOpen = 6, LidReturn = 7 };

    QuestBankaLid();
    void Reset();
    void SetIdle() { state = LidIdle; }
    int GetState() const { return state; }
    void Update(float dt);
    // In the jar's frame.
    void Draw();
    // Off it flies; while open it stays 3 s longer; while flying off nothing.
    void Open();

    int state = LidIdle;
    Render::Texture* cover = nullptr;
    Render::Texture* cord = nullptr;
    Render::Texture* cord2 = nullptr;
    Render::Texture* label = nullptr;
    Render::Texture* labelGlint = nullptr;
    FPoint lidPosition;
    FPoint cordAnchor;
    FPoint offset;
    FPoint offsetFrom;
    FPoint offsetTo;
    float time = 0.0f;
    float duration = 0.001f;
    float swingTime = 0.0f;
    float swingSpeed = 1.0f;
    float spin = 0.0f;
    float tilt = 0.0f;
    float cordAngle = 0.0f;
    float cordBase = 0.0f;
    EffectsContainer effects;
    ParticleEffect* effect = nullptr; // one of effects

private:
    // The lid's offset and angles become those of the pose.
    void takePose(const JarLidPose& pose);
};
