#pragma once
// Reaching a widget of a layer of the layer registry by the two names, as
// the game's state and script functions address the scenes and the shop.
#include <string>

class Message;

namespace GUI {
class Widget;
}

// Null when the layer is not registered (the registry logs that) or holds
// no widget of that name.
GUI::Widget* FindLayerWidget(const std::string& layerName, const std::string& widgetName);
// Delivers the message at once through the widget's AcceptMessage, not
// through the queue; false when there is no such widget.
bool SendToLayerWidget(const std::string& layerName, const std::string& widgetName, const Message& message);
