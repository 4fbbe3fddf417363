#pragma once
// A findable picture that swings about a pivot between minus and plus a
// largest angle: the swing is a position from -1 to 1 with a weight that
// pulls it back, friction and a reaction factor. An extra rectangle answers
// the mouse besides the picture, and children swing with it.
#include "ISpy/ISpyPurchase.h"

class ISpySwingPurchase : public ISpyPurchase
{
public:
    // pictureRect: the extra rectangle defaults to the picture's own place
    // rather than to nothing.
    ISpySwingPurchase(const Core::XmlNode* picture, ISpyField* board, bool pictureRect);

    bool IsPointInside(const IPoint& point) override;
    math::Vector3 GetChildTransform(const FPoint& point, bool flag) override;

    // The pivot on the board.
    FPoint GetPivotPoint() const;
    // The angle the picture is drawn at, in degrees.
    virtual float SwingAngle() const = 0;

    // ---- state, in declaration order
    math::Vector3 pivot{0.0f, 0.0f, 0.0f};
    float angleMax = 0.0f;
    float swing = 0.0f; // -1 to 1
    float swingVelocity = 0.0f;
    float addV = 1.0f;
    IPoint prevMouse, curMouse;
    IRect pushRect;
    float weight = 1.0f;
    float friction = 1.0f;
    float reaction = 1.0f;

protected:
    // One step of the swing over h seconds: the pull back toward rest,
    // which grows with the angle drawn last, friction and the stop at
    // either end.
    void stepSwing(float h, float lastAngle);
    // The flight has begun: the swing stops for good.
    bool beingFound() const { return state == Rising || state == Flying; }
};
