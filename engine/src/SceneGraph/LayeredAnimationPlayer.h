#pragma once
// The controller that runs a layered cut-scene while it plays: every frame it
// advances the objects of every layer and calls the script's "AnimationDo".
// The controller manager owns it; its widget only starts, stops and resets
// it, and detaches it when the widget goes.
#include <string>

#include "Core/IController.h"

class LayerSet;
class LayeredAnimation;

class LayeredAnimationPlayer : public IController
{
public:
    // Calls the script's "AnimationReset" once. The owner, when given, is
    // told when the player is deleted.
    explicit LayeredAnimationPlayer(LayerSet* layerSet, LayeredAnimation* owner = nullptr);
    ~LayeredAnimationPlayer() override;

    void Update(float dt) override;
    // Only a detached player is finished.
    bool isFinished() override { return layerSet == nullptr; }

    // The script's "AnimationReset".
    void Reset();
    // The widget is going: the layer set is no longer touched, and the
    // controller manager deletes the player at its next sweep.
    void detach();

    bool stopped = true;
    LayerSet* layerSet = nullptr;
    // Shown in the error reports; nothing sets it.
    std::string label;

private:
    LayeredAnimation* owner = nullptr;
};

// Calls a global function of the cut-scene script under the script lock; a
// failing script is reported under the title "LUA Error calling [" + label +
// "]" with its error and stack trace, and the caller goes on.
void CallAnimationFunction(const std::string& function, const std::string& label);
void CallAnimationFunction(const std::string& function, const std::string& label, float dt);
