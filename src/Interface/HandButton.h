#pragma once
// The base of the game's picture buttons, which are not widgets: a screen
// owns them (most often through a HandButtonList) and hands them its mouse,
// update and drawing. It keeps the name, centre, alpha, hover and press
// flags and the screen rectangle the last layout left for the hit tests.
#include <string>

#include "Core/Message.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class HandButton
{
public:
    // The owner (whoever makes the button) is accepted and not kept.
    HandButton(const std::string& name, const void* owner, IPoint centre);
    HandButton(const HandButton&) = delete;
    HandButton& operator=(const HandButton&) = delete;

    // ---- virtual operations, in the order kinds derived elsewhere rely on
    virtual ~HandButton();
    virtual void SetPosition(IPoint centre);
    // Whether the button took the press.
    virtual bool MouseDown(const IPoint& mouse) = 0;
    // taken: when given and already true, someone before has the mouse;
    // a button that takes the mouse sets it.
    virtual void MouseMove(const IPoint& mouse, bool* taken) = 0;
    virtual void MouseUp(const IPoint& mouse) = 0;
    virtual void Update(float dt) = 0;
    // Draws the button in the owner's coordinates and lays out its screen
    // rectangle: offset + scale x the drawn rectangle.
    virtual void Layout(const IPoint& offset, float scale) = 0;
    virtual IPoint GetSize() = 0;
    virtual void ResetHook(int value);
    virtual Message QueryState(const Message& query);
    virtual void AcceptMessage(Message message);
    virtual void SetTextures(Render::Texture* normal, Render::Texture* active, Render::Texture* pressed);
    virtual IPoint GetPosition();
    virtual void SetBlink(bool on, float speed, float gap, float start, int count, float extraF, int extraA,
                          int extraB);

    void SetAlpha(float a) { alpha = a; }

    // The release of a press, for owners that must know whether it completed
    // a click: true when the visible button was hovered and pressed, that is
    // when the release reports "press".
    bool CheckPress(const IPoint& mouse);
    // The tutorial marks the button it is pointing at.
    void SetTutorialMark() { tutorialMark = true; }
    bool HasTutorialMark() const { return tutorialMark; }

    const std::string& GetName() const { return name; }
    bool IsMouseOver() const { return mouseOver; }
    bool IsPressed() const { return pressed; }
    const IRect& GetScreenRect() const { return screenRect; }
    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }

protected:
    std::string name;
    float alpha = 1.0f;
    IPoint position;
    bool mouseOver = false;
    bool pressed = false;
    IRect screenRect = IRect(0, 0, 0, 0);
    bool visible = true;
    bool tutorialMark = false;
};
