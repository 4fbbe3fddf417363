#pragma once
// What the cross-fades share: they replace the screen's whole stack behind a
// cover layer, so that the player never sees it change. This part reads the
// new layers and the script functions from the parameters and runs the
// switch; each cross-fade chooses its cover and which steps it takes.
#include <string>

#include "Core/IController.h"
#include "Core/VariableSet.h"

class Layer;

class CrossFadeBase : public IController
{
public:
    // Steps of the switch a cross-fade may leave out.
    enum Step
    {
        ResetFadeScreens = 1, // the script function "ResetFadeScreens"
        CrossHandler = 2,     // the cross handler
        OnPushLayers = 4,     // the function run after the new layers are pushed
        AllSteps = ResetFadeScreens | CrossHandler | OnPushLayers,
    };

    // "Layer1".."Layer3" (a name of no loaded layer gives no layer),
    // "CrossHandler", "EndHandler" and, when `readsOnPushLayers`,
    // "OnPushLayers"; each optional, each a string. `controller` names the
    // cross-fade in the log.
    CrossFadeBase(const std::string& controller, VariableSet& parameters, bool readsOnPushLayers);

    Layer* layer1 = nullptr;
    Layer* layer2 = nullptr;
    Layer* layer3 = nullptr;
    std::string endHandler;
    std::string crossHandler;
    std::string onPushLayers;

protected:
    // The screen cleared, the chosen steps and the new layers, lowest first,
    // then the cover pushed on top again.
    void Switch(Layer* cover, int steps);
    // The answer of isFinished: once done, the end handler runs and the
    // answer is true.
    bool EndWhen(bool done);
};
