#pragma once
// Puts a layer on the screen for a fixed time, about a third of a second by
// default, and takes it off again.
#include <string>

#include "Core/IController.h"
#include "Core/VariableSet.h"

class Layer;

class FadeBlock : public IController
{
public:
    // "Layer" (required: the loaded layer, pushed at once), "EndHandler",
    // "timeScale" (3 clock units a second).
    explicit FadeBlock(VariableSet& parameters);

    void Update(float dt) override;
    // The end: the layer off the screen, the end handler, a mouse move.
    bool isFinished() override;

    bool hasEndHandler = false;
    std::string endHandler;
    float timeScale = 3.0f;
    Layer* layer = nullptr;
};
