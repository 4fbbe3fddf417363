#pragma once
// A tin on a shelf of a "Paint" level: a click sends it flying into the
// level's box, which counts it once it has settled.
#include "Vevez/VevezISpyItem.h"

class VevezISpyTin : public VevezISpyItem
{
public:
    enum TinState { OnShelf = 0, ToBox = 1, InBox = 2 };

    explicit VevezISpyTin(const Core::XmlNode* element);

    bool MouseDown(const IPoint& mouse) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;
    bool UpdateItem(float dt) override;
    bool IsFindable() const override { return tinState == OnShelf; }
    bool IsInBox() const { return tinState == InBox; }

    int tinState = OnShelf;
    EffectsContainer tinEffects;
    ParticleEffect* running = nullptr;
    float tinScale = 1.0f;
    Render::Texture* shadowTexture = nullptr;
    std::string shadowTextureId;
    math::Vector3 shadowOffset;

private:
    void take();
    void arrive();
};
