#pragma once
// A picture of the results screen that grows about its centre and fades in
// along two key curves while its progress runs, optionally with an additive
// flash that peaks half-way, and then stands at its own size.
#include "GUI/KeySpline.h"
#include "Results/StatEffect.h"

namespace Render {
class Texture;
}

class Icon : public StatEffect
{
public:
    Icon() = default;

    // "texId", "useAdd", sounds, "pause", "timeScale", "Pos" (its "align"
    // "center" centres the icon on pos.x) and the curves "SplineSize" and
    // "SplineAlpha", read only when there is a "SplineSize".
    void Init(const Core::XmlNode* element) override;
    void Draw() override;

    Render::Texture* texture = nullptr; // the resource manager's
    bool useAdd = false;
    GUI::KeySpline sizeCurve;
    GUI::KeySpline alphaCurve;
    bool leftAligned = true;
};
