#pragma once
// The game's plain coloured rectangle ("SolidRect"), in place of the
// engine's kind of that word: on a wide screen it also paints the two side
// strips beside the 4:3 picture. It never moves or takes the mouse.
#include <string>

#include "GUI/Widget.h"

class SolidRect : public GUI::Widget
{
public:
    // From the name and the children "color" and "rectangle" only: the
    // common widget keys are not read, so it is always visible.
    SolidRect(const std::string& name, const Core::XmlNode* element);

    // The widget's colour is pushed once more here on top of the tree's own,
    // so each channel shows as c x c / 255.
    void Draw() override;
};
