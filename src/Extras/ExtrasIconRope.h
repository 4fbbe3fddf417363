#pragma once
// The rope a sign hangs on: a picture bent as a 2 x 5 grid whose lower end
// swings sideways and lifts a little as it does. The swing never dies out,
// and a mouse brushing past the hovered sign pushes it.
#include <memory>

#include "Extras/ExtrasIconLayer.h"
#include "GUI/GridMesh.h"
#include "math/FPoint.h"

class ExtrasIconRope : public ExtrasIconLayer
{
public:
    ExtrasIconRope(const Core::XmlNode* element, ExtrasIcon* owner);

    // Drawn whatever the state.
    void Draw() override;
    void Update(float dt) override;
    // m in the owner sign's layer frame.
    void MouseMove(IPoint m) override;

    // The sideways offset (X) and the lift (Y) at t along the rope, 0 at
    // the top and 1 at the lower end.
    float X(float t) const;
    float Y(float t) const;
    // The lower end, in the frame the rope is drawn in.
    FPoint EndPoint() const;

    GUI::GridMesh mesh;
    float swing = 0.0f;
    float swingVelocity = 0.0f;
    float bottomAngle = 0.0f; // degrees
    IPoint lastMouse;

private:
    void bend();
};
