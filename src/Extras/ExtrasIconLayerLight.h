#pragma once
// A sign layer that fades in to half opacity while the mouse is over its
// sign and out again when it leaves, in a fifth of a second.
#include "Extras/ExtrasIconLayer.h"

class ExtrasIconLayerLight : public ExtrasIconLayer
{
public:
    using ExtrasIconLayer::ExtrasIconLayer;

    void Draw() override;
    void Update(float dt) override;

    float light = 0.0f;
};
