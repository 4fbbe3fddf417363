#pragma once
// A single money figure that flies from the hidden-object board to the
// results panel: after its pause it takes the money off the board
// ("HideMoney"), pulses where it stands, flies along its path with its
// particle effect and lands with the panel pulse. Nothing in the game
// builds one.
#include <string>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "Results/StatAddress.h"
#include "Results/StatPanelPulse.h"

class ParticleEffect;

class StatMoneyFly
{
public:
    enum State
    {
        Resting = 0, // landed (or not started); the panel pulse runs out
        Waiting = 1, // the pause, then a short lead
        Pulsing = 2, // the figure pulses at the path's start
        Flying = 3,
        Stopped = 4,
    };

    StatMoneyFly();

    // "effName", "pause", "timeScale" and the curves "SplineX", "SplineY",
    // "SplineSize", "SplineAngle", "SplineAlpha", "SplineSizePanel".
    void Load(const Core::XmlNode* element);
    // The figure of the amount; the inner keys of the path move a little.
    void Start(int amount);
    void Update(float dt);
    void Draw();
    void Stop();

    std::string effName;
    float pause = 0.0f;
    float timeScale = 1.0f;
    GUI::KeySpline xCurve, yCurve, sizeCurve, angleCurve, alphaCurve, panelSizeCurve;
    State state = Resting;
    float progress = 0.0f;
    std::string text;
    int halfWidth = 0; // of the text in its font

private:
    void PrintText() const;
    void FinishEffect();

    EffectsContainer effects;
    ParticleEffect* effect = nullptr; // held by effects
    StatAddress field;                // the board that shows the money until it flies
    StatPanelPulse pulse;
};
