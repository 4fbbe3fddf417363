#pragma once
// Fades one widget and its direct children from the widget's colour to
// another, in about a third of a second: optionally it zooms the top layer
// as a window that comes (1.2 down to 1) or goes (1 up to 1.2), and at its
// end it can take a layer off the screen and run a script function.
#include <string>

#include "Core/IController.h"
#include "Core/VariableSet.h"
#include "math/Color.h"

namespace GUI {
class Widget;
}

class Fader : public IController
{
public:
    // "Widget" and "To" (required), "PopLayer", "EndHandler", "FaderType"
    // ("Scaled" zooms), "Layer", "timeScale" (3 clock units a second).
    explicit Fader(VariableSet& parameters);

    void Update(float dt) override;
    // The end, once the clock has reached 1: the top layer unzoomed, the
    // layer taken off (by name when "Layer" was given, else the top one),
    // the end handler, the last colour and a mouse move in place.
    bool isFinished() override;

    Color fromColor;
    Color toColor;
    GUI::Widget* widget = nullptr;
    bool hasLayer = false;
    std::string layerName;
    bool popLayer = false;
    bool hasEndHandler = false;
    std::string endHandler;
    bool scaled = false;
    float timeScale = 3.0f;

private:
    void paint(const Color& c);
    // The top layer's zoom; nothing on an empty screen.
    void zoomTop(float scale);
};
