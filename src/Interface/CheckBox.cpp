/*
 * Toggles a tick by mouse and reports it through the message manager. MouseMove decides the hover
 * from the box's opaque pixels, MouseDown arms a press only while hovering, and MouseUp flips the
 * tick if both still hold. Messages set the tick without a report. When a child element is missing
 * the two pictures still exist, but every pixel test fails, so neither hover nor press can begin.
 */
#include "Interface/CheckBox.h"

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Interface/WidgetXml.h"
#include "Render/Texture.h"

CheckBox::CheckBox(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    readKeys(element);
}

CheckBox::CheckBox(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    readKeys(element);
}

CheckBox::~CheckBox()
{
    tickPicture.reset();
    boxPicture.reset();
}

template <class Node>
void CheckBox::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    const Node* textElement = element ? xml::child(element, "text") : nullptr;
    const Node* textureElement = element ? xml::child(element, "texture") : nullptr;
    if (element && xml::has(element, "default"))
        ticked = Core::StringToBool(xml::str(element, "default"));
    auto& resources = Core::ResourceManagerImpl::Instance();
    if (textElement) {
        caption.assign(*resources.GetText(xml::str(textElement, "id")));
        captionPosition = IPoint(xml::integer(textElement, "x"), xml::integer(textElement, "y"));
    }
    if (textureElement) {
        tickNormal = resources.GetTexture(xml::str(textureElement, "tickNormal"));
        tickActive = resources.GetTexture(xml::str(textureElement, "tickActive"));
        boxNormal = resources.GetTexture(xml::str(textureElement, "boxNormal"));
        boxActive = resources.GetTexture(xml::str(textureElement, "boxActive"));
    }
    // Made even for an incomplete box, since Update and MouseMove use both pictures without a
    // check.
    tickPicture = std::make_unique<GUI::CrossFadePicture>(tickNormal, 10.0f);
    boxPicture = std::make_unique<GUI::CrossFadePicture>(boxNormal, 5.0f);
    complete = textElement && textureElement;
    // With both elements missing, the log names only "text".
    if (!complete)
        Core::LogError(Interface::DescribeWidget(element, "check box", name) + " has no \"" +
                       (textElement ? "texture" : "text") + "\" element: it is not drawn and takes no mouse");
}

bool CheckBox::opaqueAt(const Render::Texture* texture, IPoint point) const
{
    if (!complete || !texture)
        return false;
    // With the widget at (100, 50), the point (105, 52) tests pixel (5, 2).
    const IPoint local = point - position;
    return !texture->IsTransparent(local.x, local.y);
}

// The tick's picture is tested even while the box is not ticked.
bool CheckBox::hitTest(IPoint point) { return opaqueAt(tickNormal, point); }

void CheckBox::MouseMove(IPoint point)
{
    if (!opaqueAt(boxNormal, point)) {
        boxPicture->SetTexture(boxNormal);
        tickPicture->SetTexture(tickNormal);
        hover = false;
        return;
    }
    // The hover stays set while the mouse moves over the box, so the sound plays on entry only,
    // and not when a held press is dragged back.
    if (!hover && !pressed)
        GUI::PlayWidgetSample("ButtonOnMouse");
    hover = true;
    if (pressed)
        GUI::SetCursorPressed();
    else
        GUI::SetCursorActive();
    boxPicture->SetTexture(boxActive);
    tickPicture->SetTexture(tickActive);
}

bool CheckBox::MouseDown(IPoint)
{
    // The point is not tested here: the last MouseMove decides.
    pressed = hover;
    if (!pressed)
        return false;
    GUI::SetCursorPressed();
    Core::messageManager.putMessage(Message(name, "down", 0));
    GUI::PlayWidgetSample("ButtonClick");
    return true;
}

void CheckBox::MouseUp(IPoint)
{
    if (pressed && hover) {
        // Flipped before the message is built, so that it carries the new state. A release off the
        // box drops the press without a report.
        ticked = !ticked;
        Core::messageManager.putMessage(Message(name, "press", ticked ? 1 : 0));
    }
    pressed = false;
    if (hover)
        GUI::SetCursorActive();
}

void CheckBox::MouseDoubleClick(IPoint point)
{
    MouseDown(point);
    MouseUp(point);
}

void CheckBox::MouseWheel(int) {}

void CheckBox::Draw()
{
    if (!complete)
        return;
    boxPicture->Draw(position);
    if (ticked)
        tickPicture->Draw(position);
    caption.Draw(float(position.x + captionPosition.x), float(position.y + captionPosition.y));
}

void CheckBox::ResetState() {}

void CheckBox::Update(float dt)
{
    tickPicture->Update(dt);
    boxPicture->Update(dt);
}

void CheckBox::AcceptMessage(const Message& message)
{
    // "1" ticks the box; "0" or a negative number clears it.
    if (message.is("SetState"))
        ticked = Core::StrToInt(message.getData()) > 0;
    else if (message.is("Switch"))
        ticked = !ticked;
}

Message CheckBox::QueryState(const Message& message)
{
    // The answer is text, while the "press" report carries the state as a number.
    if (message.is("GetState"))
        return Message(name, ticked ? "1" : "0");
    return Message();
}
