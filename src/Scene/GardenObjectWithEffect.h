#pragma once
// A still picture of the garden that carries the particle effects its
// description lists: each starts once when the object is built and again,
// after a pause of its own, every time the object is bought. Effects marked
// "back" show behind the picture.
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Scene/GardenObject.h"

class GardenObjectWithEffect : public GardenObject
{
public:
    // One "Effect" element.
    struct Entry
    {
        std::string name;
        // From the object's position.
        IPoint position;
        float pause = 0.0f;
        // Negative while not armed; StartBuying sets it to the pause.
        float timer = -1.0f;
        bool back = false;
    };

    GardenObjectWithEffect(const Core::XmlNode* element, const std::string& name);
    ~GardenObjectWithEffect() override;

    void Draw() override;
    void DrawAppearing() override;
    void DrawAura(float time) override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    void MouseMove(const IPoint& point) override;
    IRect GetRect() const override;
    void AcceptMessage(const Message& message) override;
    // Rearms every entry.
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;
    // Counts the armed entries down and starts each one's effect once its
    // pause has run out.
    virtual void UpdateEffects(float dt);

    std::vector<Entry> entries;
    float auraAlpha = 1.0f;
    float time = 0.0f;
    EffectsContainer startEffects;
    EffectsContainer frontEffects;
    EffectsContainer backEffects;

private:
    void start(EffectsContainer& container, const Entry& entry);
};
