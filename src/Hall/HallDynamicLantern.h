#pragma once
// A lantern hanging in the hall: it swings when the mouse brushes it (not
// while the shop shows its design strip, which stops it), sways in the wind
// the scripts set, lights its flame when clicked and puts it out at the
// next click, and fades in at the end of its purchase's buy pause.
#include "Hall/HallSwingingFitting.h"

class HallDynamicLantern : public HallSwingingFitting
{
public:
    HallDynamicLantern(const Core::XmlNode* element, const std::string& name, float maxTouchAngle,
                       float touchGain, float touchLimit, float damping, float swaySpeed);
    ~HallDynamicLantern() override;

    // Never for the lantern itself; for a child that wants its sound.
    bool IsClickSoundEnabled() const override;
    void Draw() override;
    void DrawAppearing() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // Lights or puts out the flame; never takes the click.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    // "AddBroken" (a hard push) and "SetWindVector"; nothing else.
    void AcceptMessage(const Message& message) override;
    // It comes into view swinging.
    void StartBuying(bool buying, float pause) override;
    // Hidden until the last half second of the delay, then faded in.
    void ResetAlpha(float delay) override;

    // The alpha of the whole lantern while it fades in.
    float lightAlpha = 1.0f;
    float lightDelay = 0.0f;
};
