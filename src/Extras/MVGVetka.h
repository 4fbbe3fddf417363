#pragma once
// A branch of the more-games page ("MVGVetka") that sways about a pivot,
// irregularly and by less than its amplitude of 2 to 3 degrees; speed and
// amplitude are drawn at each load. A small dark-red square marks the pivot
// under the picture.
#include "Extras/MVGTexture.h"

class MVGVetka : public MVGTexture
{
public:
    // Adds the pivot from the child "attributes" ("x", "y", relative to the
    // item's place); none: (0, 0).
    MVGVetka(const Core::XmlNode* element, void* owner);

    void Draw() override;
    void Update(float dt) override;
    // Degrees, for the phase now.
    float Angle() const;

    IPoint pivot;
    float phase = 0.0f;
    float swingSpeed = 0.0f;
    float amplitude = 0.0f;
};
