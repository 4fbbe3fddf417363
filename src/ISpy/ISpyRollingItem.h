#pragma once
// The track every rolling item runs on: the mouse pushes the item to and fro
// along a straight line between two points of its element, it turns back at
// both ends (braking at the far one) and friction brings it to rest. The
// picture and its hit test follow the place on the track.
#include "ISpy/ISpyPurchase.h"

class ISpyRollingItem : public ISpyPurchase
{
public:
    ISpyRollingItem(const Core::XmlNode* picture, ISpyField* board);

    bool IsPointInside(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    // Children follow the place on the track.
    math::Vector3 GetChildTransform(const FPoint& point, bool flag) override;
    IPoint GetTopLeft() override;

    // The place on the track, from the picture's own corner.
    FPoint Displacement() const;
    // The same, truncated toward zero.
    IPoint Shift() const;
    // How far the item stands from the start of the track.
    float Rolled() const { return Displacement().Distance(start); }

    // ---- state, in declaration order
    FPoint start, end;
    float rollPos = 0.5f; // -1 to 1; the item stands at |rollPos| along the track
    bool hover = false;
    float velocity = 0.0f;
    float push = 0.1f;
    float reaction = 1.0f;
    FPoint mouse, prevMouse;

protected:
    // A data value that would divide by zero: logged once with the item,
    // which then no longer rolls.
    void holdStill(const std::string& why);
};
