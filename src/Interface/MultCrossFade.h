#pragma once
// Moves the screen to new layers behind the movie player's layer: the stack
// is replaced at once with the layer "MoviePlayer" on top, whose widget
// "MoviePlayerWidget" then fades away over one second, uncovering them.
#include "Interface/CrossFadeBase.h"

namespace GUI {
class Widget;
}

class MultCrossFade : public CrossFadeBase
{
public:
    // "Layer1".."Layer3", "CrossHandler", "EndHandler"; the switch runs here.
    explicit MultCrossFade(VariableSet& parameters);

    // The controller's clock counts seconds since the switch.
    void Update(float dt) override;
    bool isFinished() override;

    bool done = false;
    GUI::Widget* movie = nullptr;

private:
    Layer* movieLayer = nullptr;
};
