#include "Interface/MyGuiButton.h"

MyGuiButton::MyGuiButton(const std::string& name_, const TiXmlElement* element) : GUI::SmoothButton(name_, element)
{
}

MyGuiButton::MyGuiButton(const std::string& name_, const Core::XmlNode* element) : GUI::SmoothButton(name_, element)
{
}

bool MyGuiButton::MouseDown(IPoint point)
{
    if (cooldown < 0.0f)
        return false;
    // Every widget of the layer hears every press: only one on this button
    // refuses the next.
    if (enabled && hitTest(point))
        cooldown = -0.3f;
    return GUI::SmoothButton::MouseDown(point);
}

void MyGuiButton::Update(float dt)
{
    if (cooldown < 0.0f)
        cooldown += dt;
    GUI::SmoothButton::Update(dt);
}
