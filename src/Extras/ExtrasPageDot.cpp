/*
 * Draws a page dot and keeps its selected and hovered state. MouseDown takes no point and relies
 * on the hover left by the last MouseMove, so the move has to come first. A dot selects only
 * itself; unselecting the others is left to PressDots and StepDots.
 */
#include "Extras/ExtrasPageDot.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

ExtrasPageDot::ExtrasPageDot(int number_, FPoint position_)
    : state(number_ == 0 ? 1 : 0), number(number_), position(position_)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    selected = resources.GetTexture("#Selected");
    notSelected = resources.GetTexture("#NotSelected");
    // The mouse area comes from this picture because a selected dot takes no mouse.
    if (notSelected)
        size = FPoint(float(notSelected->bitmapWidth()), float(notSelected->bitmapHeight()));
}

void ExtrasPageDot::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    Render::Texture* picture = state == 1 ? selected : notSelected;
    if (!device || !picture)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(position.x, position.y, 0.0f));
    // The halves here are whole numbers: a picture 15 wide moves 7 left, where the other branch
    // would move 7.5.
    if (state == 1)
        device->Translate(
            math::Vector3(float(-(picture->bitmapWidth() / 2)), float(-(picture->bitmapHeight() / 2)), 0.0f));
    else
        device->Translate(math::Vector3(-size.x / 2.0f, -size.y / 2.0f, 0.0f));
    picture->Bind(0, 0);
    picture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
}

void ExtrasPageDot::MouseMove(const IPoint mouse)
{
    // With a size of 16, a mouse 7 away is inside and one 8 away is not.
    hover = state != 1 && std::fabs(float(mouse.x) - position.x) < size.x / 2.0f &&
            std::fabs(float(mouse.y) - position.y) < size.y / 2.0f;
}

bool ExtrasPageDot::MouseDown()
{
    if (!hover)
        return false;
    // A selected dot is never hovered, even before the mouse moves again.
    state = 1;
    hover = false;
    return true;
}
