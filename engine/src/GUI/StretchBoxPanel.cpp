#include "GUI/StretchBoxPanel.h"

#include "Core/MessageManager.h"

namespace GUI {

StretchBoxPanel::StretchBoxPanel(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    freeze = true;
    mouseActive = element && element->first_attribute("mouse_active") != nullptr;
    hoverCursor = mouseActive;
    // The "box" child is read into the panel's stretch box here once stretch
    // boxes exist; with a zero-sized rectangle the box picture's size then
    // becomes the rectangle.
}

StretchBoxPanel::~StretchBoxPanel() = default;

bool StretchBoxPanel::hitTest(IPoint)
{
    // The point is tested against the box laid out in the widget's size once
    // stretch boxes exist. A box without a picture has no opaque part, so
    // until then nothing is hit.
    return false;
}

bool StretchBoxPanel::MouseDown(IPoint point)
{
    const bool taken = Widget::MouseDown(point);
    if (taken && mouseActive && !name.empty())
        Core::messageManager.putMessage(Message(name, "down"));
    return taken;
}

void StretchBoxPanel::MouseUp(IPoint point)
{
    if (pressed && mouseActive && !name.empty()) {
        Message click(name, "click");
        if (!layerName.empty())
            click.setTargetLayer(layerName);
        Core::messageManager.putMessage(click);
    }
    Widget::MouseUp(point);
}

void StretchBoxPanel::Draw()
{
    // The stretch box is drawn into x .. x + width, y .. y + height here once
    // stretch boxes exist.
}

} // namespace GUI
