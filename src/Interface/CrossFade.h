#pragma once
// Moves the screen to new layers behind a black cover: the cover ("MyBlackScreen"
// of the layer "MyCross") closes over the old picture, stays black for at
// least a frame while the stack is replaced, and opens over the new layers.
// The game cursor fades out meanwhile and gets an extra update each frame.
#include "Interface/CrossFadeBase.h"

class MyFader;

class CrossFade : public CrossFadeBase
{
public:
    // The keys of every cross-fade; pushes the cover's layer and closes it.
    explicit CrossFade(VariableSet& parameters);

    void Update(float dt) override;
    bool isFinished() override;

    bool switched = false;
    bool coverBlack = false;
    bool done = false;
    MyFader* cover = nullptr;

private:
    Layer* coverLayer = nullptr;
};
