#include "Hall/HallCoop.h"

#include "Core/Log.h"

HallCoop::HallCoop(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
    const Core::XmlNode* zone = element ? element->first_node("basket") : nullptr;
    if (!zone)
        Core::LogError("HallCoop", "\"" + name + "\" has no \"basket\" element; its zone reads 0");
    auto number = [zone](const char* key) { return float(zone ? Core::GetIntAttr(zone, key) : 0); };
    // The coop files give the zone's right and top edges under "width" and
    // "height", and they are read as edges.
    basket = FRect::FromEdges(number("x"), number("width"), number("y"), number("height"));
}

HallCoop::~HallCoop() = default;

void HallCoop::MouseMove(const IPoint& point)
{
    VevezAppearObject::MouseMove(point);
    const float mx = float(point.x);
    const float my = float(point.y);
    underMouse = basket.xStart < mx && mx < basket.xEnd && basket.yStart < my && my < basket.yEnd;
    highlighted = underMouse;
}
