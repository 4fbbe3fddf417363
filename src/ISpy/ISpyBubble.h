#pragma once
// A balloon on a cord: it rides a rolling track like a wheeled item (whose
// wheels and shake it reads but does not draw), hops when the mouse brushes
// it upward, swings about its centre, and hangs by a cord from a fixed base.
#include "ISpy/ISpyRoll.h"

class ISpyBubble : public ISpyRoll
{
public:
    ISpyBubble(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyBubble() override;

    void DrawTexture() override;
    // Nothing hits while it flies; otherwise the picture where it floats.
    bool IsPointInside(const IPoint& point) override;
    IPoint GetEffectPosition() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    // "ShadowDisapp" for this item fades the cord out.
    void AcceptMessage(const Message& message) override;
    math::Vector3 GetChildTransform(const FPoint& point, bool flag) override;
    IPoint GetTopLeft() override;

    // The cord from its base to the balloon, in the item's frame.
    void DrawCord(float cordAlphaShare);

    // ---- state, in declaration order
    float presence = 1.0f;
    float height = 0.0f;
    bool bubbleHover = false;
    float heightSpeed = 0.0f;
    float kick = 10.0f;
    FPoint mouse, prevMouse;
    float cordAlpha = 1.0f;
    float swingAngle = 0.0f; // degrees
    float swing = 0.5f;
    float swingTimeScale = 1.0f;
    float swingTime = 0.0f;
    float swingAngleMax = 30.0f;
    float heightLimit = 15.0f;
    ItemTexturePtr cordTexture; // may be none
    math::Vector3 cordPoint{0.0f, 0.0f, 0.0f};
    math::Vector3 center{0.0f, 0.0f, 0.0f};
    FPoint base;

private:
    // The upward offset of the floating picture, in whole units.
    int liftShift() const;
};
