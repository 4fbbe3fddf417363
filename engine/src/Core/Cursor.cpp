/*
 * Shows the mouse pointer either as one of three textures or as a system cursor. Load must run
 * before the pictures can be drawn; the setters then switch the current picture and the state
 * flags. DrawCursor applies the pressed look, lets UpdateCursorMode decide between the two kinds,
 * and draws the picture or sets the shape from ChooseSystemCursor.
 */
#include "Core/Cursor.h"

#include "Core/InputState.h"
#include "Render/RenderDeviceInterface.h"

namespace Core {

namespace {
Cursor engineCursor;
} // namespace

Cursor* cursor = &engineCursor;

// The pictures free their device textures themselves.
Cursor::~Cursor() = default;

void Cursor::Load()
{
    normalPicture.Load("textures/cur_normal.png");
    normalPicture.Upload(true);
    activePicture.Load("textures/cur_active.png");
    activePicture.Upload(true);
    pressedPicture.Load("textures/cur_press.png");
    pressedPicture.Upload(true);
    current = &normalPicture;
}

void Cursor::SetNormal()
{
    current = &normalPicture;
    active = false;
    pressed = false;
}

void Cursor::SetActive()
{
    current = &activePicture;
    active = true;
    pressed = false;
}

void Cursor::SetPressed()
{
    // The active flag keeps its value here, and the pressed look stays until SetNormal or
    // SetActive replaces it.
    current = &pressedPicture;
    pressed = true;
}

void Cursor::Draw(IPoint mousePos)
{
    if (!current)
        return;
    current->Bind(0, 0);
    // With a picture 32 high, a zero hot spot and the mouse at (100, 200), DrawAt gets (100, 168).
    const int h = current->GetBitmapRect().height;
    // Upward y: the picture's top-left corner sits at the mouse plus the
    // hot-spot offset.
    current->DrawAt(mousePos + cursorHotSpot + IPoint(0, -h));
}

bool UpdateCursorMode(bool fullScreen, bool customCursor, bool mouseInClient)
{
    bool textured;
    // Full screen ignores mouseInClient; in a window the system cursor returns once the mouse
    // leaves the client area.
    if (fullScreen)
        textured = customCursor;
    else
        textured = mouseInClient && customCursor;
    Platform::ShowSystemCursor(!textured);
    return textured;
}

Platform::SystemCursor ChooseSystemCursor(Cursor& c)
{
    // Tested first, so forbidden wins over active or pressed.
    if (c.IsForbidden())
        return Platform::SystemCursor::No;
    if (c.isActiveOrPressed())
        return Platform::SystemCursor::Hand;
    return Platform::SystemCursor::Arrow;
}

bool DrawCursor(Cursor& c, bool fullScreen, bool customCursor, bool mouseInClient,
                Platform::SystemCursors* systemCursors)
{
    const IPoint pos = inputState.GetMousePos();
    if (inputState.IsLeftButtonDown() && c.isActive())
        c.SetPressed();
    if (Render::device) {
        Render::device->EnableAlphaBlend(true);
        Render::device->SetBlendMode(0);
    }
    const bool textured = UpdateCursorMode(fullScreen, customCursor, mouseInClient);
    if (textured)
        c.Draw(pos);
    else if (systemCursors)
        systemCursors->set(ChooseSystemCursor(c));
    return textured;
}

} // namespace Core
