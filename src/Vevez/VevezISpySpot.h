#pragma once
// A paint spot of a "Paint" level: once all tins are in the box the spots
// become paintable, and a click cleans one (one item less to do).
#include "Vevez/VevezISpyItem.h"

class VevezISpySpot : public VevezISpyItem
{
public:
    enum SpotState { Inactive = 0, Dirty = 1, Cleaning = 2, Clean = 3 };

    explicit VevezISpySpot(const Core::XmlNode* element);

    bool MouseDown(const IPoint& mouse) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;
    bool UpdateItem(float dt) override;
    bool IsFindable() const override { return spotState == Dirty; }

    void Activate();
    bool IsClean() const { return spotState == Clean; }

    int spotState = Inactive;
    EffectsContainer spotEffects;
    ParticleEffect* running = nullptr;
    std::string effectName;
    FPoint effectPoint;

private:
    void clean();
};
