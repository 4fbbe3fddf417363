#pragma once
// A cloud that drifts left at "speed" pixels a second and, once wholly off
// the left edge, comes back in from beyond the right one ("ExtrasCloud").
// A negative speed drifts right and never comes back.
#include "Extras/BonusTexture.h"

class BonusCloud : public BonusTexture
{
public:
    BonusCloud(const Core::XmlNode* element, void* owner);

    void Draw() override;
    void Update(float dt) override;

    float speed = 0.0f;
    float offset = 0.0f;
};
