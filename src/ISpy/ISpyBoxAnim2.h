#pragma once
// An opening box that also plays a particle effect at a fixed board point,
// once a level, on the first click that hits its picture.
#include <string>

#include "ISpy/ISpyBoxAnim.h"
#include "ISpy/ItemEffectContainer.h"

class ISpyBoxAnim2 : public ISpyBoxAnim
{
public:
    ISpyBoxAnim2(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyBoxAnim2() override;

    // The box, then its effect.
    void Draw() override;
    // The box's click; the first one on the picture also starts the effect.
    bool MouseDown(const IPoint& point) override;

    // ---- state, in declaration order
    // The effect named by "eff_name", apart from the item's own effects.
    ItemEffectContainer boxEffects;
    ParticleEffect* effect = nullptr; // boxEffects', once started
    const std::string effectName;     // "eff_name"
    bool effectPending = true;
    FPoint effectPosition; // board point
};
