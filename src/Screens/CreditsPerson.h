#pragma once
// A character of the credits: plays its frame animations one after the
// other, each at its own shift, scaled and optionally mirrored, and starts
// over after the last. "ResetPerson" brings it back to the first.
#include <memory>
#include <vector>

#include "Scene/GardenStaticTexture.h"

namespace Render {
class StreamingAnimation;
}

class CreditsPerson : public GardenStaticTexture
{
public:
    // The base keys, then "AddParameters": "size", "mirror" ("true" or
    // not), "Anim" ("name") and "AnimShift" ("x", "y") children paired in
    // order. An animation the resources lack is logged and left out with its
    // shift; a missing shift reads as (0, 0).
    CreditsPerson(const Core::XmlNode* element, const std::string& name, float timeScale);
    ~CreditsPerson() override;

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    std::vector<std::shared_ptr<Render::StreamingAnimation>> animations;
    std::vector<IPoint> shifts;
    std::size_t current = 0;
    float size = 1.0f;
    bool mirror = false;
    float timeScale = 1.0f;
};
