/*
 * The constructor pushes the layer, Update runs the clock, and the first isFinished call at 1 or
 * more cleans up and returns true.
 */
#include "Interface/FadeBlock.h"

#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Interface/TransitionSetup.h"
#include "Interface/TransitionSteps.h"

FadeBlock::FadeBlock(VariableSet& parameters) : IController("Fader varset")
{
    TransitionSetup setup("FadeBlock", parameters);
    layer = setup.layer(setup.text("Layer"));
    hasEndHandler = setup.has("EndHandler");
    endHandler = setup.text("EndHandler", "");
    timeScale = setup.number("timeScale", 3.0f);
    Core::screen.pushLayer(layer);
}

void FadeBlock::Update(float dt) { progress += dt * timeScale; }

bool FadeBlock::isFinished()
{
    if (progress < 1.0f)
        return false;
    // Taken off before the handler runs, so the script finds the screen without it. Another call
    // would repeat these steps.
    Transition::TakeOff("FadeBlock", layer);
    if (hasEndHandler)
        ScriptCall(endHandler);
    Transition::RefreshHover();
    return true;
}
