#pragma once
// The TryMore button of the more-games page: a hand button with a glint at
// (518, 110) and a picture in front of it, made from the resources file's
// element "TryMore" + the button kind. A press and a release over it open
// one of its link names, chosen at random, through the game's link table.
#include <list>
#include <memory>
#include <string>

#include "Extras/MVGBaseItem.h"
#include "Interface/HandButtonWithBlick.h"

namespace Render {
class Texture;
}

class MVGButton : public MVGBaseItem
{
public:
    // The base keys; the child "Textures" with the image files "normal",
    // "active" and "pressed"; "frontTex" (a texture id) at "texX", "texY".
    // owner: the page widget, which owns the inner button too.
    MVGButton(const Core::XmlNode* element, void* owner);
    ~MVGButton() override;

    void Draw() override;
    void Update(float dt) override;
    void MouseMove(IPoint point) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    bool HitTest(IPoint point) const override;

    void AddLink(const std::string& name) { links.push_back(name); }

    std::list<std::string> links;
    std::unique_ptr<Render::Texture> normal, active, pressedPicture;
    std::unique_ptr<HandButtonWithBlick> button;
    Render::Texture* front = nullptr; // the resource manager's
    IPoint frontPosition;
    bool pressed = false;
};
