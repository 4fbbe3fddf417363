#pragma once
// A rope or cord of the title logo: a picture stretched as one quad from its
// lower end up to where it hangs from, and the element that places it.
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class LogoSettingsReader;

class LogoRope
{
public:
    // "texId", the element's "x" and "y" (point) and its child "offset"
    // (offset): the rope's two ends, each in the frame the holder gives it.
    void Load(LogoSettingsReader& element);

    // The picture over the corners lower, lower + (width, 0), upper and
    // upper + (width, 0), its whole image from v 0 at the lower end to 1 at
    // the upper one, in the current colour; nothing when that is transparent.
    static void Draw(Render::Texture* texture, const FPoint& lower, const FPoint& upper, float width);

    Render::Texture* texture = nullptr;
    FPoint point;
    FPoint offset;
};
