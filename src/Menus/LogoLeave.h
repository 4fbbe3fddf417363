#pragma once
// A leaf of the logo panel: it sways on its own about a pivot, and the
// mouse moving over it pushes it into a swing that springs back and dies
// away, never past the largest swing.
#include "Menus/LogoSimple.h"
#include "Screens/LSSway.h"

class LogoLeave : public LogoSimple
{
public:
    // The plain keys, then "amp", "timeScale", "dx", "dy", the pivot of the
    // child "PosCenter" ("x", "y") and the optional "reaction".
    void Load(const Core::XmlNode* element) override;
    void Draw() override;
    // The sway runs at dt; the swing at dt, at most 0.01 s a step.
    void Update(float dt) override;
    // Over the leaf when the point lies strictly inside its picture.
    void MouseMove(IPoint point) override;

    // Degrees of the mouse-driven swing now.
    float SwingAngle() const { return swingAngle; }

    // The wobble and drift of the running phase (its amplitude "amp", its
    // speed "timeScale", the drift "dx", "dy"), the picture turning about
    // its pivot.
    LSSway sway;
    float baseAngle = 0.0f;
    float swingAngle = 0.0f;
    IPoint previousMouse = IPoint(-1, -1);
    IPoint currentMouse;
    // Whether a mouse move has come since the leaf was read.
    bool mouseSeen = false;
    float maxSwing = 10.0f;
    float reaction = 3.0f;
    // From -1 to 1: the swing as a share of the largest.
    float deflection = 0.0f;
    float swingSpeed = 0.0f;
    bool mouseOver = false;
    float pushFactor = 0.01f;
    float restoringStrength = 1.5f;
    float friction = 1.0f;
};
