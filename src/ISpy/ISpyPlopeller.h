#pragma once
// A fan or propeller: its blades turn slowly at rest and speed up over a
// second under the mouse, slowing down over four after. The blades' square
// answers the mouse as well as the picture.
#include "ISpy/ISpyPurchase.h"

class ISpyPlopeller : public ISpyPurchase
{
public:
    ISpyPlopeller(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    bool IsPointInside(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    ItemTexturePtr bladeTexture;
    math::Vector3 hub{0.0f, 0.0f, 0.0f};
    bool mouseOver = false;
    float slowSpeed = 0.0f; // degrees per second
    float fastSpeed = 0.0f;
    float bladeAngle = 0.0f;
    float speedMix = 0.0f;
    // False without "tex_lopasti": the factory makes no item.
    bool whole = true;
};
