#pragma once
// One arrow of a tutorial step, pointing at what the step is about: it comes
// a while after the step started and bounces, squashing where it lands.
#include "math/IPoint.h"

namespace Render {
class Texture;
}

struct TutorialArrow
{
    // Seconds after the step started.
    float delay = 0.0f;
    // Degrees.
    float angle = 0.0f;
    float size = 0.85f;
    IPoint position = IPoint(-100, -100);

    // The shadow, then the arrow, at t seconds of the step; nothing before
    // the delay. The picture holds the arrow on its left half, the shadow
    // on its right.
    void Draw(float t, Render::Texture& picture) const;
};
