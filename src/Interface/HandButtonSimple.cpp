/*
 * A picture button whose state hangs on call order: Layout leaves the screen rectangle, MouseMove
 * tests against it and sets the hover, and MouseDown and MouseUp rely on that hover. Each change
 * of state picks one of three textures for the cross-fading picture, which Update advances. The
 * blink runs on its own phase beside this, and hovering holds it.
 */
#include "Interface/HandButtonSimple.h"

#include "Core/Cursor.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "GUI/Widget.h"
#include "GUI/WidgetReports.h"
#include "Menus/MyCursor.h"
#include "Render/Texture.h"

namespace {

void report(const std::string& name, const char* event) { Core::messageManager.putMessage(Message(name, event)); }

void useBilinear(Render::Texture* texture)
{
    if (texture)
        texture->SetFilter(1);
}

} // namespace

HandButtonSimple::HandButtonSimple(const std::string& name_, const void* owner, IPoint centre,
                                   Render::Texture* normal_, Render::Texture* active_, Render::Texture* pressed_)
    : HandButton(name_, owner, centre), picture(std::make_unique<GUI::CrossFadePicture>(normal_)), normal(normal_),
      active(active_), pressedTexture(pressed_)
{
    // The button is made all the same; useBilinear and GetSize accept a missing picture.
    if (!normal || !active || !pressedTexture)
        Core::LogError("Hand button \"" + name + "\"", "made without all three pictures");
    useBilinear(normal);
    useBilinear(active);
    useBilinear(pressedTexture);
}

HandButtonSimple::~HandButtonSimple() = default;

Render::Texture* HandButtonSimple::GetShownTexture() const { return picture->currentEntry.texture; }

void HandButtonSimple::leave()
{
    mouseOver = false;
    picture->SetTexture(normal);
    // Resumes a blink that hovering had paused, unless SetBlink has switched it off meanwhile.
    // pressed is left alone, so a press dragged out and back in still counts.
    blinkRepeat = !blinkStopped;
}

void HandButtonSimple::MouseMove(const IPoint& mouse, bool* taken)
{
    if (!visible)
        return;
    // An earlier button already has the mouse, so this one gives up its hover even if the point
    // lies on it.
    if (taken && *taken) {
        leave();
        return;
    }
    Render::Texture* shown = GetShownTexture();
    const bool inside = mouse.x >= screenRect.x && mouse.x < screenRect.x + screenRect.width &&
                        mouse.y >= screenRect.y && mouse.y < screenRect.y + screenRect.height;
    // The rectangle is the picture laid out at some scale: the pixel under
    // the mouse is looked up in the picture's own size.
    bool over = false;
    if (inside && shown) {
        // This local hides the member picture inside the block. At half scale a 100 wide picture
        // fills 50 units, so a mouse 20 units in reads pixel 20 * 100 / 50 = 40. inside already
        // implies a width and height above zero, so the divisions hold.
        const IRect picture = shown->GetBitmapRect();
        over = !shown->IsTransparent((mouse.x - screenRect.x) * picture.width / screenRect.width,
                                     (mouse.y - screenRect.y) * picture.height / screenRect.height);
    }
    if (!over) {
        leave();
        return;
    }
    if (myCursor)
        myCursor->SetCursorType(0);
    // Sounds on entry only: mouseOver is still the value from the previous move here.
    if (!mouseOver && !pressed)
        GUI::PlayWidgetSample("ButtonOnMouse");
    mouseOver = true;
    GUI::SetCursorActiveUnlessClickShown();
    if (blinking) {
        // Hovering pauses the blink shown: a hidden half runs out by itself.
        blinkRepeat = false;
        if (blinkPhase <= 0.0f)
            blinkPhase = 1.0f;
    }
    picture->SetTexture(pressed ? pressedTexture : active);
    if (taken)
        *taken = true;
}

bool HandButtonSimple::MouseDown(const IPoint&)
{
    // The last mouse move decides, not the point.
    if (!visible || !mouseOver)
        return false;
    pressed = true;
    report(name, "down");
    GUI::PlayWidgetSample("ButtonClick");
    picture->SetTexture(pressedTexture);
    GUI::SetCursorPressed();
    return true;
}

bool HandButtonSimple::MouseUpClicked(const IPoint&)
{
    if (!visible)
        return false;
    // A click needs the press and the release both on the button. Released elsewhere, it sends
    // neither "press" nor "up", but pressed is cleared.
    const bool clicked = mouseOver && pressed;
    if (clicked) {
        report(name, "press");
        report(name, "up");
        picture->SetTexture(active);
    }
    pressed = false;
    return clicked;
}

void HandButtonSimple::MouseUp(const IPoint& mouse) { MouseUpClicked(mouse); }

void HandButtonSimple::Update(float dt)
{
    picture->Update(dt);
    if (!blinking)
        return;
    blinkPhase += blinkSpeed * dt;
    // Without repeat the phase rests at 1. With speed 2 and gap 0.5 it restarts at -1.5, so a
    // round takes 2.5 / 2 = 1.25 s.
    if (blinkPhase >= 1.0f)
        blinkPhase = blinkRepeat ? blinkRestart : 1.0f;
}

IPoint HandButtonSimple::GetSize()
{
    if (!normal)
        return IPoint(0, 0);
    const IRect r = normal->GetBitmapRect();
    return IPoint(r.width, r.height);
}

IPoint HandButtonSimple::corner() const
{
    const IRect r = normal ? normal->GetBitmapRect() : IRect(0, 0, 0, 0);
    // Integer halves: a centre at 200 and a width of 51 put the corner at 200 - 25 = 175.
    return IPoint(position.x - r.width / 2, position.y - r.height / 2);
}

void HandButtonSimple::layOutScreenRect(const IPoint& offset, float scale)
{
    const IPoint size = GetSize();
    const IPoint c = corner();
    // Only the scaled part is cut to whole units: offset 10, scale 0.5 and corner 101 give 10 + 50
    // = 60.
    screenRect = IRect(offset.x + int(scale * float(c.x)), offset.y + int(scale * float(c.y)),
                       int(scale * float(size.x)), int(scale * float(size.y)));
}

void HandButtonSimple::Layout(const IPoint& offset, float scale)
{
    if (!visible) {
        // An empty rectangle contains no point, so a button shown again cannot be hovered until
        // its next Layout.
        screenRect = IRect(0, 0, 0, 0);
        return;
    }
    // A blink hides the picture only: the rectangle stays, so the button can
    // be hovered and pressed while hidden.
    if (!IsBlinkHidden()) {
        picture->SetAlpha(alpha);
        picture->Draw(corner());
    }
    layOutScreenRect(offset, scale);
}

void HandButtonSimple::SetTextures(Render::Texture* normal_, Render::Texture* active_, Render::Texture* pressed_)
{
    normal = normal_;
    active = active_;
    pressedTexture = pressed_;
    useBilinear(normal);
    useBilinear(active);
    useBilinear(pressedTexture);
    // Hover is asked first: a pressed button the mouse has left shows normal, as after leave.
    picture->SetTexture(!mouseOver ? normal : pressed ? pressedTexture : active);
}

void HandButtonSimple::SetBlink(bool on, float speed, float gap, float start, int, float, int, int)
{
    if (!on) {
        // blinking stays on, so the current round runs out to 1 in Update instead of breaking off;
        // blinkStopped keeps leave from starting it again.
        blinkRepeat = false;
        blinkStopped = true;
        return;
    }
    blinkPhase = start;
    blinking = true;
    blinkSpeed = speed;
    blinkRestart = -gap - 1.0f;
    blinkRepeat = true;
    blinkStopped = false;
}
