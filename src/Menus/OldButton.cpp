/*
 * Reads a button from XML through either of two parsers, tracks its state and draws the picture
 * and text that fit it. Both constructors run one template reader, which builds the rectangle from
 * the child elements in file order and turns it at the end. Mouse handlers queue a script report
 * from the state before the click and then hand the event to the base widget. Drawing picks
 * picture and font by testing enabled, then hover and pressed, so a disabled button looks disabled
 * whatever the mouse does.
 */
#include "Menus/OldButton.h"

#include <tinyxml.h>

#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"

namespace {

// The text is the name of the element's first child node: a child element
// names it, and TinyXML also gives plain text content as that node's value.
std::string captionOf(const Core::XmlNode* element)
{
    // The name is built with its length, so no terminating zero is relied on. An element without
    // children gives an empty caption, and Draw then prints nothing.
    const Core::XmlNode* first = element->first_node();
    return first ? std::string(first->name(), first->name_size()) : std::string();
}

std::string captionOf(const TiXmlElement* element)
{
    const TiXmlNode* first = element->FirstChild();
    return first ? std::string(first->Value()) : std::string();
}

// Centred text.
constexpr int kAlignCentre = 2;

} // namespace

OldButton::OldButton(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    readKeys(element);
}

OldButton::OldButton(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    readKeys(element);
}

// The pictures belong to the resource manager.
OldButton::~OldButton() = default;

template <class Node>
void OldButton::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    // Starts from the base widget's rectangle and is stored only after the loop, so each element
    // works on what the earlier ones left.
    IRect rect = rectangle;
    if (element) {
        auto& resources = Core::ResourceManagerImpl::Instance();
        for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
            const std::string tag = xml::name(child);
            if (tag == "position") {
                position = IPoint(xml::integer(child, "x"), xml::integer(child, "y"));
                // The size is kept but the corner becomes the position itself. A "position" read
                // after a "rectangle" therefore drops that rectangle's own x and y offset.
                rect = IRect(position, rect.width, rect.height);
            } else if (tag == "font") {
                if (xml::has(child, "scale"))
                    textScale = xml::number(child, "scale");
                // The rows hold references to the members, so writing `f.font` sets the button's
                // font; a key that is absent keeps its default.
                const struct
                {
                    const char* key;
                    std::string& font;
                } fonts[] = {{"normal", fontNormal}, {"active", fontHover}, {"pressed", fontPressed},
                             {"deactive", fontDisabled}};
                for (const auto& f : fonts)
                    if (xml::has(child, f.key))
                        f.font = xml::str(child, f.key);
            } else if (tag == "text") {
                caption = captionOf(child);
            } else if (tag == "textPosition") {
                textPosition = IPoint(xml::integer(child, "x"), xml::integer(child, "y"));
            } else if (tag == "state") {
                // The pictures that size the button, in the order read: the
                // last one given gives the rectangle.
                Render::Texture* sizer = nullptr;
                const struct
                {
                    const char* key;
                    Render::Texture*& texture;
                    bool sizes;
                } states[] = {{"normal", normalTexture, true},
                              {"active", hoverTexture, true},
                              {"pressed", pressedTexture, true},
                              {"deactive", disabledTexture, false}};
                // A "deactive" picture never sizes the button: given alone, it leaves `sizer`
                // null, and the rectangle and text position stay.
                for (const auto& s : states) {
                    if (!xml::has(child, s.key))
                        continue;
                    s.texture = resources.GetTexture(xml::str(child, s.key));
                    if (s.sizes)
                        sizer = s.texture;
                }
                if (sizer) {
                    const IRect image = sizer->GetBitmapRect();
                    // Sizing by picture also recentres the text, so a "textPosition" must come
                    // after "state" to last. With a normal picture of 80 by 30 and a pressed one
                    // of 84 by 32, the button is 84 by 32 and the text sits at (42, 16).
                    rect = IRect(position, image.width, image.height);
                    textPosition = IPoint(rect.width / 2, rect.height / 2);
                }
            } else if (tag == "rectangle") {
                // The given corner is relative to the position known so far: x 5 with the position
                // at 100 gives 105. The text is recentred here too.
                rect = IRect(xml::integer(child, "x") + position.x, xml::integer(child, "y") + position.y,
                             xml::integer(child, "width"), xml::integer(child, "height"));
                textPosition = IPoint(rect.width / 2, rect.height / 2);
            } else if (tag == "orient") {
                orientation = xml::orientation(xml::integer(child, "angle"), orientation);
            }
        }
    }
    // Done once after the loop, so "orient" may stand before or after the elements that size the
    // button. A half turn keeps width and height as they are.
    if (orientation == 1 || orientation == 3)
        rect.SwapSizeIfRotated(orientation);
    // The pictures and the text stay at the widget position.
    rectangle = rect;
    width = rect.width;
    height = rect.height;
}

bool OldButton::MouseDown(IPoint point)
{
    // The base widget does not hear of the press at all in this case.
    if (Core::inputState.IsRightButtonDown())
        return false;
    // Tested before the base call, so `pressed` still tells of the time before this click, and a
    // button already held reports no second "down".
    if (enabled && rectangle.Contains(point) && !pressed)
        GUI::QueueReport(*this, "down");
    return GUI::Widget::MouseDown(point);
}

void OldButton::MouseUp(IPoint point)
{
    // Read before the base handler gets the release, while hover and pressed still describe the
    // click that is ending.
    if (hover && pressed)
        GUI::QueueReport(*this, "press");
    GUI::Widget::MouseUp(point);
}

void OldButton::MouseMove(IPoint point) { GUI::Widget::MouseMove(point); }

// There is no fallback between pictures: a state without one gives null and Draw leaves the
// picture out. A button held with the mouse moved off it shows the normal picture.
Render::Texture* OldButton::ShownTexture() const
{
    if (!enabled)
        return disabledTexture;
    if (!hover)
        return normalTexture;
    return pressed ? pressedTexture : hoverTexture;
}

// Follows the same order of tests as ShownTexture, so font and picture change together.
const std::string& OldButton::ShownFont() const
{
    if (!enabled)
        return fontDisabled;
    if (pressedAndHovered())
        return fontPressed;
    return hover ? fontHover : fontNormal;
}

void OldButton::Draw()
{
    // The widget's colour stays pushed over both the picture and the text.
    Render::PushColor(color);
    if (Render::Texture* picture = ShownTexture())
        picture->DrawMirrored(position, orientation);
    if (!caption.empty()) {
        Render::SetCurrentFont(ShownFont());
        // A pressed text moves a pixel right and one down.
        const int shift = pressedAndHovered() ? 1 : 0;
        // y grows upwards, so taking the shift away moves the text down. Position (100, 200) and
        // text position (40, 15) print at (140, 215), or at (141, 214) when pressed.
        Render::PrintStringAt(position.x + textPosition.x + shift, position.y + textPosition.y - shift, caption,
                              textScale, kAlignCentre, true, false);
    }
    Render::PopColor();
}

void OldButton::AcceptMessage(const Message& message)
{
    if (!message.is("Active"))
        return;
    // Zero and negative values disable. Hover and pressed are not cleared here.
    enabled = message.getIntegerParam() > 0;
    // The mouse may have come over the button while it was off.
    if (enabled)
        MouseMove(Core::inputState.GetMousePos());
}
