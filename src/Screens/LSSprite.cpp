#include "Screens/LSSprite.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

LSSprite::LSSprite(const Core::XmlNode* element)
    : LSObject(element),
      texture(Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "texID"))),
      pos(Core::GetFloatAttrOr(element, "x", 0.0f), Core::GetFloatAttrOr(element, "y", 0.0f))
{
    const IRect size = texture->GetBitmapRect();
    width = size.width;
    height = size.height;
}

void LSSprite::Update(float) {}

void LSSprite::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    Render::PushColor(color);
    device->PushMatrix();
    // The centre in whole pixels, so that an odd-sized picture turns about a
    // pixel corner and keeps its edges on the pixel grid.
    const float halfWidth = float(width / 2);
    const float halfHeight = float(height / 2);
    device->Translate(math::Vector3(pos.x, pos.y, 0.0f));
    device->Translate(math::Vector3(halfWidth, halfHeight, 0.0f));
    device->ScaleUniform(scale);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle * 180.0f / math::Pi);
    device->Translate(math::Vector3(-halfWidth, -halfHeight, 0.0f));
    texture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
    Render::PopColor();
}
