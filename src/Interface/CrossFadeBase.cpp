/*
 * Reads the layers and script names of a cross-fade from its parameters, replaces the whole stack
 * within one call of Switch, and runs the end handler from EndWhen when the fade is over.
 */
#include "Interface/CrossFadeBase.h"

#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Interface/TransitionSetup.h"
#include "Interface/TransitionSteps.h"

CrossFadeBase::CrossFadeBase(const std::string& controller, VariableSet& parameters, bool readsOnPushLayers)
{
    TransitionSetup setup(controller, parameters);
    layer1 = setup.optionalLayer("Layer1");
    layer2 = setup.optionalLayer("Layer2");
    layer3 = setup.optionalLayer("Layer3");
    crossHandler = setup.text("CrossHandler", "");
    if (readsOnPushLayers)
        onPushLayers = setup.text("OnPushLayers", "");
    endHandler = setup.text("EndHandler", "");
}

void CrossFadeBase::Switch(Layer* cover, int steps)
{
    Core::ScreenImpl& screen = Core::screen;
    // Takes the cover off as well, which is why it is pushed again at the end.
    screen.Clear();
    if (steps & ResetFadeScreens)
        ScriptCall("ResetFadeScreens");
    if (steps & CrossHandler)
        Transition::CallIfNamed(crossHandler);
    for (Layer* layer : {layer1, layer2, layer3})
        if (layer)
            screen.pushLayer(layer);
    // Runs before the cover returns, so a layer this function pushes still lies beneath it.
    if (steps & OnPushLayers)
        Transition::CallIfNamed(onPushLayers);
    screen.pushLayer(cover);
}

bool CrossFadeBase::EndWhen(bool done)
{
    if (!done)
        return false;
    Transition::CallIfNamed(endHandler);
    return true;
}
