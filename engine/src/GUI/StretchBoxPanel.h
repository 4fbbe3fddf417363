#pragma once
// A stretchable framed picture filling the widget rectangle. With
// "mouse_active" it acts as a simple button: it shows the active cursor and
// queues "down" and "click" under its name.
#include <string>

#include "GUI/Widget.h"
#include "SceneGraph/StretchBox.h"

namespace GUI {

class StretchBoxPanel : public Widget
{
public:
    StretchBoxPanel(const std::string& name, const Core::XmlNode* element);
    ~StretchBoxPanel() override;

    bool hitTest(IPoint point) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void Draw() override;

    SceneGraph::StretchBox box;
    bool mouseActive = false;
};

} // namespace GUI
