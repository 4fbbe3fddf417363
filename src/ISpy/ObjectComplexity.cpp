/*
 * Multiplies the visible share of an object's area by a size factor and a colour factor, then
 * clamps the product: visible 50 of area 100, size 3000 and colour difference 120 give 0.5 * 0.7 *
 * 1.3 = 0.455.
 */
#include "ISpy/ObjectComplexity.h"

namespace {

float SizeFactor(int s)
{
    if (s < 1500)
        return 0.4f;
    if (s < 5000)
        return 0.7f;
    if (s <= 10000)
        return 1.0f;
    return 2.6f;
}

float ColourFactor(int d)
{
    if (d < 40)
        return 0.6f;
    if (d < 100)
        return 0.8f;
    if (d < 170)
        return 1.3f;
    return 1.9f;
}

} // namespace

float ObjectComplexity(int visible, int area, int scaledSize, int colourDifference)
{
    const float ratio = float(area) < 0.01f ? 0.0f : float(visible) / float(area);
    float complex = ratio * (SizeFactor(scaledSize) * ColourFactor(colourDifference));
    if (complex > 1.0f)
        complex = 1.0f;
    if (complex < 0.01f)
        complex = 0.1f;
    return complex;
}
