#pragma once
// Showing a training window over the current screen and telling which scene
// lies beneath it: the window reports to the shop or the hidden-object field
// of the layer it covers.
#include <string>

namespace GUI {
class Widget;
}

// Tells the top layer's "Shop" (else "ISpyField") widget "OnShowWindow",
// pushes the registered layer of that name and starts its "TrainWindow"
// widget, giving it the text id first when there is one. The window, or
// null when the layer is unknown or holds none.
GUI::Widget* ShowTrainWindowOnBaseLayer(const std::string& layerName, const std::string& textId);

// "Shop" or "ISpyField" by the widget the layer just below the top holds;
// "" when it holds neither or the screen has no such layer.
std::string GetBaseLayerName();
