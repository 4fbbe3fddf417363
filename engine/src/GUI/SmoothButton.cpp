/*
 * Runs a push button whose look follows three flags: enabled, hover and pressed. Both constructors
 * go through one template, so the two XML node types are read by the same rules. The face holds
 * the pictures and labels, and the mouse and message handlers choose which of them it shows. A
 * press queues "down" and a release over the button queues "press", limited by a guard that Update
 * counts back up.
 */
#include "GUI/SmoothButton.h"

#include "Core/InputState.h"
#include "GUI/WidgetReports.h"

namespace GUI {

SmoothButton::SmoothButton(const std::string& name_, const TiXmlElement* element) : Widget(name_, element)
{
    readKeys(element);
}

SmoothButton::SmoothButton(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    readKeys(element);
}

SmoothButton::~SmoothButton() = default;

template <class Node>
void SmoothButton::readKeys(const Node* element)
{
    if (element) {
        for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
            const std::string tag = xml::name(child);
            // The face gets each tag first; what it takes never reaches the tests below.
            if (face.readChild(*this, tag, child))
                continue;
            if (tag == "rectangle") {
                setRectangle(IRect(xml::integer(child, "x") + position.x, xml::integer(child, "y") + position.y,
                                   xml::integer(child, "width"), xml::integer(child, "height")));
                face.textPosition = IPoint(rectangle.width / 2, rectangle.height / 2);
            } else if (tag == "noUseSound") {
                soundOn = false;
            }
        }
    }
    // Orientations 1 and 3 swap width and height. This comes before makePicture, which is handed
    // the widget with its final rectangle.
    if (face.orientation == 1 || face.orientation == 3)
        setRectangle(rectangle.SwapSizeIfRotated(face.orientation));
    face.makePicture(*this);
    updateFlag = true;
}

bool SmoothButton::hitTest(IPoint point)
{
    // The test uses the picture shown at this moment, so its transparent pixels let the mouse
    // through, and a button without a picture cannot be hit.
    Render::Texture* shown = face.picture ? face.picture->currentEntry.texture : nullptr;
    if (!shown)
        return false;
    const IPoint local = point - IPoint(rectangle.x, rectangle.y);
    return !shown->IsTransparent(local.x, local.y);
}

bool SmoothButton::MouseDown(IPoint point)
{
    if (Core::inputState.IsRightButtonDown())
        return false;
    // Testing pressed keeps a second press during a hold from repeating the report and the sound.
    if (enabled && !pressed && hitTest(point)) {
        QueueReport(*this, "down");
        if (soundOn)
            PlayWidgetSample("ButtonClick");
        face.show(*this, face.pressed, &face.pressedLabel, false);
    }
    const bool taken = Widget::MouseDown(point);
    if (!enabled && taken)
        SetCursorNormal();
    return taken;
}

void SmoothButton::MouseUp(IPoint point)
{
    if (hover && pressed && enabled) {
        // A release within the guard time still brings the normal picture back but reports
        // nothing. With updates of 0.125 s the guard goes -0.3, -0.175, -0.05, 0.075, and the next
        // "press" passes.
        if (repeatGuard >= 0.0f) {
            QueueReport(*this, "press");
            repeatGuard = -0.3f;
        }
        face.show(*this, face.normal, &text, false);
    }
    Widget::MouseUp(point);
}

void SmoothButton::MouseMove(IPoint point)
{
    if (pressed && !freeze)
        dragTo(point);
    if (hitTest(point) && enabled) {
        if ((hoverCursor && !isStatic) || (!hoverCursor && pressed))
            SetCursorActive();
        // hover still holds the value from the previous move here, so the sound plays on entering
        // only; setting hover first would silence it.
        if (!hover && !pressed && soundOn)
            PlayWidgetSample("ButtonOnMouse");
        hover = true;
    } else {
        hover = false;
    }
    if (!enabled) {
        if (hover)
            SetCursorNormal();
        face.show(*this, face.deactive, &text, true);
    } else if (hover && pressed) {
        face.show(*this, face.pressed, &face.pressedLabel, true);
    } else if (hover) {
        face.show(*this, face.active, &text, true);
    } else {
        face.show(*this, face.normal, &text, true);
    }
}

void SmoothButton::Update(float dt)
{
    if (face.picture)
        face.picture->Update(dt);
    if (repeatGuard < 0.0f)
        repeatGuard += dt;
}

void SmoothButton::Draw() { face.draw(*this); }

void SmoothButton::AcceptMessage(const Message& message)
{
    if (message.is("Active")) {
        enabled = message.getIntegerParam() > 0;
        // Follow the mouse at once, so a button enabled under it looks hovered.
        if (enabled)
            MouseMove(Core::inputState.GetMousePos() - getOrigin());
    } else if (message.is("Disable")) {
        enabled = false;
        // A button without a picture for the disabled state shows the pressed one instead.
        face.show(*this, face.deactive ? face.deactive : face.pressed, &text, false);
    } else if (message.is("Enable")) {
        enabled = true;
        face.show(*this, face.normal, &text, false);
    }
}

} // namespace GUI
