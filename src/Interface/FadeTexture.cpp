/*
 * Looks its picture up once, at construction, then draws it at its corner and reports the area it
 * fills.
 */
#include "Interface/FadeTexture.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"

// The 1 x 1 rectangle given to the base is a placeholder: GetRect is overridden and works out the
// real one from position and texture.
FadeTexture::FadeTexture(const Core::XmlNode* element)
    : FadeRectBase(IRect(0, 0, 1, 1)), position(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y")),
      texture(Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "textureId")))
{
}

FadeTexture::FadeTexture(const TiXmlElement* element)
    : FadeRectBase(IRect(0, 0, 1, 1)), position(Core::ElemIntAttr(element, "x"), Core::ElemIntAttr(element, "y")),
      texture(Core::ResourceManagerImpl::Instance().GetTexture(Core::ElemStringAttr(element, "textureId")))
{
}

void FadeTexture::Draw()
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(position);
}

IRect FadeTexture::GetRect() const
{
    const IRect size = texture ? texture->GetBitmapRect() : IRect();
    return IRect(position.x, position.y, size.width, size.height);
}
