#pragma once
// A stand-in that hands its drawing and mouse events, as messages, to a
// widget of another layer, so that one widget can take part in two layers.
// Nothing is handed on while a screen transition runs.
#include <string>

#include "GUI/Widget.h"

namespace GUI {

class DelegateWidget : public Widget
{
public:
    DelegateWidget(const std::string& name, const Core::XmlNode* element);
    ~DelegateWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void Draw() override;

    std::string targetLayerName;
    std::string targetWidgetName;
    std::string messagePrefix;
    // "Draw" is read with the others, but drawing is handed on whatever it says.
    bool forwardDraw = false;
    bool forwardMouseDown = false;
    bool forwardMouseUp = false;
    bool forwardMouseMove = false;
    bool forwardMouseDoubleClick = false;
    bool forwardMouseWheel = false;

private:
    // Looked up at first use and kept; null when the layer or the widget is
    // missing, which is logged once.
    Widget* target();
    void forward(const std::string& event, int integerParam = 0);

    Widget* targetWidget = nullptr;
    bool missReported = false;
};

} // namespace GUI
