#pragma once
// The hall's tractor: a click on it puffs its effect, once at a time.
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/VevezAppearObject.h"
#include "math/IPoint.h"

class ParticleEffect;

class HallTractor : public VevezAppearObject
{
public:
    // Always an active object, whatever the file says.
    HallTractor(const Core::XmlNode* element, const std::string& name);
    ~HallTractor() override;

    void Draw() override;
    // Puffs when it was under the mouse; never takes the click.
    bool MouseDown(const IPoint& point) override;
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    ParticleEffect* runningEffect = nullptr;
    std::string effectName;
    IPoint effectPosition;
    EffectsContainer puffEffects;
};
