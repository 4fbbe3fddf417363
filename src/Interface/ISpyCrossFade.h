#pragma once
// Leads into a hidden-object level behind the level intro screen (the
// widget "ISpyLoadScreen" of the layer of that name): the intro appears
// over the old screen, and once it is fully shown the stack is replaced
// beneath it; then it grows and fades away over the new layers. The game
// cursor fades out meanwhile and gets an extra update each frame.
#include "Interface/CrossFadeBase.h"

class ISpyLoadScreen;

class ISpyCrossFade : public CrossFadeBase
{
public:
    // The keys of every cross-fade; pushes the intro's layer and lets it
    // appear.
    explicit ISpyCrossFade(VariableSet& parameters);

    void Update(float dt) override;
    bool isFinished() override;

    bool done = false;
    ISpyLoadScreen* intro = nullptr;

private:
    Layer* introLayer = nullptr;
};
