#pragma once
// What a fly-in of the results screen does when it lands: the screen's
// "Caption" changes ("Rand"), and the whole results layer then pulses along
// a key curve for a tenth of a second.
#include "GUI/KeySpline.h"
#include "Results/StatAddress.h"

class StatPanelPulse
{
public:
    StatPanelPulse();

    // Sends "Rand" and starts the pulse.
    void Land();
    // While the pulse runs, the layer's scale follows the curve.
    void Update(float dt, const GUI::KeySpline& curve);
    bool IsRunning() const { return progress < 1.0f; }

    float progress = 1.0f; // 0 to 1 while it pulses

private:
    StatAddress statistic; // the layer "ISpyStatistic" and its "Caption"
};
