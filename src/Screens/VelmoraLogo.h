#pragma once
// The maker's logo that opens every round of the credits: its letters and
// lines play their own animations, then the whole logo moves, turns and
// scales as one along a second set of curves and holds; on request it fades
// out and plays again from its pause. When the letters have arrived the
// owner is told "StartScence".
#include <memory>
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "Screens/VelmoraLogoBase.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}

class VelmoraLogo
{
public:
    enum State { Idle = 0, Appearing = 1, Shown = 2, Moving = 3, Held = 4, Disappearing = 5 };

    // "x", "y", "pause", "timeAppear", "timeNormal", "scaleTime",
    // "timeDisappear", "width", "height", the "Item" children of type
    // "VelmoraLetter" or "VelmoraLine" (others are logged and skipped) and
    // the curves of "LogoSplines".
    VelmoraLogo(const Core::XmlNode* element, GUI::Widget* owner);

    void Start();
    void Reset();
    void Disappear();
    void Update(float dt);
    void Draw();
    void MouseMove(const IPoint& point);

    IPoint position;
    float width = 0.0f, height = 0.0f;
    int state = Idle;
    float pause = 0.0f, time = 0.0f;
    float timeAppear = 0.0f, timeNormal = 0.0f, scaleTime = 0.0f, timeDisappear = 0.0f;
    GUI::KeySpline splineX, splineY, splineAngle, splineScale;
    GUI::Widget* owner = nullptr;
    std::vector<std::shared_ptr<VelmoraLogoBase>> items;
};
