#pragma once
// A findable picture that swings whole between minus and plus its largest
// angle when the mouse sweeps over it, and stops swinging once found. Its
// drawn angle is kindValue, which the items hung on it read.
#include "ISpy/ISpySwingPurchase.h"

class ISpyMovingPurchase2 : public ISpySwingPurchase
{
public:
    ISpyMovingPurchase2(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    float SwingAngle() const override { return kindValue; }
};
