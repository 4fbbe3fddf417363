#include "Screens/LSSprite.h"

#include "Core/ResourceManagerImpl.h"
#include "GUI/GridMesh.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

LSSprite::LSSprite(const Core::XmlNode* element)
    : LSSprite(element, Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "texID")))
{
}

LSSprite::LSSprite(const Core::XmlNode* element, Render::Texture* picture)
    : LSObject(element), texture(picture),
      pos(Core::GetFloatAttrOr(element, "x", 0.0f), Core::GetFloatAttrOr(element, "y", 0.0f))
{
    if (!texture)
        return;
    const IRect size = texture->GetBitmapRect();
    width = size.width;
    height = size.height;
}

void LSSprite::Update(float) {}

void LSSprite::Draw()
{
    if (!texture)
        return;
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

void LSSprite::LayMesh(GUI::GridMesh& mesh) const
{
    if (!texture)
        return;
    // A piece of an atlas keeps only part of its image: the grid covers
    // that part where the picture itself would show it.
    FRect position(texture->GetBitmapRect());
    FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
    texture->ScaleUvRect(position, uv);
    const IRect rect(math::Round(position.xStart), math::Round(position.yStart),
                     math::Round(position.xEnd - position.xStart), math::Round(position.yEnd - position.yStart));
    mesh.SetRect(rect, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
}
