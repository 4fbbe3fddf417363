#pragma once
// The box of a "Paint" level that the tins fly into: it shows the tins
// already inside and counts each one once its arrival effect has run.
#include <vector>

#include "Vevez/VevezISpyItem.h"

class VevezISpyBox : public VevezISpyItem
{
public:
    enum BoxState { Waiting = 0, TinEffect = 1, FadingOut = 2 };

    explicit VevezISpyBox(const Core::XmlNode* element);

    bool MouseDown(const IPoint& mouse) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;
    bool UpdateItem(float dt) override;

    // A tin has arrived: one still settling is counted at once.
    void ReceiveTin();
    int GetTinCount() const { return tinCount; }
    void FadeOut() { boxState = FadingOut; }

    int boxState = Waiting;
    EffectsContainer boxEffects;
    ParticleEffect* running = nullptr;
    std::vector<std::string> tinEffectNames;
    std::vector<std::string> tinTextureIds;
    std::vector<FPoint> tinEffectPoints;
    std::vector<Render::Texture*> tinTextures;
    std::vector<IPoint> tinPoints;
    int tinCount = 0;

private:
    void settle();
};
