/*
 * Draws a framed box over the widget rectangle and turns presses on its opaque parts into
 * messages. The base class decides whether a press is taken; this class only adds the reports, and
 * only for a named panel with mouseActive set.
 */
#include "GUI/StretchBoxPanel.h"

#include "Core/MessageManager.h"

namespace GUI {

StretchBoxPanel::StretchBoxPanel(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    freeze = true;
    // The attribute counts by its presence, whatever its value.
    mouseActive = element && element->first_attribute("mouse_active") != nullptr;
    hoverCursor = mouseActive;
    if (element)
        box.readXml(element->first_node("box"));
    // Needs the box already read: a panel without a size of its own takes that of the box's
    // pictures.
    if (rectangle.width == 0 && rectangle.height == 0) {
        const IPoint size = box.pictureSize();
        setRectangle(IRect(position, size.x, size.y));
    }
}

StretchBoxPanel::~StretchBoxPanel() = default;

bool StretchBoxPanel::hitTest(IPoint point)
{
    if (!rectangle.Contains(point))
        return false;
    // The box is laid out in the widget's size: transparent cells, holes in
    // tiles and a hollow middle let the press through.
    return !box.isTransparentAt(float(point.x - rectangle.x), float(point.y - rectangle.y), float(rectangle.width),
                                float(rectangle.height));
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
    // Queued ahead of the base call, while pressed still describes the press that is ending.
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
    const float x = float(rectangle.x);
    const float y = float(rectangle.y);
    box.Draw(x, x + float(rectangle.width), y, y + float(rectangle.height));
}

} // namespace GUI
