/*
 * Adds an enabled flag and a disabled picture to a hand button. The mouse methods test the flag
 * first, and the accepted presses and moves go straight to the plain button's handling.
 */
#include "Shop/EyeButton.h"

#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"

namespace {

Render::Texture* bilinear(const std::string& id) { return Core::ResourceManagerImpl::Instance().GetTexture(id, true); }

} // namespace

EyeButton::EyeButton(const std::string& name_, const void* owner, IPoint centre, const std::string& normal_,
                     const std::string& active_, const std::string& pressed_, const std::string& disable_)
    : HandButtonWithBlick(name_, owner, centre, bilinear(normal_), bilinear(active_), bilinear(pressed_)),
      disable(bilinear(disable_))
{
}

bool EyeButton::MouseDown(const IPoint& mouse) { return enabled && HandButtonSimple::MouseDown(mouse); }

void EyeButton::MouseMove(const IPoint& mouse, bool* taken)
{
    // When disabled, taken is left as the caller set it.
    if (enabled)
        HandButtonSimple::MouseMove(mouse, taken);
}

void EyeButton::MouseUp(const IPoint&)
{
    if (!enabled || !visible)
        return;
    // Counts as a click only if the press began on the button and the mouse is still over it; a
    // release elsewhere just clears the press.
    if (mouseOver && pressed) {
        Core::messageManager.putMessage(Message(name, "press"));
        Core::messageManager.putMessage(Message(name, "up"));
    }
    pressed = false;
}

void EyeButton::Update(float dt) { HandButtonSimple::Update(dt); }

void EyeButton::Disable()
{
    // Here disable is the picture, while enabled is the flag; both change together so that look
    // and behaviour agree.
    picture->SetTexture(disable);
    enabled = false;
}

void EyeButton::Enable()
{
    picture->SetTexture(normal);
    enabled = true;
}
