#pragma once
// A compass: its needle turns toward the mouse at 360 degrees a second,
// pointing steadily at a near mouse and wandering more the farther the
// mouse is, up to 100 units away.
#include "ISpy/ISpyPurchase.h"

class ISpyKompas : public ISpyPurchase
{
public:
    ISpyKompas(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    ItemTexturePtr needle;
    float needleAngle = 0.0f;  // degrees
    float needleTarget = 0.0f; // degrees
    math::Vector3 needlePivot{0.0f, 0.0f, 0.0f};
    float wobbleClock = 0.0f;
    float timeScale = 1.0f;
    IPoint curMouse;
    // False without "strelka": the factory makes no item.
    bool whole = true;
};
