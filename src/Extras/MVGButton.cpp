/*
 * Wraps a HandButtonWithBlick that tracks the mouse and shows the three pictures, and adds the
 * front picture and the opening of a link. MouseDown sets the pressed flag only when the inner
 * button takes the press, and MouseUp opens a link only if that flag is still set and the mouse is
 * over the button.
 */
#include "Extras/MVGButton.h"

#include <iterator>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace {

const IPoint kButtonCentre(518, 110);

std::unique_ptr<Render::Texture> pictureFile(const Core::XmlNode* textures, const char* name)
{
    std::unique_ptr<Render::Texture> picture =
        Render::Texture::TextureFromPath(Core::GetStringAttr(textures, name), false, 1);
    picture->Upload(true);
    return picture;
}

} // namespace

MVGButton::MVGButton(const Core::XmlNode* element, void* owner_) : MVGBaseItem(element, owner_)
{
    const Core::XmlNode* textures = element ? element->first_node("Textures") : nullptr;
    normal = pictureFile(textures, "normal");
    active = pictureFile(textures, "active");
    pressedPicture = pictureFile(textures, "pressed");
    // The inner button gets bare pointers, so the three pictures are loaded first and stay owned
    // here.
    button = std::make_unique<HandButtonWithBlick>("MVGButton", owner_, kButtonCentre, normal.get(), active.get(),
                                                   pressedPicture.get());
    front = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "frontTex"));
    frontPosition = IPoint(Core::GetIntAttr(element, "texX"), Core::GetIntAttr(element, "texY"));
}

// The inner button goes before the pictures it shows.
MVGButton::~MVGButton() { button.reset(); }

void MVGButton::Draw()
{
    button->Layout(IPoint(0, 0), 1.0f);
    if (front) {
        front->Bind(0, 0);
        front->DrawAt(frontPosition);
    }
}

void MVGButton::Update(float dt) { button->Update(dt); }

void MVGButton::MouseMove(IPoint point)
{
    // The flag is local, so the caller doesn't learn whether the button claimed the move.
    bool taken = false;
    button->MouseMove(point, &taken);
}

bool MVGButton::MouseDown(IPoint point)
{
    if (!button->MouseDown(point))
        return false;
    pressed = true;
    return true;
}

void MVGButton::MouseUp(IPoint point)
{
    button->MouseUp(point);
    if (button->IsMouseOver() && pressed && !links.empty() && gameInfo) {
        const int pick = RandomBetween(0, int(links.size()));
        gameInfo->OpenLink(*std::next(links.begin(), pick));
    }
    // Cleared on every release, so a press dragged off the button can't open a link at a later
    // release.
    pressed = false;
}

// The point is ignored: the answer is the inner button's own hover state.
bool MVGButton::HitTest(IPoint /*point*/) const { return button->IsMouseOver(); }
