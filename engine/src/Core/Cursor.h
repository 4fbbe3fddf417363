#pragma once
// The engine's mouse pointer drawn as a picture: three pictures (normal;
// active, while something clickable is under the mouse; pressed) and the
// state that picks one. Widgets raise the state through the cursor handler,
// every window message resets it, and the frame draws it last. The game
// derives its own cursor from it.
#include "Core/CursorHandler.h"
#include "Platform/Cursor.h"
#include "Render/Texture.h"
#include "math/IPoint.h"

namespace Core {

class Cursor : public CursorHandler
{
public:
    Cursor() = default;
    ~Cursor() override;

    virtual void Load();
    virtual void SetNormal();
    void SetActive() override;
    void SetPressed() override;
    // The game shows its forbidden-action picture; the engine has none.
    virtual void SetForbidden() {}
    virtual void Draw(IPoint mousePos);
    virtual bool isActive() { return active; }
    virtual bool isActiveOrPressed() { return current == &activePicture || current == &pressedPicture; }
    virtual bool IsForbidden() { return false; }
    // The game animates its pictures.
    virtual void Update(float) {}

    const Render::Texture* currentPicture() const { return current; }
    bool isPressed() const { return pressed; }

protected:
    Render::Texture normalPicture;
    Render::Texture activePicture;
    Render::Texture pressedPicture;
    Render::Texture* current = nullptr;
    bool active = false;
    bool pressed = false;
};

// Added to the mouse position where the picture is drawn; the game sets it
// before the application is built.
extern IPoint cursorHotSpot;

// The one cursor the application talks to: the engine's unless the game
// installed its own. Not owned.
extern Cursor* cursor;

// Decides between the drawn picture and the system cursor and shows or
// hides the system cursor; the answer is the new "textured cursor" flag.
// Windowed, a mouse outside the client area always gets the system cursor.
bool UpdateCursorMode(bool fullScreen, bool customCursor, bool mouseInClient);

// The system cursor that stands for the engine cursor's state when the
// picture is not drawn.
Platform::SystemCursor ChooseSystemCursor(Cursor& c);

// Once per drawn frame, after the screen: a held left button turns an active
// cursor into pressed; then either the picture is drawn at the mouse or the
// matching system cursor is set. Gives the new "textured cursor" flag.
bool DrawCursor(Cursor& c, bool fullScreen, bool customCursor, bool mouseInClient,
                Platform::SystemCursors* systemCursors);

} // namespace Core
