#pragma once
// Stops random clicking on the hidden-object board: counts the player's
// clicks within a sliding time window and, when too many come, blocks the
// board's mouse for a penalty time, plays a sound and shows a penalty.
#include <deque>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class ClickModerator
{
public:
    // Reads the element "ClickModerator" below the settings root. Without
    // it (or without its "MaxClicks") the limiter never blocks.
    explicit ClickModerator(const Core::XmlNode* settings);

    // Counts a click at the screen point; true when this click blocked the mouse.
    bool OnClick(const IPoint& point);
    // Advances the clock, ends the penalty and forgets an old click.
    void Update(float dt);
    void Reset();
    bool IsBlocked() const { return blocked; }

    // ---- state, in declaration order
    bool blocked = false;
    float clock = 0.0f;
    std::deque<float> clickTimes; // oldest first
    float controlPeriod = 0.0f;
    int maxClicks = 0;
    float penaltyTime = 0.0f;
};
