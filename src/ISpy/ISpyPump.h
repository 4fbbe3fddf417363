#pragma once
// A pump whose handle the mouse moves up and down within its reach; the
// handle falls back to rest when let go. Only the handle answers the mouse.
#include "ISpy/ISpyPurchase.h"

class ISpyPump : public ISpyPurchase
{
public:
    ISpyPump(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    bool IsPointInside(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    ItemTexturePtr handle;
    FPoint handlePos;
    float maxHeight = 0.0f;
    float handleLift = 0.0f;
    float handleSpeed = 0.0f;
    float addV = 1.0f;
    bool mouseOver = false;
    IPoint prevMouse, curMouse;
    IRect pushRect;
};
