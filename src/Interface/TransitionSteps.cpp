/*
 * Takes a layer off the screen, calls a script function by name or replays the mouse position, as
 * separate steps for the transitions.
 */
#include "Interface/TransitionSteps.h"

#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"

namespace Transition {

void TakeOff(const std::string& controller, Layer* layer)
{
    if (!layer)
        return;
    Core::ScreenImpl& screen = Core::screen;
    // popLayer takes no name and acts on the top layer, so it is used only when that is this
    // layer.
    if (screen.getTopLayer() == layer) {
        screen.popLayer();
    } else if (screen.isLayerOnScreen(layer->name)) {
        screen.RemoveLayer(layer->name);
    } else {
        Core::LogError(controller, "the layer \"" + layer->name + "\" had already left the screen");
    }
}

void CallIfNamed(const std::string& function)
{
    if (!function.empty())
        ScriptCall(function);
}

void RefreshHover() { Core::screen.MouseMove(Core::inputState.GetMousePos()); }

} // namespace Transition
