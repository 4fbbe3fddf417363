#pragma once
// A developer editor's button drawn with one of two pictures, normal or
// pressed; placed by its centre's x and hit where its normal picture lies.
#include <string>

#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class EditorTextureButton
{
public:
    EditorTextureButton(const std::string& pressedId, const std::string& normalId);

    // x is the button's centre, y its bottom edge.
    void SetPosition(int x, int y);
    void Draw();
    bool MouseDown(IPoint point);
    // Whether the release lies on the button; the press ends either way.
    bool MouseUp(IPoint point);

    // ---- state, in declaration order; the pictures are the resource manager's
    Render::Texture* pressedTexture = nullptr;
    Render::Texture* normalTexture = nullptr;
    bool pressed = false;
    IPoint position;

private:
    IRect hitRect() const;
};
