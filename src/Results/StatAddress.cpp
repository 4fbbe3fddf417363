/*
 * Looks a layer and its widget up by name on each call and keeps no pointer to either between
 * calls. Send goes through FindWidget, which goes through FindLayer, so a miss at either stage
 * ends the send quietly. The two flags remember which miss has been logged.
 */
#include "Results/StatAddress.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "GUI/Widget.h"

StatAddress::StatAddress(const std::string& layerName_, const std::string& widgetName_)
    : layerName(layerName_), widgetName(widgetName_)
{
}

Layer* StatAddress::FindLayer()
{
    // Asked first, so that the registry's own lookup does not log every call.
    Layer* layer = Core::guiManager.hasLayer(layerName) ? Core::guiManager.getLayer(layerName) : nullptr;
    if (!layer && !layerReported) {
        layerReported = true;
        Core::LogError("Results", "no layer \"" + layerName + "\"; the effect leaves it alone");
    }
    return layer;
}

GUI::Widget* StatAddress::FindWidget()
{
    Layer* layer = FindLayer();
    if (!layer)
        return nullptr;
    GUI::Widget* widget = layer->getWidget(widgetName);
    // Reached only with the layer present, so a missing layer doesn't use up the widget's one
    // report.
    if (!widget && !widgetReported) {
        widgetReported = true;
        Core::LogError("Results", "no widget \"" + widgetName + "\" in layer \"" + layerName +
                                      "\"; the effect sends it nothing");
    }
    return widget;
}

void StatAddress::Send(const Message& message)
{
    if (GUI::Widget* widget = FindWidget())
        widget->AcceptMessage(message);
}
