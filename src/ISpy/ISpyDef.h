#pragma once
// A findable picture on a grid of 3 by 3 that stretches and squashes
// vertically when the mouse sweeps up or down over it, and springs back.
#include "GUI/GridMesh.h"
#include "ISpy/ISpyPurchase.h"

class ISpyDef : public ISpyPurchase
{
public:
    ISpyDef(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    // The push rectangle, edges included; the picture is not tested.
    bool IsPointInside(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    float minScale = 0.0f;
    float maxScale = 0.0f;
    float squash = 1.0f;
    float squashSpeed = 0.0f;
    float addV = 1.0f;
    float friction = 0.05f;
    bool mouseOver = false;
    IPoint prevMouse;
    IPoint curMouse;
    IRect pushRect;
    GUI::GridMesh grid;
};
