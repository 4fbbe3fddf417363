/*
 * Turns a layer name and a widget name into a widget through the GUI manager; sending builds on
 * that lookup, so a failed one drops the message and gives false.
 */
#include "App/LayerWidgets.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"

GUI::Widget* FindLayerWidget(const std::string& layerName, const std::string& widgetName)
{
    Layer* layer = Core::guiManager.getLayer(layerName);
    return layer ? layer->getWidget(widgetName) : nullptr;
}

bool SendToLayerWidget(const std::string& layerName, const std::string& widgetName, const Message& message)
{
    GUI::Widget* widget = FindLayerWidget(layerName, widgetName);
    if (!widget)
        return false;
    widget->AcceptMessage(message);
    return true;
}
