/*
 * Draws a texture and lets only its opaque pixels react to the mouse. Both constructors and the
 * "SetTexture" message go through setTexture, so the picture, the input mask and the rectangle
 * change together. MouseDown records the grab, and MouseMove drags from it and then works out
 * hover and cursor. The destructor does not release the texture.
 */
#include "GUI/Panel.h"

#include <tinyxml.h>

#include "Core/CursorHandler.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/Texture.h"

namespace GUI {

Panel::Panel(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    // The cursor then turns active only while the panel is pressed, not on mere hovering; see
    // MouseMove.
    hoverCursor = false;
    const Core::XmlNode* textureNode = element ? element->first_node("texture") : nullptr;
    if (textureNode) {
        setTexture(Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(textureNode, "name")));
        flippedHor = Core::TextToBool(Core::GetStringAttr(textureNode, "flippedHor"));
    }
}

Panel::Panel(const std::string& name_, const TiXmlElement* element) : Widget(name_, element)
{
    hoverCursor = false;
    const TiXmlElement* textureNode = element ? element->FirstChildElement("texture") : nullptr;
    if (textureNode) {
        setTexture(Core::ResourceManagerImpl::Instance().GetTexture(Core::ElemStringAttr(textureNode, "name")));
        flippedHor = Core::TextToBool(Core::ElemStringAttr(textureNode, "flippedHor"));
    }
}

Panel::~Panel() = default;

void Panel::setTexture(Render::Texture* newTexture)
{
    texture = newTexture;
    setInputMask(newTexture);
    // A null texture leaves the rectangle at its last size.
    if (newTexture) {
        const IRect image = newTexture->GetBitmapRect();
        setRectangle(IRect(position, image.width, image.height));
    }
}

bool Panel::hitsPicture(IPoint point)
{
    // The mask is read in picture coordinates: a panel at (100, 50) hit at (110, 70) looks up
    // pixel (10, 20).
    const IPoint local = point - IPoint(rectangle.x, rectangle.y);
    return !texture->IsTransparent(local.x, local.y) && hitTest(point);
}

bool Panel::MouseDown(IPoint point)
{
    // The texture test must come first, because hitsPicture dereferences the texture.
    if (!texture || !hitsPicture(point) || isStatic)
        return false;
    pressed = true;
    pressPoint = point;
    pressPosition = position;
    if (Core::CursorHandler* handler = cursorHandler())
        handler->SetPressed();
    return true;
}

void Panel::MouseMove(IPoint point)
{
    // Dragging comes before the picture tests, so a pressed panel keeps following a pointer that
    // has left its opaque part.
    if (pressed && !freeze)
        dragTo(point);
    if (!texture)
        return;
    if (!hitsPicture(point)) {
        hover = false;
        return;
    }
    if ((hoverCursor && !isStatic) || (!hoverCursor && pressed))
        if (Core::CursorHandler* handler = cursorHandler())
            handler->SetActive();
    hover = true;
}

void Panel::Draw()
{
    if (!texture)
        return;
    if (!flippedHor) {
        texture->DrawAt(position);
        return;
    }
    const IRect image = texture->GetBitmapRect();
    const IRect textureRect = texture->GetTextureRect();
    // The share of the texture the picture fills: 100 pixels in a texture 128 wide give 0.78125. A
    // zero size gives 0 instead of a division by zero.
    const float uEnd = textureRect.width ? float(image.width) / float(textureRect.width) : 0.0f;
    const float vEnd = textureRect.height ? float(image.height) / float(textureRect.height) : 0.0f;
    // Passing u from uEnd down to 0 is what mirrors the picture.
    texture->DrawRectUV(IRect(position, image.width, image.height), uEnd, 0.0f, 0.0f, vEnd);
}

void Panel::AcceptMessage(const Message& message)
{
    if (message.is("SetTexture"))
        setTexture(Core::ResourceManagerImpl::Instance().GetTexture(message.getData()));
    else if (message.is("SetTextureFlippedHor"))
        flippedHor = message.getIntegerParam() != 0;
}

} // namespace GUI
