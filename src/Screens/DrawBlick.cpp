#include "Screens/DrawBlick.h"

#include "Render/Primitives.h"

void DrawBlick(Render::Texture& texture, int columns, int rows, float bandFactor, float progress, int peakAlpha,
               const Color& colour, bool additive)
{
    // The glint is the picture's own pixels: the plain picture is never drawn first.
    Render::DrawTextureBlick(texture, columns, rows, bandFactor, progress, peakAlpha, colour.red, colour.green,
                             colour.blue, false, additive);
}
