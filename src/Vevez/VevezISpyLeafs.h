#pragma once
// Leaves of a vevez level that a click blows away, uncovering what lies
// under them; they never fly to the counter and take no editor messages.
#include "Vevez/VevezISpyItem.h"

class VevezISpyLeafs : public VevezISpyItem
{
public:
    enum LeafState { Resting = 0, Blowing = 1, Blown = 2 };

    explicit VevezISpyLeafs(const Core::XmlNode* element);

    bool MouseDown(const IPoint& mouse) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;
    bool UpdateItem(float dt) override;
    bool IsFindable() const override { return leafState == Resting; }

    int leafState = Resting;
    EffectsContainer leafEffects;
    std::string effectName;
    FPoint effectPoint;
    ParticleEffect* running = nullptr;
    float leafAlpha = 1.0f;

private:
    void blow();
};
