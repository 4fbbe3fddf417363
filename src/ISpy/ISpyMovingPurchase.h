#pragma once
// A findable picture that swings like a pendulum when the mouse sweeps
// across its push rectangle; its children swing with it.
#include "ISpy/ISpyPurchase.h"
#include "ISpy/Moving.h"

class ISpyMovingPurchase : public Moving, public ISpyPurchase
{
public:
    ISpyMovingPurchase(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    math::Vector3 GetChildTransform(const FPoint& point, bool flag) override;
};
