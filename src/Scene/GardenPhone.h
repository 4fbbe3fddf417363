#pragma once
// The telephone of the scenes: a body with a handset (the main picture) that
// is absent, broken, under repair or working, rings with a shaking handset,
// a sound and a dialog effect, and fades its handset away and back. Its state
// outlives the run in the player's store ("StatePhone").
#include "Core/EffectsContainer.h"
#include "Scene/GardenStaticTexture.h"

class ParticleEffect;

class GardenPhone : public GardenStaticTexture
{
public:
    static constexpr int kNoPhone = 0;
    static constexpr int kBroken = 1;
    static constexpr int kUnderRepair = 2;
    static constexpr int kWorking = 3;

    GardenPhone(const Core::XmlNode* element, const std::string& name);
    // A repair still running counts as done in the store.
    ~GardenPhone() override;

    void Draw() override;
    void DrawAppearing() override;
    // The ring effects, above the whole scene.
    void DrawEffects() override;
    void DrawBlink() override;
    // Children are not updated.
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // Whether the last hover test found the working phone; children are not asked.
    bool MouseDown(const IPoint& point) override;
    // A fixed box around the position, only for the working phone.
    void MouseMove(const IPoint& point) override;
    // Never passed on: the children receive no message.
    void AcceptMessage(const Message& message) override;
    // Invisible until half a second before the delay ends, then fading in.
    void ResetAlpha(float delay) override;
    void SaveSettings(TiXmlElement* element) const override;

    int state = kNoPhone;
    bool handsetAway = false;
    // While above 0 the ringing and the handset fade wait.
    float pause = 0.0f;
    float handsetAlpha = 1.0f;
    float phoneAlpha = 1.0f;
    float fadeInDelay = 0.0f;
    bool ringing = false;
    // Seconds into the current ring, 0 to 1.
    float ringTime = 0.0f;
    bool ringStarted = false;
    // Holds the repair effect.
    EffectsContainer phoneEffects;
    ParticleEffect* repairEffect = nullptr;
    Render::Texture* bodyTexture = nullptr;
    Render::Texture* brokenTexture = nullptr;

private:
    void DrawBodyAndHandset();
    void DrawRinging();
};
