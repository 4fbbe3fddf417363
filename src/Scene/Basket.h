#pragma once
// The farmer's egg basket, empty or full, drawn by direction: adding eggs
// shows it open with an egg effect and the sound of eggs, and it is full
// once the effect has played for a while.
#include "Core/EffectsContainer.h"
#include "Scene/LP_StaticTexture.h"

class ParticleEffect;

class Basket : public LP_StaticTexture
{
public:
    Basket(const Core::XmlNode* element, const std::string& name);
    ~Basket() override;

    // The picture and, in its frame, the egg effect.
    void Draw() override;
    void Update(float dt) override;
    // "SetBasketEmpty", "SetBasketFull", "SetProject", "AddEggInBasket".
    void AcceptMessage(const Message& message) override;
    // "GetProject", "IsEmpty" ("true" or "false").
    Message Query(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    bool empty = true;
    EffectsContainer effects;
    // The effect of the last eggs added, while it runs; it belongs to effects.
    ParticleEffect* eggEffect = nullptr;
    float eggTimer = 0.0f;
    // Eggs are on their way in: the basket fills once the timer runs out,
    // also when the egg effect could not be started.
    bool eggsComing = false;

private:
    void showPicture();
};
