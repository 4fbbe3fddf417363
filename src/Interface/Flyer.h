#pragma once
// Lets a window layer fly in from above or fall out below, with a sound,
// while the layer "MyTransperentLayer" lies on top of the stack and keeps
// the player's clicks from everything under it.
#include <string>

#include "Core/IController.h"
#include "Core/VariableSet.h"
#include "SceneGraph/SplinePath.h"

class Layer;

class Flyer : public IController
{
public:
    // "Layer" (required: the loaded layer that flies), "PopLayer" (false
    // flies it in, true out), "EndHandler", "timeScale" (3 clock units a
    // second). The layer is placed where the flight starts.
    explicit Flyer(VariableSet& parameters);

    // The first call (the manager's Update(0)) pushes the blocker.
    void Update(float dt) override;
    // The end: the blocker off the screen, and a layer that flew out too;
    // the end handler, the layer at the flight's end and a mouse move.
    bool isFinished() override;

    bool popLayer = false;
    bool hasEndHandler = false;
    std::string endHandler;
    float timeScale = 3.0f;
    Layer* layer = nullptr;
    SceneGraph::SplinePath<float> angleCurve;
    SceneGraph::SplinePath<float> heightCurve;
    bool blockerPushed = false;

private:
    // Height and angle from the curves at the clock's point t.
    void place(float t);

    Layer* blocker = nullptr;
};
