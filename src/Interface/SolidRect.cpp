/*
 * Reads a colour and a rectangle from XML and fills that rectangle, untextured, together with the
 * side strips on a wide screen.
 */
#include "Interface/SolidRect.h"

#include <cstring>

#include "Interface/WideScreen.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

SolidRect::SolidRect(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_)
{
    // Set before the null check, so a widget made without an element has them too.
    freeze = true;
    isStatic = true;
    if (!element)
        return;
    // In document order: a later element replaces an earlier one.
    for (const Core::XmlNode* child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        if (std::strcmp(child->name(), "color") == 0)
            setColor(Color(child));
        else if (std::strcmp(child->name(), "rectangle") == 0)
            setRectangle(IRect::FromXml(child));
    }
}

void SolidRect::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // The strips lie outside the 4:3 picture, so whole-window coordinates are needed; the
    // rectangle keeps its numbers in them. The early return stands before this line, so Begin is
    // always matched by End.
    BeginWideScreenDraw();
    const int w = device->GetWidth();
    const int h = device->GetHeight();
    Render::PushColor(color);
    device->EnableTexturing(false);
    if (IsWideScreen()) {
        Render::DrawRect(IRect(-kWideScreenBarWidth, 0, kWideScreenBarWidth, h));
        Render::DrawRect(IRect(w, 0, kWideScreenBarWidth, h));
    }
    Render::DrawRect(rectangle);
    device->EnableTexturing(true);
    Render::PopColor();
    EndWideScreenDraw();
}
