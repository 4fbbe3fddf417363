#pragma once
// One flying text of the results screen's burst: a copy of the money prefix
// that pops up and vanishes early, or one of the random digits it throws
// off, which spins along a scattered copy of the burst's path.
#include <string>

#include "GUI/KeySpline.h"

struct StatFlyPiece
{
    GUI::KeySpline xCurve;
    GUI::KeySpline yCurve;
    bool isDigit = false;
    float progress = 0.0f;    // negative while it waits
    float spin = 0.0f;        // degrees per unit of progress
    float alphaFactor = 1.0f; // digits only
    std::string text;
};
