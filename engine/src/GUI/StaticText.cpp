/*
 * Shows one text at a time, which messages can swap. The ownsText flag tells whether that text
 * must be deleted here or belongs to the resource manager, so each change of text goes through
 * dropOwned first.
 */
#include "GUI/StaticText.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"

namespace GUI {

StaticText::StaticText(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    if (!element)
        return;
    if (xml::has(element, "visible"))
        visible = xml::truth(xml::str(element, "visible"));
    // With several "text" children the last one wins, and the loop drops those before it.
    for (const Core::XmlNode* child = element->first_node("text"); child; child = child->next_sibling("text")) {
        dropOwned();
        if (xml::has(child, "id")) {
            shownText = Core::ResourceManagerImpl::Instance().GetText(xml::str(child, "id"));
        } else {
            shownText = new TText;
            shownText->FromXml(child);
            ownsText = true;
        }
        // Kept for "CreateText", which gives later texts this look; "SetText" leaves it alone.
        if (shownText)
            savedStyle = shownText->getStyle();
    }
    if (!shownText)
        Core::LogError("Text", "the text widget \"" + name + "\" has no \"text\" element and draws nothing");
}

StaticText::~StaticText() { dropOwned(); }

void StaticText::dropOwned()
{
    if (ownsText)
        delete shownText;
    // Clearing pointer and flag together makes a repeated call harmless.
    shownText = nullptr;
    ownsText = false;
}

void StaticText::Draw()
{
    if (shownText)
        shownText->Draw(float(position.x), float(position.y));
}

void StaticText::AcceptMessage(const Message& message)
{
    if (message.is("SetText")) {
        dropOwned();
        shownText = Core::ResourceManagerImpl::Instance().GetText(message.getData());
    } else if (message.is("CreateText")) {
        dropOwned();
        shownText = new TText(message.getData(), "", nullptr);
        ownsText = true;
        // A copy: the text's own style is what replaceStyle overwrites.
        const TextStyle made = shownText->getStyle();
        shownText->replaceStyle(made, savedStyle);
    }
}

} // namespace GUI
