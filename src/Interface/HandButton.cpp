/*
 * Supplies the stored name and centre and empty defaults for optional operations, while derived
 * kinds do the hit tests and drawing.
 */
#include "Interface/HandButton.h"

HandButton::HandButton(const std::string& name_, const void*, IPoint centre) : name(name_), position(centre) {}

HandButton::~HandButton() = default;

void HandButton::SetPosition(IPoint centre) { position = centre; }

void HandButton::ResetHook(int) {}

Message HandButton::QueryState(const Message&) { return Message(); }

void HandButton::AcceptMessage(Message) {}

void HandButton::SetTextures(Render::Texture*, Render::Texture*, Render::Texture*) {}

IPoint HandButton::GetPosition() { return position; }

void HandButton::SetBlink(bool, float, float, float, int, float, int, int) {}

bool HandButton::CheckPress(const IPoint& mouse)
{
    // Read before MouseUp, which may clear pressed, as HandButtonSimple's does; asked afterwards,
    // the click would be lost.
    const bool clicked = visible && mouseOver && pressed;
    MouseUp(mouse);
    return clicked;
}
