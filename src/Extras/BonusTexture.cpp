/*
 * Looks a picture up by its id and draws it either at the item's own place or, for derived items,
 * at the origin of a transform they set up.
 */
#include "Extras/BonusTexture.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"

BonusTexture::BonusTexture(const Core::XmlNode* element, void* owner_) : BonusItem(element, owner_)
{
    texture = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "textureId"));
}

// Without a texture both sizes are 0, so GetRect is an empty rectangle at (x, y).
int BonusTexture::pictureWidth() const { return texture ? texture->GetBitmapRect().width : 0; }

int BonusTexture::pictureHeight() const { return texture ? texture->GetBitmapRect().height : 0; }

IRect BonusTexture::GetRect() const { return IRect(x, y, pictureWidth(), pictureHeight()); }

void BonusTexture::drawPicture() const
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
}

void BonusTexture::Draw()
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(x, y));
}
