#pragma once
// The caption of the load screen's progress bar. While the game loads it
// shows its first picture; once started (when the bar has filled after
// loading) the first picture fades out, the second fades in beside it and
// then pulses gently about its own centre for as long as the screen stays.
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class LSLoadingCaption
{
public:
    enum State { Idle, FadingOut, FadingIn, Pulsing };

    // The bar's element: its child "Loading" holds the pictures "ID" and
    // "ID2" and the place "x", "y".
    explicit LSLoadingCaption(const Core::XmlNode* barElement);

    // The change from the first picture, at full opacity, from its start.
    void Start();
    // Back at the caption's own place, then Start.
    void Restart();
    void Update(float dt);
    void Draw();

    Render::Texture* firstPicture = nullptr;
    Render::Texture* secondPicture = nullptr;
    IPoint basePosition;
    IPoint position;
    State state = Idle;
    float alpha = 1.0f;
    float time = 0.0f;
    float pulseScale = 0.9f;
};
