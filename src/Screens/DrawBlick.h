#pragma once
// One position of a glint sweeping across a picture: the picture's own
// pixels, lit along a diagonal band whose peak alpha is given, either
// blended normally or added to what lies below. The load screen's glints
// and the menus' logo panel draw their sweeps through it.
#include "math/Color.h"

namespace Render {
class Texture;
}

// columns x rows cells across the picture; bandFactor sets how steep and
// how narrow the band is (6 for every glint of the game); progress 0 is the
// start of a sweep. Only the colour's red, green and blue are used.
void DrawBlick(Render::Texture& texture, int columns, int rows, float bandFactor, float progress, int peakAlpha,
               const Color& colour, bool additive);
