#pragma once
// One position of a glint sweeping across a picture: the picture's own
// pixels, lit along a diagonal band whose peak alpha is given, either
// blended normally or added to what lies below. The load screen's glints
// and the menus' logo panel draw their sweeps through it, and share the
// clock that sweeps and pauses them.
#include "math/Color.h"

namespace Render {
class Texture;
}

// columns x rows cells across the picture; bandFactor sets how steep and
// how narrow the band is (6 for every glint of the game); progress 0 is the
// start of a sweep. Only the colour's red, green and blue are used.
void DrawBlick(Render::Texture& texture, int columns, int rows, float bandFactor, float progress, int peakAlpha,
               const Color& colour, bool additive);

// A glint's two passes in white with the band of 6: the normal one with
// its peak alpha, then the additive one with its own; a pass of alpha 0
// or less is left out, and nothing is drawn during a pause (below 0).
void DrawBlickPasses(Render::Texture& texture, int columns, int rows, float progress, int alphaNormal,
                     int alphaAdditive);

// A glint's clock one step on: below 0 a pause counts up by dt; else the
// sweep runs at timeScale sweeps a second, and one past its end gives way
// to a pause drawn at random between pauseDown and pauseUp seconds.
float AdvanceBlick(float progress, float dt, float timeScale, float pauseDown, float pauseUp);
