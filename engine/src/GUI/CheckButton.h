#pragma once
// An on/off switch ("CheckBox") drawn as two pictures with a label; the
// state flips on the press and is reported as "Change" then "On"/"Off".
#include <string>

#include "GUI/Widget.h"

namespace GUI {

class CheckButton : public Widget
{
public:
    CheckButton(const std::string& name, const Core::XmlNode* element);
    ~CheckButton() override;

    bool MouseDown(IPoint point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    IPoint textPosition = IPoint(50, 0);
    Render::Texture* offTexture = nullptr;
    Render::Texture* onTexture = nullptr;
    bool state = false;
};

} // namespace GUI
