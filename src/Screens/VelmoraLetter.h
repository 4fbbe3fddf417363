#pragma once
// A letter of the maker's logo: its picture flies, turns, stretches and
// fades into place on six key curves over its own clock, turning and
// stretching about the middle of its bottom edge, with an optional text
// standing on it.
#include "Screens/VelmoraLogoBase.h"

class TText;
namespace Render {
class Texture;
}

class VelmoraLetter : public VelmoraLogoBase
{
public:
    // The item keys, "textureId", "textId", "angleText", "TextPos" and the
    // curves "SplineX", "SplineY", "SplineAngle", "SplineAlpha",
    // "SplineXScale" and "SplineYScale" directly under the element.
    VelmoraLetter(const Core::XmlNode* element, VelmoraLogo* logo);

    void Draw() override;

    GUI::KeySpline splineX, splineY, splineAngle, splineAlpha, splineXScale, splineYScale;
    Render::Texture* texture = nullptr; // the resource manager's
    TText* text = nullptr;              // the text table's
    IPoint textPos;
    float angleText = 0.0f;
};
