#pragma once
// The box of paints of the painting game: shown or hidden by the hall, and
// under the mouse on its opaque pixels while shown.
#include "Scene/VevezAppearObject.h"

class HallPaintBox : public VevezAppearObject
{
public:
    HallPaintBox(const Core::XmlNode* element, const std::string& name);
    ~HallPaintBox() override;

    // Only while shown.
    void Draw() override;
    // Nothing while hidden: the flags keep their values.
    void MouseMove(const IPoint& point) override;
    // "ShowBox" and "HideBox", kept in the player's "StatePaintBox";
    // nothing else.
    void AcceptMessage(const Message& message) override;

    int shown = 0;
};
