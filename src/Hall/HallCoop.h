#pragma once
// The hens' coop in the hall: under the mouse inside its basket zone.
#include "Scene/VevezAppearObject.h"
#include "math/FRect.h"

class HallCoop : public VevezAppearObject
{
public:
    // The "basket" child: "x", "y", "width" and "height".
    HallCoop(const Core::XmlNode* element, const std::string& name);
    ~HallCoop() override;

    void MouseMove(const IPoint& point) override;

    FRect basket;
};
