#include "GUI/SolidRect.h"

#include "Core/StringUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace GUI {

// Only its own keys: the general widget keys are not read.
SolidRect::SolidRect(const std::string& name_, const Core::XmlNode* element) : Widget(name_)
{
    freeze = true;
    isStatic = true;
    if (!element)
        return;
    if (Core::HasAttr(element, "visible"))
        visible = Core::TextToBool(Core::GetStringAttr(element, "visible"));
    if (const Core::XmlNode* colorNode = element->first_node("color"))
        color = Color(colorNode);
    if (const Core::XmlNode* rectNode = element->first_node("rectangle"))
        setRectangle(IRect::FromXml(rectNode));
}

SolidRect::~SolidRect() = default;

void SolidRect::Draw()
{
    // The widget colour is already on the colour stack.
    Render::RenderDeviceInterface* device = Render::device;
    if (device)
        device->EnableTexturing(false);
    Render::DrawRect(rectangle);
    if (device)
        device->EnableTexturing(true);
}

} // namespace GUI
