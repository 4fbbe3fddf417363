/*
 * Tracks a press between MouseDown and MouseUp and picks the picture from it. The hit area comes
 * from the normal picture in both states, so it does not change size during a press.
 */
#include "Editors/EditorTextureButton.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"

EditorTextureButton::EditorTextureButton(const std::string& pressedId, const std::string& normalId)
    : pressedTexture(Core::ResourceManagerImpl::Instance().GetTexture(pressedId)),
      normalTexture(Core::ResourceManagerImpl::Instance().GetTexture(normalId))
{
}

IRect EditorTextureButton::hitRect() const
{
    // Without a normal picture the area is empty.
    return normalTexture ? IRect(position.x, position.y, normalTexture->bitmapWidth(), normalTexture->bitmapHeight())
                         : IRect(position.x, position.y, 0, 0);
}

void EditorTextureButton::SetPosition(int x, int y)
{
    // Stores the left edge: x 100 with a picture 40 wide gives 80.
    position = IPoint(x - (normalTexture ? normalTexture->bitmapWidth() / 2 : 0), y);
}

void EditorTextureButton::Draw()
{
    if (Render::Texture* picture = pressed ? pressedTexture : normalTexture)
        picture->Draw(position.x, position.y);
}

bool EditorTextureButton::MouseDown(IPoint point)
{
    pressed = hitRect().Contains(point);
    return pressed;
}

bool EditorTextureButton::MouseUp(IPoint point)
{
    pressed = false;
    return hitRect().Contains(point);
}
