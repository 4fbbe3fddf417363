/*
 * Restarts progress on landing and then lets it drive the results layer's scale through the
 * caller's curve.
 */
#include "Results/StatPanelPulse.h"

#include <algorithm>

#include "Core/Layer.h"

namespace {

const float kPulseSpeed = 10.0f; // per second

} // namespace

StatPanelPulse::StatPanelPulse() : statistic("ISpyStatistic", "Caption") {}

void StatPanelPulse::Land()
{
    statistic.Send(Message("Rand"));
    progress = 0.0f;
}

void StatPanelPulse::Update(float dt, const GUI::KeySpline& curve)
{
    if (!IsRunning())
        return;
    // The cap makes the last step read the curve exactly at 1.
    progress = std::min(1.0f, progress + dt * kPulseSpeed);
    if (Layer* layer = statistic.FindLayer())
        layer->scale = curve.getValue(progress);
}
