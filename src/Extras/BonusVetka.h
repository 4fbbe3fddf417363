#pragma once
// A branch that sways about a pivot ("ExtrasVetka"): the product of two
// sines of its phase, so the sway is irregular and stays under its
// amplitude of 2 to 3 degrees; speed and amplitude are drawn at each load.
#include "Extras/BonusTexture.h"

class BonusVetka : public BonusTexture
{
public:
    // Adds the pivot from the child "attributes" ("x", "y"); none: (0, 0).
    BonusVetka(const Core::XmlNode* element, void* owner);

    void Draw() override;
    void Update(float dt) override;
    // Degrees, for the phase now.
    float Angle() const;

    IPoint pivot;
    float phase = 0.0f;
    float swingSpeed = 0.0f;
    float amplitude = 0.0f;
};
