#pragma once
// One text of the level intro screen, cut into letters that appear one by
// one: within a line 0.05 s apart, each line half a second after the one
// above, centred on the plate's origin.
#include <memory>
#include <vector>

#include "ISpy/IntroLetter.h"
#include "math/IPoint.h"

class TText;

class IntroTextPlate
{
public:
    // The laid-out lines of the text, in its style's font and scale.
    IntroTextPlate(TText& text, const IPoint& origin);

    // Every letter, then the plate's clock.
    void Update(float dt);
    void Draw();
    // One second after the last letter began to show.
    bool IsDone() const { return clock > 0.0f; }

    // ---- state, in declaration order
    IPoint origin;
    std::vector<std::shared_ptr<IntroLetter>> letters; // in creation order
    float clock = 0.0f;
};
