#pragma once
// A still prop of the credits: its picture drawn at its own "Pos", whatever
// the object's position says.
#include "Scene/GardenStaticTexture.h"

class CreditsPredmet : public GardenStaticTexture
{
public:
    // The base keys, then "AddParameters" with "PosCenter" and "Pos" ("x", "y").
    CreditsPredmet(const Core::XmlNode* element, const std::string& name, float timeScale);
    ~CreditsPredmet() override;

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    IPoint position;
    // Read and written back; nothing else uses it.
    IPoint center;
    float timeScale = 1.0f;
};
