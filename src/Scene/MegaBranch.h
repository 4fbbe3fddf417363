#pragma once
// A branch of the garden's big tree: swaying leaves that hover on their
// whole picture rectangle and are never saved with the scene.
#include "Scene/GardenLeaves.h"

class MegaBranch : public GardenLeaves
{
public:
    MegaBranch(const Core::XmlNode* element, const std::string& name);
    ~MegaBranch() override;

    void Draw() override;
    void Update(float dt) override;
    // Strictly inside the picture's rectangle, no pixel test.
    void MouseMove(const IPoint& point) override;
    // The branches come from their own description file.
    void SaveSettings(TiXmlElement* element) const override;
};
