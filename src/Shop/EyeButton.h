#pragma once
// A glint button of the shop's panels that can be disabled: it then shows
// its disabled picture and ignores the mouse, and is drawn as usual.
#include <string>

#include "Interface/HandButtonWithBlick.h"

class EyeButton : public HandButtonWithBlick
{
public:
    // Texture ids; every picture with bilinear filtering. Enabled.
    EyeButton(const std::string& name, const void* owner, IPoint centre, const std::string& normal,
              const std::string& active, const std::string& pressed, const std::string& disable);

    bool MouseDown(const IPoint& mouse) override;
    void MouseMove(const IPoint& mouse, bool* taken) override;
    // A click reports "press" and then "up" under the button's name.
    void MouseUp(const IPoint& mouse) override;
    // The plain button's update: the eye buttons do not glint.
    void Update(float dt) override;

    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled; }

private:
    Render::Texture* disable;
    bool enabled = true;
};
