#pragma once
// The pendulum of a swinging picture: a sideways sweep of the mouse across a
// push rectangle kicks it, friction and a spring bring it back to rest. It
// draws up to three pictures (a fixed one, the swinging one and its shadow)
// and tells children how far the swing carries them.
#include <tinyxml.h>

#include "ISpy/ISpyItem.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

// The share of a swing about a pivot in a child's transform: d is the way
// from the pivot to the child's point, a the swing in degrees. With flag the
// way back to the pivot and the angle (the child turns about the pivot),
// without it how far the swing has carried the point.
math::Vector3 SwingChildTransform(const FPoint& d, float a, bool flag);

class Moving
{
public:
    Moving(const Core::XmlNode* picture, ISpyField* board);

    // Strictly inside the push rectangle around center.
    virtual bool IsInRect(int x, int y);
    virtual void Draw();
    virtual void Update(float dt);
    virtual bool IsSwinging();
    virtual bool IsHeld();
    virtual void SetMousePoint(const IPoint& point);
    // point is relative to the item's corner.
    virtual math::Vector3 GetChildTransform(const FPoint& point, bool flag);

    // The angle the pictures are drawn at: the swing, turned round by "rev".
    float DrawnAngle() const { return reversed ? -swingAngle : swingAngle; }

    // ---- state, in declaration order
    IPoint swingMouse;
    ItemTexturePtr swingTexture;
    ItemTexturePtr baseTexture; // may be none
    IPoint center;
    float swingAngle = 0.0f; // degrees
    float swingSpeed = 0.0f; // degrees per tenth of a second
    IPoint lastMouse;
    float rectHeight = 0.0f, rectWidth = 0.0f;
    IPoint pivot;
    float addV = 1.0f;
    bool addVGiven = false;
    FPoint shift;
    float drawScale = 1.0f;
    ItemTexturePtr shadowTexture; // may be none
    bool reversed = false;

protected:
    // Never deleted through this base: the item that holds it is.
    ~Moving() = default;
};
