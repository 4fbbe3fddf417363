/*
 * Keeps an on/off state that a press flips and reports, and that messages can set, switch or ask
 * for. The constructor reads the start state, label and pictures from the element; the off picture
 * also gives the clickable size. Draw reads the state afresh each time, so a change needs no
 * further call to become visible.
 */
#include "GUI/CheckButton.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Render/Texture.h"

namespace GUI {

CheckButton::CheckButton(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    freeze = true;
    // A wide hover area until the first press narrows it.
    inset = 16;
    if (!element)
        return;
    // "true" or "1" starts it on, anything else off; no report is queued for this.
    state = xml::truth(xml::str(element, "startupState"));
    for (const Core::XmlNode* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
        const std::string tag = xml::name(child);
        if (tag == "text") {
            if (xml::has(child, "id"))
                setTextById(xml::str(child, "id"));
            else
                text.FromXml(child);
        } else if (tag == "textPosition") {
            textPosition = IPoint(xml::integer(child, "x"), xml::integer(child, "y"));
        } else if (tag == "state") {
            if (xml::has(child, "on"))
                onTexture = Core::ResourceManagerImpl::Instance().GetTexture(xml::str(child, "on"));
            if (xml::has(child, "off")) {
                offTexture = Core::ResourceManagerImpl::Instance().GetTexture(xml::str(child, "off"));
                // Only the off picture sets the size, so an on picture of another size does not
                // change the area that takes presses.
                if (offTexture)
                    setRectangle(IRect(position, offTexture->bitmapWidth(), offTexture->bitmapHeight()));
            }
        }
    }
}

CheckButton::~CheckButton() = default;

bool CheckButton::MouseDown(IPoint point)
{
    inset = 2;
    // The press always tests the shrunk rectangle, edges included.
    const IRect shrunk(rectangle.x + inset, rectangle.y + inset, rectangle.width - 2 * inset,
                       rectangle.height - 2 * inset);
    if (!shrunk.Contains(point))
        return false;
    SetCursorPressed();
    // While pressed stays set, further calls are taken but do not flip the state again.
    if (!pressed) {
        // Flipped before the reports, so that "On" or "Off" names the new state.
        state = !state;
        QueueReport(*this, "Change");
        QueueReport(*this, state ? "On" : "Off");
    }
    pressed = true;
    return true;
}

void CheckButton::Draw()
{
    if (offTexture) {
        offTexture->Bind(0, 0);
        offTexture->DrawAt(position);
    }
    // The on picture goes over the off one, which still shows wherever the upper one is
    // transparent.
    if (state && onTexture) {
        onTexture->Bind(0, 0);
        onTexture->DrawAt(position);
    }
    text.Draw(float(position.x + textPosition.x), float(position.y + textPosition.y));
}

void CheckButton::AcceptMessage(const Message& message)
{
    // Changes made by message are not reported, unlike a press. "SetState" turns it on for a
    // number above 0, so "1" is on and "0" is off.
    if (message.is("SetState"))
        state = Core::StrToInt(message.getData()) > 0;
    else if (message.is("Switch"))
        state = !state;
}

Message CheckButton::QueryState(const Message& message)
{
    if (message.is("GetState"))
        return Message(name, state ? "1" : "0");
    // Any other question gets a default-made message as its answer.
    return Message();
}

} // namespace GUI
