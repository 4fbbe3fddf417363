#pragma once
// The hall's fireplace: a decor effect (embers, a glow) burns for its whole
// life; the scripts light the fire for a time or until they put it out, the
// fire then fades out in half a second, and its crackle fades in and out
// with it. It comes into view twice as fast as other bought objects.
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/VevezAppearObject.h"
#include "math/IPoint.h"

class ParticleEffect;

class HallKamin : public VevezAppearObject
{
public:
    HallKamin(const Core::XmlNode* element, const std::string& name);
    ~HallKamin() override;

    void Draw() override;
    void DrawAppearing() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // Takes no click and passes none on.
    bool MouseDown(const IPoint& point) override;
    // "StartKaminFire" (its float "time"; 0 or less burns until put out),
    // "StopKaminFire", "ResetForAlreadyBuying", "StopMusic"; nothing else.
    void AcceptMessage(const Message& message) override;
    // "IsOn": "Yes" while the fire burns, else "No".
    Message Query(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    // The crackle follows the fire: it starts, silent, and fades in while
    // the fire burns, and fades out once it is out.
    void UpdateFireSound();
    bool IsFireActive() const;

    float fireTimer = 0.0f;
    float fireAlpha = 1.0f;
    ParticleEffect* decorEffect = nullptr;
    ParticleEffect* fireEffect = nullptr;
    std::string decorEffectName;
    std::string fireEffectName;
    IPoint decorPosition;
    IPoint firePosition;
    EffectsContainer fireEffects;
    int fireVoice = 0;
    bool fading = false;

private:
    void LightFire(const Message& message);
    // The fire effect while the container still has it; a pointer to one
    // the effect observer has taken away is dropped here.
    ParticleEffect* HeldFire();
};
