#pragma once
// A cloud of the more-games page ("MVGCloud") that drifts left at "speed"
// pixels a second and, once wholly off the left edge, comes back in from
// beyond the right one.
#include "Extras/MVGTexture.h"

class MVGCloud : public MVGTexture
{
public:
    MVGCloud(const Core::XmlNode* element, void* owner);

    void Draw() override;
    void Update(float dt) override;

    float speed = 0.0f;
    float offset = 0.0f;
};
