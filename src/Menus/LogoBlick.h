#pragma once
// A glint of the logo panel: a bright band sweeping across its picture
// with random pauses between sweeps, held back while the panel drops in
// and starting its first sweep a while after the panel has settled.
#include "Menus/LogoSimple.h"

class LogoBlick : public LogoSimple
{
public:
    // The plain keys, then "pause_start", "pause_down", "pause_up",
    // "time_scale" and the optional "alpha_real", "row", "col",
    // "alpha_add".
    void Load(const Core::XmlNode* element) override;
    // Nothing during a pause; the normal pass, then the additive one.
    void Draw() override;
    void Update(float dt) override;
    // "OnEndMoveIn" starts the start pause; "OnStartMoveIn" holds the
    // glint back 10 s.
    void OnMessage(const Message& message) override;

    int rows = 20;
    int columns = 60;
    int alphaNormal = 0;
    int alphaAdditive = 255;
    // Where the sweep stands; below 0, the pause still to run.
    float glintTime = 0.0f;
    float timeScale = 1.0f;
    float pauseDown = 0.0f;
    float pauseUp = 0.0f;
    float pauseStart = 0.0f;
};
