#pragma once
// A swinging lantern: it swings like the bounded swinging picture on a time
// step of its own, with a flickering light and a flame drawn inside the
// swing.
#include "ISpy/ISpySwingPurchase.h"

class ISpyMovingWithLight : public ISpySwingPurchase
{
public:
    ISpyMovingWithLight(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    float SwingAngle() const override { return swingAngle; }

    // The brightness of the light at the flicker clock, at most 1.
    float LightLevel() const;
    // The flame's alpha at the flicker clock, 0.5 to 1.
    float FlameAlpha() const;

    // ---- state, in declaration order
    float swingAngle = 0.0f; // degrees
    bool mouseOver = false;
    ItemTexturePtr lightTexture;  // may be none
    ItemTexturePtr tongueTexture; // the flame; may be none
    float flickerTime = 0.0f;
    float timeScale = 1.0f;
    math::Vector3 tonguePos{0.0f, 0.0f, 0.0f};
};
