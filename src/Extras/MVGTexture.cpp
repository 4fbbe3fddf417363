/*
 * Draws a picture that the resource manager owns, and treats a missing one as empty. Draw places
 * it by x and y, while drawPicture stays at the origin so that derived items can place it by a
 * transform.
 */
#include "Extras/MVGTexture.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"

MVGTexture::MVGTexture(const Core::XmlNode* element, void* owner_) : MVGBaseItem(element, owner_)
{
    texture = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "textureId"));
}

int MVGTexture::pictureWidth() const { return texture ? texture->GetBitmapRect().width : 0; }

void MVGTexture::drawPicture() const
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
}

void MVGTexture::Draw()
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(x, y));
}
