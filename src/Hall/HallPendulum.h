#pragma once
// A pendulum of the hall on the lantern's design: a slow swing (a tenth of
// the lantern's gravity and less) that the mouse pushes without ever
// highlighting it, no wind, and a light only when it names an effect.
#include "Hall/HallSwingingFitting.h"

class HallPendulum : public HallSwingingFitting
{
public:
    HallPendulum(const Core::XmlNode* element, const std::string& name, float maxTouchAngle, float touchGain,
                 float touchLimit, float damping, float swaySpeed);
    ~HallPendulum() override;

    void Draw() override;
    void Update(float dt) override;
    // Without an effect name the click is not looked at.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    void StartBuying(bool buying, float pause) override;
};
