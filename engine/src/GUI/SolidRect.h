#pragma once
// A rectangle filled in the widget colour; it neither moves nor takes the mouse.
#include <string>

#include "GUI/Widget.h"

namespace GUI {

class SolidRect : public Widget
{
public:
    SolidRect(const std::string& name, const Core::XmlNode* element);
    ~SolidRect() override;

    void Draw() override;
};

} // namespace GUI
