#pragma once
// A glint of the load screen: a bright band that sweeps across its picture,
// pauses a random while and sweeps again. It stays dark while the game
// loads; once loading has ended it waits its starting pause, then sweeps.
// The picture is shown only through the glint, never plainly.
#include "Screens/LSObject.h"
#include "math/Vector3.h"

namespace Render {
class Texture;
}

class LoadScreenBlick : public LSObject
{
public:
    // "texID", "x", "y", "time_scale" (sweeps a second), "pause_down" and
    // "pause_up" (the pause between sweeps), "pause_start" (the pause after
    // loading); "row", "col" (the grid), "alpha_real" and "alpha_add" (the
    // peaks of the normal and the additive pass, 0 leaving a pass out).
    explicit LoadScreenBlick(const Core::XmlNode* element);

    void Update(float dt) override;
    void Draw() override;
    // "Loaded" starts the pause before the first sweep, cutting off any sweep.
    void OnMessage(const Message& message) override;

    int rows = 20;
    int columns = 60;
    int alphaNormal = 0;
    int alphaAdditive = 255;
    math::Vector3 position;
    // Where the sweep stands; below 0, the pause still to run.
    float progress = 0.0f;
    float timeScale = 0.0f;
    float pauseDown = 0.0f;
    float pauseUp = 0.0f;
    float pauseStart = 0.0f;
    bool enabled = true;
    Render::Texture* texture = nullptr;
};
