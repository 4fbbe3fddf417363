#pragma once
// One particle effect in the load screen's scene, at a place and depth of
// its element. The effect observer advances it only in frames in which it
// was drawn; one that waits for the end of loading stays at its start until
// the screen reports "Loaded".
#include "Core/EffectsContainer.h"
#include "Screens/LSObject.h"

class ParticleEffect;

class LSBackPartition : public LSObject
{
public:
    // "name" the effect, "x", "y" its place; "StartAfterLoading" (present)
    // holds it until "Loaded". An effect the library lacks is logged by it
    // and nothing is drawn.
    explicit LSBackPartition(const Core::XmlNode* element);
    ~LSBackPartition() override;

    void Update(float dt) override;
    void Draw() override;
    void OnMessage(const Message& message) override;

    EffectsContainer effects;
    ParticleEffect* effect = nullptr;
};
