/*
 * Looks the layer and the widget up by one shared name and calls the widget directly, so the
 * sender goes on only after the message has been handled.
 */
#include "Results/BoneTestAddress.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "GUI/Widget.h"

namespace {

const char* const kName = "BoneTestWidget";

} // namespace

void SendToBoneTestWidget(const Message& message)
{
    // The registry's lookup logs a missing layer itself.
    Layer* layer = Core::guiManager.getLayer(kName);
    if (!layer)
        return;
    GUI::Widget* widget = layer->getWidget(kName);
    if (!widget) {
        Core::LogError(kName, "no widget \"BoneTestWidget\" in its layer; \"" + message.getPublisher() +
                                  "\" goes nowhere");
        return;
    }
    widget->AcceptMessage(message);
}
