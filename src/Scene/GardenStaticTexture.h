#pragma once
// A still picture placed in a scene, the commonest scene object: optionally
// outlined by an aura picture that its hover test looks at, glowing when the
// scene highlights it, blinking in the second design mode, invisible for
// its buy pause once bought, and showing the effects of its container.
#include "Core/EffectsContainer.h"
#include "Scene/GardenObject.h"

class GardenStaticTexture : public GardenObject
{
public:
    GardenStaticTexture(const Core::XmlNode* element, const std::string& name);
    ~GardenStaticTexture() override;

    void Draw() override;
    void DrawAppearing() override;
    void DrawAura(float time) override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    void MouseMove(const IPoint& point) override;
    IRect GetRect() const override;
    // "SetTexture" (the text is the picture's id), then the base.
    void AcceptMessage(const Message& message) override;
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    float auraAlpha = 1.0f;
    // Seconds since construction; drives the blink.
    float time = 0.0f;
    // Drawn after the picture; the kinds built on this one start effects here.
    EffectsContainer effects;
};
