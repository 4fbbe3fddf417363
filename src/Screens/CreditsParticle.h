#pragma once
// A particle effect of the credits, such as a chimney's smoke: it starts
// once, a pause after it was made or told "Start", where the object stands.
// "Finish" and "Start" clear the effects that run.
#include <string>

#include "Scene/GardenStaticTexture.h"

class ParticleEffect;

class CreditsParticle : public GardenStaticTexture
{
public:
    // The base keys, then "AddParameters": "nameEffect", "pause" and
    // "needFinish" ("true" or "1").
    CreditsParticle(const Core::XmlNode* element, const std::string& name, float timeScale);
    ~CreditsParticle() override;

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    std::string effectName;
    float pause = 0.0f;
    float countdown = 0.0f;
    bool keepEffect = false;
    // Only while the container still runs it: the observer deletes an
    // effect once it has finished.
    ParticleEffect* keptEffect = nullptr;
    float timeScale = 1.0f;

private:
    void finish();
};
