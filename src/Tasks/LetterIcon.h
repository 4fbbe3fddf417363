#pragma once
// The small envelope of a letter in the post: it spins and grows into its
// place at the right of the menu panel, glints when the scene asks for it,
// and wobbles while it waits for the player's click.
#include "GUI/KeySpline.h"
#include "math/FPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class LetterIcon
{
public:
    // Seconds into the arrival and into the wait.
    static constexpr float kArrivalTime = 1.0f;
    static constexpr float kWobbleStart = 4.0f;
    static constexpr float kWobbleEnd = 5.0f;

    // The picture "SmallLetter" and the two arrival curves.
    LetterIcon();

    // f from 0 to 1 through the arrival: in place, scaled and turned by the
    // curves, fully seen from a twentieth of the way on.
    void Arrive(float f);
    // At rest, or shaken by the wobble f (0 to 1).
    void Rest();
    void Wobble(float f);
    // Where the icon takes the mouse: its picture's rectangle at rest.
    IRect RestRect() const;
    void Draw() const;

    Render::Texture* picture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    FPoint basePosition;
    FPoint position;
    float scale = 1.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    GUI::KeySpline angleCurve;
    GUI::KeySpline scaleCurve;
};
