#pragma once
// A rolling ball afloat: besides rolling it sways by an angle that builds up
// while it moves and relaxes at rest.
#include "ISpy/ISpyRollRotate.h"

class ISpyRollRotateWater : public ISpyRollRotate
{
public:
    ISpyRollRotateWater(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyRollRotateWater() override;

    void DrawTexture() override;
    void Update(float dt) override;

    // ---- state, in declaration order
    float sway = 0.0f; // degrees
    float tilt = 0.0f;
    float speedScale = 1.0f;
    float pathScale = 1.0f;
};
