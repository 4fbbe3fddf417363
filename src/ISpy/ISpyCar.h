#pragma once
// A findable picture that rocks about its centre while the mouse is over
// it, the rocking growing to its largest and dying away after. Its drawn
// angle (kindValue, ten times what it turns by) moves the items hung on it.
#include "ISpy/ISpyPurchase.h"

// One update of a shake under the mouse: it grows by 10 a second to max
// while over, decays by 2 % an update after. Gives the shake's angle now.
float StepShake(bool over, float dt, float max, float freq, float& clock, float& shake);

class ISpyCar : public ISpyPurchase
{
public:
    ISpyCar(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    bool mouseOver = false;
    float shakeClock = 0.0f;
    float shake = 0.0f;
    float shakeMax = 0.0f;
    float shakeFreq = 0.0f;
};
