#pragma once
// A findable item that starts its particle effect anew at intervals of a
// given time, varied at random: a dripping tap. Earlier effects play out.
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ItemEffectContainer.h"

class ISpyTimeEffect : public ISpyPurchase
{
public:
    ISpyTimeEffect(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;

    // ---- state, in declaration order
    ItemEffectContainer container;
    ParticleEffect* runningEffect = nullptr; // the container's latest
    FPoint effectPos;
    float countdown = 0.0f;
    float deltaTime = 0.0f;
    float time = 1.0f;

private:
    // The mean interval, moved by up to deltaTime either way.
    float nextInterval() const;
};
