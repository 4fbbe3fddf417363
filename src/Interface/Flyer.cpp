#include "Interface/Flyer.h"

#include <algorithm>

#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Interface/TransitionSetup.h"
#include "Interface/TransitionSteps.h"
#include "MM/Manager.h"

namespace {

const char* const kBlocker = "MyTransperentLayer";

} // namespace

Flyer::Flyer(VariableSet& parameters) : IController("Fader varset")
{
    TransitionSetup setup("Flyer", parameters);
    layer = setup.layer(setup.text("Layer"));
    // Looked up now, so that a flight without its blocker never starts.
    blocker = setup.layer(kBlocker);
    popLayer = setup.flag("PopLayer", false);
    hasEndHandler = setup.has("EndHandler");
    endHandler = setup.text("EndHandler", "");
    timeScale = setup.number("timeScale", 3.0f);

    // Heights in virtual-screen units, y up: a window flying in starts 768
    // above its place and slows into it; one flying out sinks a little, then
    // falls below the screen.
    const float heights[2][3] = {{768.0f, 50.0f, 0.0f}, {0.0f, -50.0f, -768.0f}};
    for (float h : heights[popLayer ? 1 : 0]) {
        heightCurve.addKey(h);
        angleCurve.addKey(0.0f);
    }
    if (MM::soundManager)
        MM::soundManager->PlaySample(popLayer ? "WindowMovingOut" : "WindowMovingIn", false);
    heightCurve.CalculateGradient(false);
    angleCurve.CalculateGradient(false);
    place(0.0f);
}

void Flyer::place(float t)
{
    layer->position.y = heightCurve.getGlobalFrame(t);
    layer->angleZ = angleCurve.getGlobalFrame(t);
}

void Flyer::Update(float dt)
{
    if (!blockerPushed) {
        Core::screen.pushLayer(blocker);
        blockerPushed = true;
    }
    progress += dt * timeScale;
    place(std::min(progress, 1.0f));
}

bool Flyer::isFinished()
{
    if (progress < 1.0f)
        return false;
    // Each flight takes off its own blocker and its own window, even when
    // another layer has come on top of them meanwhile.
    if (blockerPushed)
        Transition::TakeOff("Flyer", blocker);
    if (popLayer)
        Transition::TakeOff("Flyer", layer);
    if (hasEndHandler)
        ScriptCall(endHandler);
    place(1.0f);
    Transition::RefreshHover();
    return true;
}
