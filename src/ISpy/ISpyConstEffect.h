#pragma once
// A findable item with one particle effect that runs all the time, behind
// or in front of its picture: steam over a pot, smoke from a chimney.
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ItemEffectContainer.h"

class ISpyConstEffect : public ISpyPurchase
{
public:
    ISpyConstEffect(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;

    // ---- state, in declaration order
    bool behind = false;
    ItemEffectContainer container;
    ParticleEffect* runningEffect = nullptr; // the container's; null for an unknown name
    FPoint effectPos;
};
