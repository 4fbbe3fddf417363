#pragma once
// A nail of a vevez level: a click hammers an upright nail down (one item
// less to do); after its hold time it may pop up again (one more), once, or
// again and again when it is sticky.
#include "Vevez/VevezISpyItem.h"

class VevezISpyNail : public VevezISpyItem
{
public:
    enum NailState { Up = 0, Down = 1, PoppingUp = 2, JustHit = 3, FadingAway = 4 };

    explicit VevezISpyNail(const Core::XmlNode* element);

    bool MouseDown(const IPoint& mouse) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;
    bool UpdateItem(float dt) override;

    bool IsUp() const { return nailState == Up; }
    bool IsHammered() const { return state == Resting && wasHit; }
    bool WasHit() const { return wasHit; }
    // All nails are in: this one fades away for good.
    void FadeOut();

    // Seconds a hammered nail stays down this time; -1 for ever.
    float holdTime = 0.0f;
    int nailState = Up;
    bool wasHit = false;
    bool sticky = false;
    float timer = 0.0f;
    // -1 when the file gives none.
    float startTime = -1.0f;
    Render::Texture* downTexture = nullptr;
    EffectsContainer nailEffects;
    std::string downEffect;
    std::string upEffect;
    std::string stateText;
    std::string downTextureId;
    FPoint effectPoint;
    ParticleEffect* runningDown = nullptr;
    ParticleEffect* runningUp = nullptr;

private:
    void hit();
    // The hold time as the file gave it, written back without the random
    // part each reading adds.
    float readHoldTime = 0.0f;
};
