#pragma once
// The static picture of an ordinary purchase: once bought it is revealed
// from its lower edge upward with a soft cut, and a click on an opaque pixel
// of its picture starts the effect of its "EffOnClick" emitter.
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/EffectEmitter.h"
#include "Scene/GardenStaticTexture.h"

class GardenStandartObject : public GardenStaticTexture
{
public:
    GardenStandartObject(const Core::XmlNode* element, const std::string& name);
    ~GardenStandartObject() override;

    void Draw() override;
    // Nothing during the countdown, then the picture up to a fraction of
    // its height that grows with the progress.
    void DrawAppearing() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // Never takes the click, even when it starts an effect.
    bool MouseDown(const IPoint& point) override;
    void SaveSettings(TiXmlElement* element) const override;

    // "effName": kept and saved, used by nothing here.
    std::string effectName;
    EffectEmitter clickEmitter;
    EffectsContainer clickEffects;
    // Speed of the reveal against the buy progress.
    float localTimeScale = 1.0f;

protected:
    // The picture under the point, its lower and left edges included, over
    // the picture's uploaded size.
    bool ClickOnPicture(const IPoint& point) const;
};
