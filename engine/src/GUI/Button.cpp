/*
 * Runs a picture button as a state machine fed by mouse events and messages. The mouse handlers
 * compare the pressed and hover flags before and after the Widget call, and turn the changes into
 * press() and release(). Both go through setState, and only an accepted change is reported and
 * shown. showState hands the state's texture to the face, whose picture fades to it in Update and
 * is painted in Draw.
 */
#include "GUI/Button.h"

#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "GUI/WidgetReports.h"

namespace GUI {

Button::Button(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    freeze = true;
    if (element) {
        // Any other text, or none, leaves the mode at Input.
        const std::string signal = xml::str(element, "signal");
        if (signal == "output")
            signalMode = Output;
        else if (signal == "both")
            signalMode = Both;
        for (const Core::XmlNode* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
            const std::string tag = xml::name(child);
            if (face.readChild(*this, tag, child))
                continue;
            if (tag == "sample") {
                overSample = xml::str(child, "over");
                pressSample = xml::str(child, "press");
            } else if (tag == "rectangle") {
                IRect r(xml::integer(child, "x"), xml::integer(child, "y"), xml::integer(child, "width"),
                        xml::integer(child, "height"));
                // Uses the rectangle as it stands when this child is reached: x 5 with position.x
                // 100 and rectangle.x 90 gives 15.
                r.x += position.x - rectangle.x;
                r.y += position.y - rectangle.y;
                setRectangle(r);
                // Centres the label, (40, 15) for an 80 by 30 rectangle. This replaces a
                // "textPosition" read earlier, while one that comes later wins.
                face.textPosition = IPoint(r.width / 2, r.height / 2);
            } else if (tag == "clientRect") {
                rectangle = IRect(xml::integer(child, "x") + position.x, xml::integer(child, "y") + position.y,
                                  xml::integer(child, "width"), xml::integer(child, "height"));
                // The flag keeps this rectangle from going through setRectangle below, and turns
                // off the transparent pixel test in hitTest.
                clientRect = true;
            }
        }
    }
    if (face.orientation == 1 || face.orientation == 3)
        rectangle.SwapSizeIfRotated(face.orientation);
    if (!clientRect)
        setRectangle(rectangle);
    // Has to follow the loop, because the picture takes the normal texture and the label place as
    // they are now.
    face.makePicture(*this);
    updateFlag = true;
}

Button::~Button() = default;

Render::Texture* Button::textureOf(int s) const
{
    switch (s) {
    case Normal: return face.normal;
    case Active: return face.active;
    case Pressed: return face.pressed;
    case Deactive: return face.deactive;
    default: return nullptr;
    }
}

bool Button::setState(int newState)
{
    if (newState == state || state == Deactive)
        return false;
    // With a hover picture the button must be made active before a press.
    if (state == Normal && newState == Pressed && face.active)
        return false;
    // A button without a label can only enter states it has a picture for. With the normal picture
    // alone, a press is refused: no sound, no report and no message on release.
    if (!textureOf(newState) && !ButtonFace::hasLabel(*this))
        return false;
    state = newState;
    return true;
}

void Button::showState()
{
    // If the state has no texture, show leaves both picture and label as they were.
    face.show(*this, textureOf(state), state == Pressed ? &face.pressedLabel : &text, true);
}

void Button::press()
{
    // The state rule comes first, so a refused press takes no focus and makes no sound.
    if (!setState(Pressed))
        return;
    setFocus();
    QueueReport(*this, "down");
    PlayWidgetSample(pressSample);
    showState();
}

void Button::release()
{
    if (!setState(Normal))
        return;
    QueueReport(*this, "up");
    showState();
}

bool Button::hitTest(IPoint point)
{
    if (!clientRect && face.normal) {
        // The normal picture decides which pixels can be hit, whatever state is being shown.
        const IPoint local = point - IPoint(rectangle.x, rectangle.y);
        if (face.normal->IsTransparent(local.x, local.y))
            return false;
    }
    return Widget::hitTest(point);
}

bool Button::MouseDown(IPoint point)
{
    if (Core::inputState.IsRightButtonDown())
        return false;
    // Read before the base call, so a repeated MouseDown during one hold does not press again.
    const bool wasPressed = pressed;
    const bool taken = Widget::MouseDown(point);
    if (taken && !wasPressed)
        press();
    if (taken && state != Pressed)
        SetCursorNormal();
    return taken;
}

void Button::MouseMove(IPoint point)
{
    const bool wasHover = hover;
    Widget::MouseMove(point);
    if (!wasHover && hover) {
        PlayWidgetSample(overSample);
        // Output presses on entering, Both only if the button is already held, and Input never by
        // moving.
        if (signalMode == Output || (signalMode == Both && pressed))
            press();
    } else if (wasHover && !hover) {
        if (signalMode == Output || signalMode == Both)
            release();
    }
    if (state != Normal && hover)
        SetCursorNormal();
}

void Button::MouseUp(IPoint point)
{
    // Both values are saved first, because the base call and release() can change them.
    const bool wasPressed = pressed;
    const bool statePressed = state == Pressed;
    Widget::MouseUp(point);
    if (state == Pressed)
        release();
    if (!statePressed)
        return;
    // Both also needs the pointer to be still over the button; the other modes send the message
    // without this test.
    if (signalMode == Both && !(wasPressed && hitTest(point)))
        return;
    Message report(name, customMessage);
    if (!layerName.empty())
        report.setTargetLayer(layerName);
    Core::messageManager.putMessage(report);
}

void Button::Update(float dt)
{
    if (face.picture)
        face.picture->Update(dt);
}

void Button::Draw() { face.draw(*this); }

void Button::AcceptMessage(const Message& message)
{
    // setState may refuse "Active" and "Disable"; showState then offers the current texture again,
    // which an idle picture ignores. "Enable" writes the state directly, since setState refuses
    // every change out of deactive.
    if (message.is("Active")) {
        setState(message.getIntegerParam() > 0 ? Active : Normal);
        showState();
    } else if (message.is("Disable")) {
        setState(Deactive);
        showState();
    } else if (message.is("Enable")) {
        // The only way out of deactive.
        if (face.normal)
            state = Normal;
        showState();
    } else if (message.is("SetCustomMessage")) {
        customMessage = message.getData();
    }
}

} // namespace GUI
