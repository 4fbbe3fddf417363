#pragma once
// A picture of the results screen revealed from its far end with a soft
// edge as its progress runs, then shown whole.
#include "Results/StatEffect.h"

namespace Render {
class Texture;
}

class Line : public StatEffect
{
public:
    Line() = default;

    // "texId", sounds, "pause", "timeScale" and "Pos".
    void Init(const Core::XmlNode* element) override;
    void Draw() override;

    Render::Texture* texture = nullptr; // the resource manager's
};
