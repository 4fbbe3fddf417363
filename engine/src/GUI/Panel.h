#pragma once
// A widget showing one texture, optionally mirrored left to right, that
// takes the mouse only where the picture is opaque and can be dragged.
// Base of several game panels.
#include <string>

#include "GUI/Widget.h"

namespace GUI {

class Panel : public Widget
{
public:
    Panel(const std::string& name, const Core::XmlNode* element);
    Panel(const std::string& name, const TiXmlElement* element);
    ~Panel() override;

    bool MouseDown(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    // "SetTexture" (data: texture id), "SetTextureFlippedHor" (integer param).
    void AcceptMessage(const Message& message) override;

    // The texture also becomes the input mask; the rectangle takes its
    // picture size at the current position. Null clears it.
    void setTexture(Render::Texture* newTexture);

    Render::Texture* texture = nullptr;
    bool flippedHor = false;

private:
    // True where the point (in the parent's coordinates) lies on an opaque
    // pixel of the unmirrored picture and the widget's own hit test agrees.
    bool hitsPicture(IPoint point);
};

} // namespace GUI
