#pragma once
// The advertising-reward button at the hall's left edge: a hand button with
// the countdown to the player's next free coin under it, sliding in from
// the left when shown and out again when hidden. It exists only while the
// option "need_free_coin" is on; with the option off it does nothing.
#include <string>

#include "Hall/Hall.h"
#include "Interface/HandButtonSimple.h"

class Hall::AdReward : public HandButtonSimple
{
public:
    static constexpr int kHidden = 0;
    static constexpr int kSlidingIn = 1;
    static constexpr int kShown = 2;
    static constexpr int kSlidingOut = 3;

    explicit AdReward(const Hall* owner);

    bool MouseDown(const IPoint& mouse) override;
    void MouseMove(const IPoint& mouse, bool* taken) override;
    void MouseUp(const IPoint& mouse) override;
    // The blinking, then half a second of slide.
    void Update(float dt) override;

    // Show restarts a slide in from the left edge (not when shown already);
    // hide slides out from fully in.
    void Show(bool show);
    void Draw();
    void DrawTimer();

    int GetState() const { return _state; }
    float GetSlide() const { return _slide; }
    // "mm:ss" of whole seconds, minutes counted on past the hour's sixty.
    static std::string TimerText(float seconds);

private:
    static bool OptionOn();

    int _state = kHidden;
    float _slide = 0.0f;
};
