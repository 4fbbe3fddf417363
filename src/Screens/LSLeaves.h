#pragma once
// A cluster of leaves of the load screen: one swaying picture that a
// sideways movement of the pointer across it kicks; a spring brings it back,
// friction settles it, and it stops dead at ten degrees either way.
#include "Screens/LSObject.h"
#include "Screens/LSSway.h"

class LSLeaves : public LSObject
{
public:
    // The sway's keys, "x", "y" for where the pivot's reference stands and
    // "reaction", how strongly the spring's speed moves it (3 unless given).
    explicit LSLeaves(const Core::XmlNode* element);

    void Update(float dt) override;
    void Draw() override;
    void TrackMouse(const IPoint& mouse) override;

    LSSway sway;
    float springPos = 0.0f; // -1..1
    float springVel = 0.0f;
    float angle = 0.0f;     // degrees
    float angleScale = 10.0f;
    float reaction = 3.0f;
    float pushFactor = 0.01f;
    float stiffness = 1.5f;
    float damping = 1.0f;
    bool mouseOver = false;
    IPoint mouseNow{0, 0};
    IPoint mousePrev{-1, -1};
};
