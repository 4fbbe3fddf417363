/*
 * Looks up one texture by "texID", cuts "x" and "y" to whole pixels, and draws the picture there
 * if the texture exists.
 */
#include "ISpy/DeskItem.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"

DeskItem::DeskItem(const Core::XmlNode* element)
    : texture(Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "texID"), true)),
      position(int(Core::GetFloatAttr(element, "x")), int(Core::GetFloatAttr(element, "y")))
{
}

void DeskItem::Update(float) {}

void DeskItem::Draw()
{
    if (texture)
        texture->Draw(position.x, position.y);
}
