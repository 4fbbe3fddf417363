#pragma once
// The game's button widget ("MyButton"): the engine's smooth button that
// refuses another press for 0.3 s after each one it took, so a quick double
// click cannot start a screen's action twice.
#include <string>

#include "GUI/SmoothButton.h"

class MyGuiButton : public GUI::SmoothButton
{
public:
    MyGuiButton(const std::string& name, const TiXmlElement* element);
    MyGuiButton(const std::string& name, const Core::XmlNode* element);

    bool MouseDown(IPoint point) override;
    void Update(float dt) override;

    // Negative while a press is refused.
    float cooldown = 0.0f;
};
