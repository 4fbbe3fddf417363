#pragma once
// Showing a training window over the current screen and telling which scene
// lies beneath it: the window reports to the shop or the hidden-object field
// of the layer it covers. Also the developer's helpers to close the top
// window and to read the tutorial's layers again.
#include <string>

namespace GUI {
class Widget;
}

// Tells the top layer's "Shop" (else "ISpyField") widget "OnShowWindow",
// pushes the registered layer of that name and starts its "TrainWindow"
// widget, giving it the text id first when there is one. The window, or
// null (logged, nothing told or pushed) when the layer is unknown or holds
// no "TrainWindow".
GUI::Widget* ShowTrainWindowOnBaseLayer(const std::string& layerName, const std::string& textId);

// "Shop" or "ISpyField" by the widget the layer just below the top holds;
// "" when it holds neither or the screen has no such layer.
std::string GetBaseLayerName();

// "Hide" to the top layer's "TrainWindow", when it holds one.
void HideTopTrainWindow();

// Reads "Tutorial_GUI.xml" again: a registered layer loses its
// "TrainWindow" and "DialogWindow" and reads its element again; a new one
// is registered.
void ReloadTutorialLayers();
