#pragma once
// The bonus stars of the results screen: one star "#StatBonus_Star" per
// bonus counted flies along the path after the pause, one after another;
// each landing booms, bursts "TotalEff" at the path's end and pulses the
// results panel. Nothing in the game builds one.
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "Results/StatPanelPulse.h"

namespace Render {
class Texture;
}

class StatBonusStars
{
public:
    // "pause", "timeScale" and the curves "SplineX", "SplineY",
    // "SplineSize", "SplineAlpha", "SplineSizePanel".
    void Load(const Core::XmlNode* element);
    // count stars, each setting off when the one before it lands.
    void Start(int count);
    void Update(float dt);
    void Draw();

    float pause = 0.0f;
    float timeScale = 1.0f;
    GUI::KeySpline xCurve, yCurve, sizeCurve, alphaCurve, panelSizeCurve;
    Render::Texture* texture = nullptr; // the resource manager's
    std::vector<float> stars;           // each star's progress, negative while it waits

private:
    void Land();

    EffectsContainer effects;
    StatPanelPulse pulse;
};
