/*
 * The constructor takes the starting colour from the widget itself, Update blends towards the
 * target, and isFinished tidies up once the clock reaches 1. That last call has side effects, so
 * it must not be repeated after it returned true.
 */
#include "Interface/Fader.h"

#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "GUI/Widget.h"
#include "Interface/TransitionSetup.h"
#include "Interface/TransitionSteps.h"
#include "math/MathUtils.h"

Fader::Fader(VariableSet& parameters) : IController("Fader varset")
{
    TransitionSetup setup("Fader", parameters);
    widget = setup.widget("Widget");
    fromColor = widget->getColor();
    toColor = setup.color("To");
    popLayer = setup.flag("PopLayer", false);
    hasEndHandler = setup.has("EndHandler");
    endHandler = setup.text("EndHandler", "");
    scaled = setup.text("FaderType", "") == "Scaled";
    hasLayer = setup.has("Layer");
    layerName = setup.text("Layer", "");
    timeScale = setup.number("timeScale", 3.0f);
}

void Fader::paint(const Color& c)
{
    widget->setColor(c);
    for (GUI::Widget* child : widget->children)
        child->setColor(c);
}

void Fader::zoomTop(float scale)
{
    // An empty screen has nothing to zoom.
    if (Layer* top = Core::screen.getTopLayer())
        top->scale = scale;
}

void Fader::Update(float dt)
{
    progress += dt * timeScale;
    const float t = progress;
    if (t < 1.0f) {
        // Halfway, at t = 0.5, both directions give 1.1; the clamp holds the zoom between 1 and
        // 1.2.
        if (scaled)
            zoomTop(math::clamp(1.0f, 1.2f, popLayer ? 1.0f + 0.2f * t : 1.2f - 0.2f * t));
        paint(LerpColor(fromColor, toColor, t));
    } else if (scaled) {
        zoomTop(1.0f);
        paint(toColor);
    }
}

bool Fader::isFinished()
{
    if (progress < 1.0f)
        return false;
    // Unzoomed before any layer is removed, because afterwards the top layer may be a different
    // one.
    zoomTop(1.0f);
    if (popLayer) {
        if (hasLayer)
            Core::screen.RemoveLayer(layerName);
        else
            Core::screen.popLayer();
    }
    // A handler given with an empty name names nothing to call.
    if (hasEndHandler && !endHandler.empty())
        ScriptCall(endHandler);
    // The widget is painted after the layer is gone and the handler has run, so it must outlive
    // both.
    paint(toColor);
    Transition::RefreshHover();
    return true;
}
