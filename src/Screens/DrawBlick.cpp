/*
 * Draws the glint that sweeps over a picture and steps its clock. A caller keeps one progress
 * value, passes it through AdvanceBlick() and hands the result to DrawBlickPasses(), which skips
 * the negative values that stand for a pause.
 */
#include "Screens/DrawBlick.h"

#include "Render/Primitives.h"
#include "math/Random.h"

namespace {

// Every glint of the game has this band.
constexpr float kBandFactor = 6.0f;

} // namespace

void DrawBlick(Render::Texture& texture, int columns, int rows, float bandFactor, float progress, int peakAlpha,
               const Color& colour, bool additive)
{
    // The glint is the picture's own pixels: the plain picture is never drawn first.
    Render::DrawTextureBlick(texture, columns, rows, bandFactor, progress, peakAlpha, colour.red, colour.green,
                             colour.blue, false, additive);
}

void DrawBlickPasses(Render::Texture& texture, int columns, int rows, float progress, int alphaNormal,
                     int alphaAdditive)
{
    if (progress < 0.0f)
        return;
    const Color white;
    if (alphaNormal > 0)
        DrawBlick(texture, columns, rows, kBandFactor, progress, alphaNormal, white, false);
    if (alphaAdditive > 0)
        DrawBlick(texture, columns, rows, kBandFactor, progress, alphaAdditive, white, true);
}

float AdvanceBlick(float progress, float dt, float timeScale, float pauseDown, float pauseUp)
{
    if (progress < 0.0f)
        return progress + dt;
    progress += dt * timeScale;
    if (progress > 1.0f)
        progress = -RandomFloat(pauseDown, pauseUp);
    return progress;
}
