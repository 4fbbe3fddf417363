#pragma once
// A layer, or a widget of a layer, that a results effect addresses by name
// through the layer registry each time it sends (the screens it talks to
// come and go). A name the registry lacks is logged the first time only and
// the send is skipped, so an effect that sends every frame never fills the
// log or calls through a missing widget.
#include <string>

#include "Core/Message.h"

class Layer;

namespace GUI {
class Widget;
}

class StatAddress
{
public:
    StatAddress(const std::string& layerName, const std::string& widgetName);

    // Null when the registry has no such layer.
    Layer* FindLayer();
    // Null when the layer or its widget is missing.
    GUI::Widget* FindWidget();
    // The message to the widget's AcceptMessage; nothing when it is missing.
    void Send(const Message& message);

private:
    std::string layerName;
    std::string widgetName;
    bool layerReported = false;
    bool widgetReported = false;
};
